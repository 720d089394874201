/*
 * Tests the sales browser window against a fixture day of four saved sales and one reversal,
 * covering listing by period, filter and search, and the footer's count and sums. Other tests
 * cover how often the footer is read and what a stopped footer read leaves, paging a busy day in
 * the list's order, and cancelling, editing and paying the selected sale. The rest check line
 * columns, export, report, resend, reprint and the ribbon entry. Each test builds its own browser,
 * and the helpers below read its master model and footer labels. Every TEST_P runs under both
 * protocols.
 */
#include "SalesRegistration.h"
#include "SaveFixture.h"
#include "StationRegistry.h"
#include "StopBeside.h"

#include "DocumentVersion.h"
#include "FileReadBack.h"
#include "PrinterList.h"
#include "PrinterPort.h"
#include "Report.h"
#include "ReportExport.h"
#include "RibbonWiring.h"
#include "SaleInstalment.h"
#include "SaleMember.h"
#include "SaleReversal.h"
#include "ShownWindows.h"
#include "Transaction.h"
#include "udatapenjualan.h"
#include "upembayaranjual.h"
#include "upenjualan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Sale dates in SetUp and the period bounds below are built from this day; moving Tgl1 to
// Today.addDays(-1) widens the period enough to take in sale 3.
const QDate Today(2026, 3, 10); // the fixture's clock

// Sales of the day: 1 cash for M01 (10,000), 2 on credit for M01 late in the evening
// (20,000, 5,000 paid), 4 cancelled (with its reversal 5); 3 of the day before for the
// walk-in member. M01 belongs to the sales person "Sari".
class SaleBrowser : public SaveFixture {
protected:
    // The saves run in this order so the numbers come out as 1, 2, 3 and 4, with the reversal as
    // 5. Sale 2's time of 23:59:30 sits just under the period's 23:59:59 end, so a bound that
    // stopped earlier would drop it.
    void SetUp() override
    {
        SaveFixture::SetUp();
        // A skipped or fatally failed base setup leaves no data, so nothing is inserted on top of
        // it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Without this right, BtnHapusClick only warns (see CancelAsksOnceAndOnlyWithTheRight),
        // and the edit and cancel paths could not be reached.
        state().CanEditSale = true;
        db().execute(u"insert into tsales(kodesales,namasales) values('S1','Sari')"_qs);
        db().execute(u"update tmember set kodesales='S1' where idmember='M01'"_qs);
        save(sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 10000}}));
        SaleDocument credit = sale({line(u"SBN"_qs, 8)}, {{u"TUNAI"_qs, 5000}});
        credit.saleDate = QDateTime(Today, QTime(23, 59, 30));
        save(credit);
        // The third argument gives this sale the member id "1" in place of the default.
        SaleDocument yesterday = sale({line(u"SBN"_qs, 2)}, {{u"TUNAI"_qs, 5000}}, u"1"_qs);
        yesterday.saleDate = yesterday.saleDate.addDays(-1);
        save(yesterday);
        // cancelSale takes the number that save returned, so it does not depend on the numbering
        // staying 4.
        cancelSale(context(), save(sale({line(u"SBN"_qs, 1)}, {{u"TUNAI"_qs, 2500}})).number);
    }
    // Returns nojual for each master-model row in model order, so equality checks cover order as
    // well as membership; tests that only care about membership sort the result first.
    static QStringList listed(const TFDataPenjualan &browser)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, u"nojual"_qs);
        return result;
    }
    // The seven footer labels in the fixed order count, total, cash, credit, donation, global VAT
    // and discount, matching every expected list in this file.
    static QStringList footer(const TFDataPenjualan &browser)
    {
        return {browser.Label6->text(),  browser.Label7->text(), browser.Label12->text(),
                browser.Label10->text(), browser.Label9->text(), browser.Label11->text(),
                browser.Ldiskon->text()};
    }
    // A failed ASSERT here returns from this helper only, so the calling test carries on.
    // Selecting sets the grid's current index on that number's row, which is what refills the
    // detail and payment models.
    static void select(TFDataPenjualan &browser, const QString &number)
    {
        const QStringList numbers = listed(browser);
        ASSERT_TRUE(numbers.contains(number)) << number.toStdString();
        browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(numbers.indexOf(number), 0));
    }
    // Reads the background colour the master model gives for column 2 of the row.
    static QColor colour(const TFDataPenjualan &browser, int row)
    {
        return browser.masterModel()
            ->data(browser.masterModel()->index(row, 2), Qt::BackgroundRole)
            .value<QColor>();
    }
    // Reads the sale's sts through a bound parameter; the cancel test expects "Dibatalkan" after a
    // cancel.
    QString status(int number)
    {
        return db()
            .scalar(u"select sts from tjual_m where nojual=:n"_qs, {{u":n"_qs, number}})
            .toString();
    }
};

