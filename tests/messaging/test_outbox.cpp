/*
 * Drives the TFOutbox browser over rows put straight into toutbox: add inserts one message at a
 * chosen time and status, listed reads the grid's model back row by row, and select and search act
 * on the grid and search box as a user would. The browser lists only the chosen date period and,
 * within it, rows matching the search. Confirmations are answered through the fixture's scripted
 * dialog, so each can be refused and then accepted. The last test checks that registering the
 * messaging module wires the tool button to open the browser.
 */
#include "MessagingRegistration.h"
#include "StationRegistry.h"
#include "MasterDataFixture.h"
#include "RibbonWiring.h"
#include "uoutbox.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QDate Today(2026, 3, 10); // the fixture's clock

class Outbox : public MasterDataFixture {
protected:
    void add(const QDateTime &when, const QString &to, const QString &status = u"antrian"_qs)
    {
        // The time goes through the dialect's dateTime so it is written in the form the current
        // protocol stores; body, terminal, number and note are fixed since no test filters on
        // them.
        db().execute(
            u"insert into toutbox(tujuan,isi,terminal,nomor,ket,tgl,sts) "
            "values(:t,'Terima kasih','WA',7,'Penjualan',:w,:s)"_qs,
            {{u":t"_qs, to}, {u":w"_qs, db().dialect().dateTime(when)}, {u":s"_qs, status}});
    }
    static QStringList listed(const TFOutbox &browser, const QString &field = u"tujuan"_qs)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, field);
        return result;
    }
    static void select(TFOutbox &browser, const QString &to)
    {
        // An ASSERT in a void helper only returns from the helper, so a row that is not listed
        // lets the test go on with the old selection.
        const int row = int(listed(browser).indexOf(to));
        ASSERT_GE(row, 0) << to.toStdString();
        browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(row, 0));
    }
    static void search(TFOutbox &browser, const QString &text)
    {
        // The search is applied by the Return key press, as a user would type it.
        browser.ECari->setText(text);
        QTest::keyClick(browser.ECari, Qt::Key_Return);
    }
    QStringList stored() { return column(db(), u"select tujuan from toutbox order by id"_qs); }
};

TEST_P(Outbox, PeriodAndSearchKeepEachOtherUntilRefresh)
{
    // Yesterday, this morning, today's last half minute and tomorrow's midnight: the default
    // period of today takes the middle two, so the day's end is included and the next midnight is
    // not.
    add(QDateTime(Today.addDays(-1), QTime(10, 0)), u"0822000001"_qs);
    add(QDateTime(Today, QTime(8, 0)), u"0811000002"_qs);
    add(QDateTime(Today, QTime(23, 59, 30)), u"0822000003"_qs);
    add(QDateTime(Today.addDays(1), QTime(0, 0)), u"0822000004"_qs);

    TFOutbox browser;
    EXPECT_EQ(browser.windowTitle(), u"Data Outbox"_qs);
    EXPECT_EQ(listed(browser), (QStringList{u"0811000002"_qs, u"0822000003"_qs}))
        << "today, its last minute included";
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 2"_qs);
    const SqlGridModel &grid = *browser.masterModel();
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Tanggal"_qs);
    // Column 1 shows day-month-year with seconds.
    EXPECT_EQ(grid.data(grid.index(1, 1), Qt::DisplayRole).toString(), u"10-03-2026 23:59:30"_qs);

    search(browser, u"0822"_qs);
    EXPECT_EQ(listed(browser), QStringList{u"0822000003"_qs});
    // Changing Tgl1 reloads at once, without a button, and the 0822 filter still applies.
    browser.Tgl1->setDate(Today.addDays(-1));
    EXPECT_EQ(listed(browser), (QStringList{u"0822000001"_qs, u"0822000003"_qs}))
        << "a new period keeps the search";

    // BitBtn4 clears the search and reloads; tomorrow's row stays out because the period still
    // ends today.
    browser.BitBtn4->click();
    EXPECT_TRUE(browser.ECari->text().isEmpty());
    EXPECT_EQ(listed(browser), (QStringList{u"0822000001"_qs, u"0811000002"_qs, u"0822000003"_qs}));
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 3"_qs);
}