// Footer numbers for the default period: total 30,000 = 10,000 + 20,000; cash 15,000 = 10,000 +
// 5,000; credit -15,000 = -(20,000 - 5,000) still owed on sale 2.
TEST_P(SaleBrowser, PeriodFiltersColoursAndTotals)
{
    TFDataPenjualan browser;
    ASSERT_TRUE(browser.CheckBox1->isChecked());
    EXPECT_EQ(listed(browser), (QStringList{u"1"_qs, u"2"_qs})) << "the whole last day";
    EXPECT_EQ(
        footer(browser),
        (QStringList{u"Jumlah Data = 2"_qs, u"Total Penjualan = Rp 30,000"_qs,
                     u"Total Cash = Rp 15,000"_qs, u"Total Bon = Rp -15,000"_qs,
                     u"Total Donasi = Rp 0"_qs, u"PPN Global = Rp 0"_qs, u"TTL Diskon = Rp 0"_qs}));
    EXPECT_EQ(colour(browser, 0), QColor(223, 255, 223));
    // The owed remainder of a credit sale is shown negative, the same -15,000 as the credit
    // footer.
    EXPECT_EQ(browser.masterModel()->text(1, u"sisa"_qs), u"-15000"_qs);
    select(browser, u"1"_qs);
    ASSERT_EQ(browser.detailModel()->rowCount(), 1);
    EXPECT_EQ(browser.paymentModel()->rowCount(), 1);
    EXPECT_EQ(browser.paymentModel()->text(0, u"ket"_qs), u"TUNAI"_qs);
    EXPECT_TRUE(browser.BtnHapus->isEnabled());

    // Cancelled sales and their reversals show in light red but never count.
    browser.CheckBox1->setChecked(false);
    // Sorted because the order of the extra versions is not what this check is about.
    QStringList all = listed(browser);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QStringList{u"1"_qs, u"2"_qs, u"4"_qs, u"5"_qs}));
    EXPECT_EQ(colour(browser, int(listed(browser).indexOf(u"5"_qs))), QColor(240, 170, 172));
    // With cancelled versions shown, the total stays 30,000 because sales 4 and 5 are excluded
    // from the sums.
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 30,000"_qs);
    select(browser, u"4"_qs);
    EXPECT_FALSE(browser.BtnHapus->isEnabled());
    EXPECT_FALSE(browser.BtnEdit->isEnabled());
    // A cancelled sale lists no payment rows, and both its delete and edit buttons are off.
    EXPECT_EQ(browser.paymentModel()->rowCount(), 0);
    browser.CheckBox1->setChecked(true);

    browser.Tgl1->setDate(Today.addDays(-1));
    // 35,000 - 30,000 = 5,000, which is sale 3 from the day before, now inside the period.
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 35,000"_qs);
    // "Tempo" keeps only the credit sale, and the credit footer still shows its -15,000.
    browser.cbFilter->setCurrentText(u"Tempo"_qs);
    EXPECT_EQ(listed(browser), QStringList{u"2"_qs});
    EXPECT_EQ(browser.Label10->text(), u"Total Bon = Rp -15,000"_qs);
    browser.cbFilter->setCurrentText(u"Semua"_qs);
    // Only sales 1 and 2 belong to a member of the sales person "Sari"; sale 3's member "1" has
    // none.
    browser.ComboBox1->setCurrentText(u"Sari"_qs);
    EXPECT_EQ(listed(browser), (QStringList{u"1"_qs, u"2"_qs}));
    browser.ComboBox1->setCurrentText(u"Semua"_qs);
    // Sale 3 comes first because the list orders by date, then by number.
    EXPECT_EQ(listed(browser), (QStringList{u"3"_qs, u"1"_qs, u"2"_qs}));

    browser.cbCari->setCurrentText(u"Nama Member"_qs);
    // "an" lists sales 1 and 2. A lone quote must list nothing and raise no error dialog, which
    // the final dialog check confirms.
    for (const auto &[typed, expected] : std::initializer_list<std::pair<QString, QStringList>>{
             {u"an"_qs, {u"1"_qs, u"2"_qs}}, {u"'"_qs, {}}}) {
        browser.ECari->setText(typed);
        browser.ECariEnter();
        EXPECT_EQ(listed(browser), expected) << typed.toStdString();
    }
    // The footer follows the searched list, so an empty result totals 0.
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 0"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// A busy month's footer takes seconds to sum: it is read once as the browser opens, and once
// each time the list is opened again.
TEST_P(SaleBrowser, TheFooterIsReadOnceEachTimeTheListOpens)
{
    QStringList read;
    // The hook records each footer SQL as it is read. The scope guard clears this static hook on
    // exit so later tests are not observed by it.
    DocumentBrowser::sumsWatch() = [&read](const QString &sql) { read << sql; };
    const auto unwatch = qScopeGuard([] { DocumentBrowser::sumsWatch() = {}; });
    TFDataPenjualan browser;
    // Opening the browser reads the footer exactly once, with the SQL that footerSql reports.
    ASSERT_EQ(read.size(), 1) << read.join(u'\n').toStdString();
    EXPECT_EQ(read[0], browser.footerSql());
    EXPECT_EQ(
        footer(browser),
        (QStringList{u"Jumlah Data = 2"_qs, u"Total Penjualan = Rp 30,000"_qs,
                     u"Total Cash = Rp 15,000"_qs, u"Total Bon = Rp -15,000"_qs,
                     u"Total Donasi = Rp 0"_qs, u"PPN Global = Rp 0"_qs, u"TTL Diskon = Rp 0"_qs}));
    // Reopening the list reads the footer a second time.
    browser.OpenMaster();
    EXPECT_EQ(read.size(), 2);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// The count and sums are read without the member and sales-person joins unless a filter names
// them: under every filter they stay what the list's own joins give.
TEST_P(SaleBrowser, TheFooterMatchesTheJoinedListUnderEveryFilter)
{
    // The list's own joins and period parameters; every expected footer is computed from this
    // clause.
    const QString joined = u" from tjual_m a left join tmember b on a.idmember=b.idmember left "
                           "join tsales c on b.kodesales=c.kodesales where a.tgljual>=:a and "
                           "a.tgljual<=:b"_qs;
    // The live-sales condition is added to every sum but to the count only in "simple" cases. With
    // every version shown, the count includes cancelled rows while the sums do not, as in the
    // 4-row list that still totals 30,000.
    const QString live = u" and "_qs + notReplacedOrCancelled(u"a.sts"_qs);
    // From yesterday 00:00 to today 23:59:59, matching Tgl1 set one day back in the loop below.
    const Binds period{
        {u":a"_qs, db().dialect().dateTime(QDateTime(Today.addDays(-1), QTime(0, 0)))},
        {u":b"_qs, db().dialect().dateTime(QDateTime(Today, QTime(23, 59, 59)))}};
    const auto expected = [&](const QString &condition, bool simple) {
        const QString where = joined + u" and "_qs + condition;
        const QString count =
            db().scalar(u"select count(*)"_qs + where + (simple ? live : QString()), period)
                .toString();
        // Column order 0 to 5 is value, net paid, donation, global VAT, discount and negated
        // credit owed; rp(5) therefore feeds "Total Bon".
        QSqlQuery q = db().exec(u"select sum(a.nilaijual),sum(a.bayarnett),sum(a.nilaidonasi),"
                                "sum(a.ppng),sum(a.diskon),sum(case when a.tipebayar='Tempo' "
                                "then -"_qs
                                    + owedExpression(u"a"_qs) + u" else 0 end)"_qs + where + live,
                                period);
        q.next();
        // Money shown with 0 decimals and thousands separators, e.g. 30000 becomes "30,000".
        const auto rp = [&](int i) { return Money::fromVariant(q.value(i)).toDisplay(0); };
        return QStringList{u"Jumlah Data = "_qs + count,     u"Total Penjualan = Rp "_qs + rp(0),
                           u"Total Cash = Rp "_qs + rp(1),   u"Total Bon = Rp "_qs + rp(5),
                           u"Total Donasi = Rp "_qs + rp(2), u"PPN Global = Rp "_qs + rp(3),
                           u"TTL Diskon = Rp "_qs + rp(4)};
    };
    // Each case sets one filter on a fresh browser and gives the SQL condition the footer must
    // agree with.
    const struct {
        const char *name;
        std::function<void(TFDataPenjualan &)> set;
        QString condition;
        bool simple;
    } cases[] = {
        {"the period", [](TFDataPenjualan &) {}, u"1=1"_qs, true},
        {"every version", [](TFDataPenjualan &b) { b.CheckBox1->setChecked(false); }, u"1=1"_qs,
         false},
        {"on credit", [](TFDataPenjualan &b) { b.cbFilter->setCurrentText(u"Tempo"_qs); },
         u"a.tipebayar='Tempo'"_qs, true},
        {"paid in full", [](TFDataPenjualan &b) { b.cbFilter->setCurrentText(u"Lunas"_qs); },
         u"a.tipebayar='Lunas'"_qs, true},
        {"a sales person", [](TFDataPenjualan &b) { b.ComboBox1->setCurrentText(u"Sari"_qs); },
         u"c.namasales='Sari'"_qs, true},
        {"a member's name",
         [](TFDataPenjualan &b) {
             b.cbCari->setCurrentText(u"Nama Member"_qs);
             b.ECari->setText(u"an"_qs);
             b.ECariEnter();
         },
         u"b.namamember like '%an%'"_qs, true},
        {"a member's id",
         [](TFDataPenjualan &b) {
             b.cbCari->setCurrentText(u"ID Member"_qs);
             b.ECari->setText(u"M01"_qs);
             b.ECariEnter();
         },
         u"a.idmember like '%M01%'"_qs, true},
    };
    // A new browser for each case, so filters from one case never carry into the next.
    for (const auto &c : cases) {
        TFDataPenjualan browser;
        browser.Tgl1->setDate(Today.addDays(-1));
        c.set(browser);
        EXPECT_EQ(footer(browser), expected(c.condition, c.simple)) << c.name;
    }
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// The footer is read beside the window while its timers run: a sale saved meanwhile is listed
// at the next tick, not by reopening the list under the opening, whose older sums would win.
TEST_P(SaleBrowser, ASaveDuringTheFootersReadIsListedAtTheNextTick)
{
    TFDataPenjualan browser;
    // This timer fires while OpenMaster's footer read lets the event loop run. It saves sale 6
    // (7,500 cash) and polls in the middle of the open, so the open must leave SalesChanged set.
    QTimer::singleShot(0, &browser, [&] {
        save(sale({line(u"SBN"_qs, 3)}, {{u"TUNAI"_qs, 7500}}));
        state().SalesChanged = true;
        browser.PollChanged();
    });
    browser.OpenMaster();
    EXPECT_TRUE(state().SalesChanged) << "left for the next tick";
    // The next tick sees the flag, clears it and relists: 37,500 = 30,000 + 7,500 with sale 6
    // included.
    browser.PollChanged();
    EXPECT_FALSE(state().SalesChanged);
    QStringList numbers = listed(browser);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QStringList{u"1"_qs, u"2"_qs, u"6"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 37,500"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// The footer's read stopped with "Batal" or Esc while another connection holds the sales: the
// list opened for the new period shows the footer's captions alone, never the sums of the list
// before; the next refresh shows its own. (No connection holds SQLite's readers under WAL; the
// stop itself is the same under both.)
TEST_P(SaleBrowser, AStoppedFooterShowsNoSumsOfTheListBefore)
{
    // The test needs a held writer lock to make the footer wait, and SQLite under WAL has none.
    if (protocol() == Protocol::Sqlite)
        GTEST_SKIP() << "no lock holds a reader under SQLite's WAL";
    // Connection names that exist before the test, so that readers the footer opens later can be
    // told apart and checked for closing.
    const QStringList before = QSqlDatabase::connectionNames();
    TFDataPenjualan browser;
    browser.show();
    ASSERT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 30,000"_qs);
    // The lock-holding connection is opened inside the watch hook, after the list is read, so only
    // the footer's read blocks.
    std::unique_ptr<Database> holding;
    const auto unwatch = qScopeGuard([] { DocumentBrowser::sumsWatch() = {}; });
    // Batal moves the start one day back and expects 3 sales and 35,000 once unlocked; Esc returns
    // to today and expects 2 sales and 30,000.
    const struct {
        StopBy by;
        QDate from;
        QStringList read;
    } cases[] = {
        {StopBy::Batal,
         Today.addDays(-1),
         {u"Jumlah Data = 3"_qs, u"Total Penjualan = Rp 35,000"_qs, u"Total Cash = Rp 20,000"_qs,
          u"Total Bon = Rp -15,000"_qs, u"Total Donasi = Rp 0"_qs, u"PPN Global = Rp 0"_qs,
          u"TTL Diskon = Rp 0"_qs}},
        {StopBy::Esc,
         Today,
         {u"Jumlah Data = 2"_qs, u"Total Penjualan = Rp 30,000"_qs, u"Total Cash = Rp 15,000"_qs,
          u"Total Bon = Rp -15,000"_qs, u"Total Donasi = Rp 0"_qs, u"PPN Global = Rp 0"_qs,
          u"TTL Diskon = Rp 0"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read[0].toStdString());
        // Held once the list is read, so only the footer waits.
        DocumentBrowser::sumsWatch() = [&](const QString &) {
            holding = std::make_unique<Database>(u"holding"_qs);
            holding->open(settings());
            holding->execDirect(u"LOCK TABLES tjual_m WRITE"_qs);
        };
        {
            // Scoped to the date change, so the stop acts only on the read that this change
            // starts.
            const StopWhenShown stop(c.by);
            browser.Tgl1->setDate(c.from);
        }
        // Cleared before unlocking, so the OpenMaster below does not take the lock again.
        DocumentBrowser::sumsWatch() = {};
        ASSERT_TRUE(holding);
        holding->execDirect(u"UNLOCK TABLES"_qs);
        holding.reset();
        // The count shows the new period while every sum label is its caption alone, with no
        // figure carried over from the list before.
        EXPECT_EQ(footer(browser),
                  (QStringList{c.read[0], u"Total Penjualan = Rp "_qs, u"Total Cash = Rp "_qs,
                               u"Total Bon = Rp "_qs, u"Total Donasi = Rp "_qs,
                               u"PPN Global = Rp "_qs, u"TTL Diskon = Rp "_qs}));
        // Each connection opened during the stopped read must close once the read is abandoned.
        for (const QString &reader : QSqlDatabase::connectionNames()) {
            if (!before.contains(reader)) {
                EXPECT_TRUE(waitUntilClosed(reader)) << reader.toStdString();
            }
        }
        // With the lock gone, a refresh reads and shows the period's own sums.
        browser.OpenMaster();
        EXPECT_EQ(footer(browser), c.read);
    }
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

TEST_P(SaleBrowser, ABusyDayIsReadAPageAtATimeInTheListsOrder)
{
    // More sales than a page of the list holds, their numbers not in the order of their times.
    {
        // One transaction for all inserts, committed before the browser reads them.
        Transaction transaction(db());
        // 450 extra sales. Their times are 8:00 plus (n*7) % 450 minutes; since 7 and 450 share no
        // factor, each gets a distinct minute from 8:00 to 15:29, in an order unrelated to n.
        for (int n = 101; n <= 550; ++n) {
            const QDateTime when(Today, QTime(8, 0).addSecs(60 * ((n * 7) % 450)));
            db().execute(u"insert into tjual_m(nojual,sts,idmember,tgljual,idx,tgledit,userid,"
                         "host,tipebayar,nilaijual) values(:n,'','1',:t,:t,:t,'kasir','KASIR1',"
                         "'Lunas',1000)"_qs,
                         {{u":n"_qs, n}, {u":t"_qs, db().dialect().dateTime(when)}});
        }
        transaction.commit();
    }
    QStringList inOrder;
    // The expected order comes from the same live filter and the same "tgljual, nojual" ordering
    // as the list.
    QSqlQuery q =
        db().exec(u"select nojual from tjual_m where tgljual>=:day and "_qs
                      + notReplacedOrCancelled(u"sts"_qs) + u" order by tgljual,nojual"_qs,
                  {{u":day"_qs, db().dialect().dateTime(QDateTime(Today, QTime(0, 0)))}});
    while (q.next())
        inOrder << q.value(0).toString();
    // 452 = 450 inserted + sales 1 and 2; the footer's 480,000 = 450 × 1,000 + 30,000.
    ASSERT_EQ(inOrder.size(), 452);

    TFDataPenjualan browser;
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 452"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 480,000"_qs);
    EXPECT_EQ(browser.selectedNumber(), inOrder.last()) << "opens on the day's last sale";
    EXPECT_EQ(listed(browser), inOrder);
    // Refresh must find and select a sale anywhere in the list, including one deep in the day and
    // the earlier sale 2.
    for (const QString &number : {inOrder.at(3), inOrder.at(250), u"2"_qs}) {
        EXPECT_TRUE(browser.Refresh(number));
        EXPECT_EQ(browser.selectedNumber(), number);
    }

    const QString path = workFolder() + u"/jual.xlsx"_qs;
    dialog().answerFile(path);
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    // Data rows start at sheet row 3, so rows 3 to 454 hold all 452 sales and row 455 is empty;
    // the export covers the whole list, not the loaded part.
    EXPECT_EQ(book.cells.value({3, 0}), inOrder.first());
    EXPECT_EQ(book.cells.value({3 + 451, 0}), inOrder.last());
    EXPECT_FALSE(book.cells.contains({3 + 452, 0}));
    dialog().clear();

    // A title orders the whole list by its column.
    browser.TitleClick(0);
    QList<int> numbers;
    for (const QString &number : inOrder)
        numbers << number.toInt();
    std::sort(numbers.begin(), numbers.end());
    // The title sort direction follows SortAscending, so the expected order is reversed when it is
    // off.
    if (!state().SortAscending)
        std::reverse(numbers.begin(), numbers.end());
    QStringList sorted;
    for (int number : numbers)
        sorted << QString::number(number);
    EXPECT_EQ(listed(browser), sorted);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

TEST_P(SaleBrowser, CancelAsksOnceAndOnlyWithTheRight)
{
    TFDataPenjualan browser;
    select(browser, u"1"_qs);
    // Without the right, the click shows exactly one warning and nothing else.
    state().CanEditSale = false;
    browser.BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Penjualan\"!"_qs}));
    dialog().clear();
    state().CanEditSale = true;

    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Batalkan Penjualan dengan Nomor Jual \"1\" ?"_qs);
    EXPECT_EQ(status(1), u"Dibatalkan"_qs);
    EXPECT_EQ(listed(browser), QStringList{u"2"_qs});

    // Cancelled elsewhere since it was listed: no question, the buttons go off.
    select(browser, u"2"_qs);
    cancelSale(context(), 2);
    dialog().clear();
    browser.BtnHapusClick();
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    EXPECT_FALSE(browser.BtnHapus->isEnabled());
    // 7 rows = the original 5 plus one reversal each for cancelling sales 1 and 2; the second
    // click added nothing.
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_m"_qs).toInt(), 7);
}

TEST_P(SaleBrowser, EditOpensTheSaleInASalesWindowInEditMode)
{
    const auto salesWindows = [] { return shownWindows<TFPenjualan>(); };
    // Any returned line on sale 2 blocks editing, and no sales window opens.
    db().execute(u"update tjual_d set direturn=1 where nojual=2"_qs);
    TFDataPenjualan browser;
    select(browser, u"2"_qs);
    browser.BtnEditClick();
    EXPECT_EQ(dialog().last(),
              u"warning: Maaf anda tidak bisa mengedit penjualan yang sudah direturkan!"_qs);
    EXPECT_TRUE(salesWindows().isEmpty());

    select(browser, u"1"_qs);
    browser.BtnEditClick();
    const QList<TFPenjualan *> opened = salesWindows();
    ASSERT_EQ(opened.size(), 1);
    TFPenjualan &window = *opened[0];
    EXPECT_EQ(window.editedSale(), 1);
    EXPECT_TRUE(window.GNojual->isVisible());
    EXPECT_EQ(window.EnoJual->text(), u"1"_qs);
    EXPECT_EQ(window.eIDMember->text(), u"M01"_qs);
    ASSERT_EQ(window.cart().lines().size(), 1);
    EXPECT_EQ(window.cart().lines()[0].quantity, Money(4));
    EXPECT_EQ(window.Edit1->text(), u"12"_qs) << "13 points less the edited sale's 1";
    EXPECT_EQ(window.ETag->text(), u"0"_qs);
    EXPECT_EQ(window.totals().saleValue, Money(10000));
    // Deleted here so the window the browser opened does not outlive the test.
    delete opened[0];
}

// "Pembayaran": a paid sale says so, past its due date with a late fee set too, and
// nothing is written; an overdue credit sale opens with its late fee and, once paid, is
// listed with what is left.
TEST_P(SaleBrowser, PembayaranPaysTheSelectedCreditSale)
{
    state().CanTakeSalePayment = true;
    // Late fee of 10 and no printer, so the payment dialog's only questions are the two answered
    // below.
    state().OptLateFee = 10;
    state().PrinterKind = u"Tidak Ada"_qs;
    SaleDocument paidOverdue = sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 10000}});
    paidOverdue.dueDate = Today.addDays(-1);
    save(paidOverdue); // 6
    SaleDocument overdue = sale({line(u"SBN"_qs, 8)}, {{u"TUNAI"_qs, 5000}});
    overdue.dueDate = Today.addDays(-1);
    save(overdue); // 7
    TFDataPenjualan browser;
    for (const QString &number : {u"1"_qs, u"6"_qs}) {
        SCOPED_TRACE(number.toStdString());
        select(browser, number);
        browser.BitBtn3->click();
        EXPECT_EQ(dialog().last(),
                  u"info: Pembayaran Nomor Jual \"%1\" Sudah Lunas!"_qs.arg(number));
        EXPECT_EQ(browser.findChild<TFPembayaranJual *>(), nullptr);
    }
    EXPECT_EQ(figures(db(), u"select nilaibayar,denda from tjual_m where nojual=6"_qs),
              QStringList{u"10000|0"_qs});
    // Paying a fully paid sale directly is refused too, and no instalment row is written.
    EXPECT_THROW(payInstalment(context(), 6, Today, 1000, 10), DocumentRefused);
    EXPECT_EQ(column(db(), u"select count(*) from tbayarjual"_qs), QStringList{u"0"_qs});

    select(browser, u"7"_qs);
    browser.BitBtn3->click();
    auto *payment = browser.findChild<TFPembayaranJual *>();
    ASSERT_NE(payment, nullptr);
    // 2,000 is 10% of sale 7's 20,000 value. What is left is 15,000 owed + 2,000 = 17,000, and
    // paying 7,000 leaves 10,000, listed as -10,000.
    EXPECT_EQ(payment->Erpdenda->text(), u"2,000"_qs);
    EXPECT_EQ(payment->ESisa->text(), u"17,000"_qs);
    payment->EBayar->setText(u"7,000"_qs);
    dialog().answerYes();
    dialog().answerNo(); // no printed note
    payment->BitBtn1Click();
    EXPECT_EQ(browser.selectedNumber(), u"7"_qs);
    EXPECT_EQ(Money::fromVariant(browser.selectedValue(u"sisa"_qs)), Money(-10000));
}

// The lines' "Disc (%)" shows with the option "disc", "PPN(%)" with a category VAT.
TEST_P(SaleBrowser, LineColumnsFollowTheOptionAndTheCategoryVat)
{
    // With the option off, columns 7 and 8 of the lines grid are hidden. The option plus a
    // category VAT row shows both.
    state().OptMergeSameCode = false;
    {
        TFDataPenjualan browser;
        EXPECT_TRUE(browser.DBGrid2->isColumnHidden(7));
        EXPECT_TRUE(browser.DBGrid2->isColumnHidden(8));
    }
    state().OptMergeSameCode = true;
    db().execute(u"insert into tppnkategori(kategori,ppn) values('OBAT',11)"_qs);
    TFDataPenjualan browser;
    select(browser, u"2"_qs);
    EXPECT_FALSE(browser.DBGrid2->isColumnHidden(7));
    EXPECT_FALSE(browser.DBGrid2->isColumnHidden(8));
}

// The category VAT is read when the browser opens: a failure is shown once, the column
// stays and every sale still shows its own payment rows.
TEST_P(SaleBrowser, AFailedCategoryVatReadLeavesThePaymentsToTheirSale)
{
    // Dropping the VAT table makes the read fail on open. Exactly one error dialog is shown and
    // column 8 stays visible.
    db().execDirect(u"drop table tppnkategori"_qs);
    TFDataPenjualan browser;
    ASSERT_EQ(dialog().shown().size(), 1);
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
    EXPECT_FALSE(browser.DBGrid2->isColumnHidden(8));
    const struct {
        const char *number;
        const char *paid;
    } sales[] = {{"1", "10000"}, {"2", "5000"}};
    // Each sale must still list only its own single payment, and selecting sales adds no further
    // dialogs.
    for (const auto &sale : sales) {
        SCOPED_TRACE(sale.number);
        select(browser, QLatin1StringView(sale.number));
        EXPECT_EQ(browser.paymentModel()->rowCount(), 1);
        EXPECT_EQ(browser.paymentModel()->text(0, u"nilai"_qs), QLatin1StringView(sale.paid));
    }
    EXPECT_EQ(dialog().shown().size(), 1);
}