TEST_P(Outbox, ResendQueuesTheRowAgainAndDeleteAsksFirst)
{
    add(QDateTime(Today, QTime(8, 0)), u"0811000001"_qs, u"terkirim"_qs);
    add(QDateTime(Today, QTime(9, 0)), u"0811000002"_qs, u"terkirim"_qs);
    TFOutbox browser;
    select(browser, u"0811000001"_qs);

    // No leaves the status as terkirim; Yes then sets it back to antrian.
    dialog().answerNo();
    browser.Button1->click();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Kirim Ulang SMS ke Nomor : 0811000001?"_qs);
    dialog().answerYes();
    browser.Button1->click();
    EXPECT_EQ(column(db(), u"select sts from toutbox order by id"_qs),
              (QStringList{u"antrian"_qs, u"terkirim"_qs}))
        << "the word the sale writes, so the sender takes the row up again";

    dialog().answerNo();
    browser.BtnHapus->click();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Pesan?"_qs);
    EXPECT_EQ(stored().size(), 2);
    select(browser, u"0811000002"_qs);
    dialog().answerYes();
    browser.BtnHapus->click();
    EXPECT_EQ(stored(), QStringList{u"0811000001"_qs});
    EXPECT_EQ(listed(browser), QStringList{u"0811000001"_qs});
}

TEST_P(Outbox, NothingSelectedNothingChanges)
{
    TFOutbox browser;
    browser.Button1->click();
    browser.BtnHapus->click();
    // With no rows, both buttons warn instead of asking, and BitBtn2 reports an empty period
    // instead of offering to delete.
    EXPECT_EQ(dialog().shown(), (QStringList{u"warning: Pesan belum dipilih!"_qs,
                                             u"warning: Pesan belum dipilih!"_qs}));
    dialog().clear();
    browser.BitBtn2->click();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"info: Tidak ada pesan periode tanggal 10/03/2026 s/d 10/03/2026."_qs});
}

TEST_P(Outbox, DeleteAllTakesThePeriodHiddenRowsIncluded)
{
    add(QDateTime(Today.addDays(-1), QTime(10, 0)), u"0811000001"_qs);
    add(QDateTime(Today, QTime(0, 0)), u"0811000002"_qs);
    add(QDateTime(Today, QTime(12, 0)), u"0822000003"_qs);
    add(QDateTime(Today, QTime(23, 59, 30)), u"0811000004"_qs);
    TFOutbox browser;
    search(browser, u"0822"_qs);
    ASSERT_EQ(listed(browser), QStringList{u"0822000003"_qs});

    // 3 is every row of today's period, and 2 is those three minus the one the search shows.
    const QString question = u"confirm: Yakin Hapus Semua Pesan periode tanggal 10/03/2026 s/d "
                             "10/03/2026?\n3 pesan akan dihapus, termasuk 2 pesan yang tidak "
                             "tampil di daftar."_qs;
    dialog().answerNo();
    browser.BitBtn2->click();
    EXPECT_EQ(dialog().last(), question);
    EXPECT_EQ(stored().size(), 4);

    dialog().answerYes();
    browser.BitBtn2->click();
    EXPECT_EQ(dialog().last(), question);
    // Only yesterday's row lies outside the period, so it alone remains; the two rows hidden by
    // the search went too.
    EXPECT_EQ(stored(), QStringList{u"0811000001"_qs}) << "the whole last day, any search";
    EXPECT_TRUE(listed(browser).isEmpty());
}

TEST_P(Outbox, RefreshesWhenASaleQueuedAMessage)
{
    TFOutbox browser;
    add(QDateTime(Today, QTime(8, 0)), u"0811000001"_qs);
    // PollChanged reloads only when state().OutboxChanged is set, and clears the flag once it has.
    browser.PollChanged();
    EXPECT_TRUE(listed(browser).isEmpty()) << "nothing said a message came";
    state().OutboxChanged = true;
    browser.PollChanged();
    EXPECT_EQ(listed(browser), QStringList{u"0811000001"_qs});
    EXPECT_FALSE(state().OutboxChanged);
}

TEST_P(Outbox, TheToolTabOpensItInTheDocumentPanel)
{
    registerMessaging(stationRegistry());
    const WiredButton &wired = ribbonWiring().at(u"BitBtn1"_qs);
    // The entry for BitBtn1 opens as OpenWay::Child; the unique_ptr owns the created window and
    // deletes it at the end.
    EXPECT_EQ(wired.way, OpenWay::Child);
    std::unique_ptr<QWidget> window(wired.create());
    EXPECT_TRUE(qobject_cast<TFOutbox *>(window.get()));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Outbox);

} // namespace