TEST_P(SaleBrowser, ExportListTemplateAndResend)
{
    TFDataPenjualan browser;
    const QString path = workFolder() + u"/jual.xlsx"_qs;
    dialog().answerFile(path);
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    // Title at (0,2), headers on row 2 and data from row 3, so row 4 is the second listed sale and
    // column 17 is its remainder.
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Penjualan"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"No. Jual"_qs);
    EXPECT_EQ(book.cells.value({4, 0}), u"2"_qs);
    EXPECT_EQ(book.cells.value({4, 17}), u"-15000"_qs) << "Sisa";
    dialog().clear();

    // The report template is copied into the work folder's Report directory, where Report::prepare
    // is expected to find it.
    QDir(workFolder()).mkdir(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/DataPenjualan.lrf"),
                            workFolder() + u"/Report/DataPenjualan.lrf"_qs));
    const std::optional<PreparedReport> report =
        Report::prepare(u"DataPenjualan"_qs, *browser.listData());
    ASSERT_TRUE(report);
    const QString text = QString::fromUtf8(reportToText(*report));
    EXPECT_TRUE(text.contains(u"Ani"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"-15,000"_qs)) << text.toStdString();

    // An already-sent outbox row for sale 1; resending puts it back to "antrian", while sale 2 has
    // no row and only gets a notice.
    db().execute(u"insert into toutbox(tujuan,isi,terminal,nomor,ket,sts) "
                 "values('081234567890','nota','WA',1,'Penjualan','terkirim')"_qs);
    select(browser, u"1"_qs);
    browser.Button1->click();
    EXPECT_EQ(db().scalar(u"select sts from toutbox where nomor=1"_qs).toString(), u"antrian"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    select(browser, u"2"_qs);
    browser.Button1->click();
    EXPECT_EQ(dialog().last(), u"info: Penjualan 2 tidak punya pesan WA di outbox."_qs);
}

TEST_P(SaleBrowser, ReprintSendsTheStoredReceiptToThePrinter)
{
    // Without the port variable the test is skipped, or fails when CUPS is required.
    if (!qEnvironmentVariableIsSet("VERDAN_TEST_RECEIPT_PORT")) {
        if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS"))
            FAIL() << "the test CUPS server is not configured";
        GTEST_SKIP() << "no test CUPS server; run scripts/test.sh";
    }
    // Pending jobs on the receipt queue are cancelled first, so nextJob reads this test's receipt.
    cupsCancelJob("receipt", CUPS_JOBID_ALL);
    PrinterPort port(quint16(qEnvironmentVariableIntValue("VERDAN_TEST_RECEIPT_PORT")));
    ASSERT_TRUE(port.listening());
    state().PrinterKind = u"Dot Matrix"_qs;
    state().PrinterIndex = int(systemPrinterNames().indexOf(u"receipt"_qs));
    state().ReceiptWidth = 40;
    state().UserName = u"ADMIN"_qs;
    TFDataPenjualan browser;
    select(browser, u"2"_qs);
    browser.BtnCetak->click();
    const QString bytes = QString::fromUtf8(port.nextJob());
    EXPECT_TRUE(bytes.contains(u"Nomor      : 2/ADMIN"_qs)) << bytes.toStdString();
    // 17-03-26 is seven days after Today.
    EXPECT_TRUE(bytes.contains(u"Jatuh Tempo: 17-03-26"_qs)) << bytes.toStdString();
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

TEST_P(SaleBrowser, PenjualanOnTheDataTabOpensTheBrowser)
{
    // Registering the sales windows is what puts "BtndataJual" into the ribbon wiring read next.
    registerSalesWindows(stationRegistry());
    const WiredButton &wired = ribbonWiring().at(u"BtndataJual"_qs);
    EXPECT_EQ(wired.way, OpenWay::Child);
    std::unique_ptr<QWidget> window(wired.create());
    EXPECT_TRUE(qobject_cast<TFDataPenjualan *>(window.get()));
}

} // namespace

// Runs every TEST_P above under both protocols.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleBrowser);
