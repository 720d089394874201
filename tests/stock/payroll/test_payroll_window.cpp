/*
 * Drives the payroll entry window and the payroll browser on a database with one user and three
 * employees. The entry window fills its grid by position and keeps the ETGaji total in step with
 * salaries as they are typed. On a confirmed save it writes the run and clears itself; opened from
 * the browser, it edits an existing run in place. The browser filters runs by date range and
 * search, shows their count and total, and opens or deletes the selected run when the user holds
 * the payroll right. Messages come from the fixture's dialog recorder, which also answers
 * confirmations.
 */
#include "BusyMachine.h"
#include "IndonesianDesktop.h"
#include "Keyboard.h"
#include "Payroll.h"
#include "ReadBack.h"
#include "ShownWindows.h"
#include "StockFixture.h"
#include "udatapenggajian.h"
#include "upenggajian.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QDate PayrollToday(2026, 3, 10); // the fixture's clock

class PayrollWindows : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The windows check this right before editing or deleting a run; the last test turns it
        // off.
        state().CanEditPayroll = true;
        // The user row gives the browser's user-name search a name to match.
        db().execute(
            u"insert into tuser(userid,username,userlevel) values('kasir1','Kasir Satu','2')"_qs);
        for (const auto &[code, name, position] :
             {std::tuple{"P01", "Sari", "Kasir"}, std::tuple{"P02", "Budi", "Gudang"},
              std::tuple{"P03", "Andi", "Kasir"}})
            db().execute(
                u"insert into tpegawai(kodepegawai,namapegawai,jabatan) values(:k,:n,:j)"_qs,
                {{u":k"_qs, QString::fromLatin1(code)},
                 {u":n"_qs, QString::fromLatin1(name)},
                 {u":j"_qs, QString::fromLatin1(position)}});
    }

    // Opens the salary of the row and types into it, leaving the cell open.
    static QLineEdit *typeSalary(TFPenggajian &window, int row, const QString &text)
    {
        // Column 4 holds the salary. An editor already open is reused instead of being opened
        // again, and selecting all makes the typed text replace what the cell shows.
        const QModelIndex cell = window.DBGrid1->model()->index(row, 4);
        if (!window.DBGrid1->indexWidget(cell)) {
            window.DBGrid1->setCurrentIndex(cell);
            window.DBGrid1->edit(cell);
        }
        auto *editor = qobject_cast<QLineEdit *>(window.DBGrid1->indexWidget(cell));
        // Returns nullptr when the cell opened no line edit, which callers assert on.
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    QStringList savedLines()
    {
        QStringList result;
        QSqlQuery q = db().exec(u"select notrx,kodepegawai,gaji from tpenggajian_d order by id"_qs);
        while (q.next())
            result << q.value(0).toString() + u'|' + q.value(1).toString() + u'|'
                          + Money::fromVariant(q.value(2)).toSqlText();
        return result;
    }
    // Lists the run numbers as the browser shows them, top to bottom.
    static QStringList numbers(const DocumentBrowser &browser)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, u"notrx"_qs);
        return result;
    }
    // Returns null when no payroll window is shown.
    static TFPenggajian *openedPayroll() { return shownWindow<TFPenggajian>(); }
};

TEST_P(PayrollWindows, ThePositionListsItsEmployeesAndTheTotalFollowsTheTyping)
{
    TFPenggajian window;
    window.show();
    // "Semua" lists Andi, Budi and Sari by name; "Kasir" then narrows the list to Andi and Sari,
    // so row 0 is Andi (P03).
    window.cbJabatanSelect(u"Semua"_qs);
    ASSERT_EQ(window.lineCount(), 3);
    EXPECT_EQ(window.DBGrid1->model()->index(0, 2).data().toString(), u"Andi"_qs);
    window.cbJabatanSelect(u"Kasir"_qs);
    ASSERT_EQ(window.lineCount(), 2);

    QLineEdit *editor = typeSalary(window, 0, u"1500000"_qs);
    ASSERT_NE(editor, nullptr);
    // ETGaji follows keystrokes, not only committed cells.
    EXPECT_EQ(window.ETGaji->text(), u"1,500,000"_qs) << "the cell is still being typed";
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter went on to the next salary.
    ASSERT_NE(window.DBGrid1->indexWidget(window.DBGrid1->model()->index(1, 4)), nullptr);
    typeSalary(window, 1, u"250000"_qs);
    // 1,500,000 for Andi plus 250,000 for Sari gives 1,750,000.
    EXPECT_EQ(window.ETGaji->text(), u"1,750,000"_qs);

    // Saved with the cell still open: the header holds what the lines hold.
    dialog().answerYes();
    window.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Simpan Penggajian?"_qs);
    // Lines are saved in grid order, so P03 precedes P01. The save then empties the grid and
    // resets the total.
    EXPECT_EQ(savedLines(), (QStringList{u"1|P03|1500000"_qs, u"1|P01|250000"_qs}));
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select nilai from tpenggajian_m"_qs)), 1750000);
    EXPECT_EQ(window.lineCount(), 0);
    EXPECT_EQ(window.ETGaji->text(), u"0"_qs);
}

TEST_P(PayrollWindows, ARemovedLineLeavesTheTotalAndTheRun)
{
    TFPenggajian window;
    window.show();
    // Saving with no lines only shows a warning.
    window.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Daftar Penggajian kosong!"_qs);

    // Collects warnings about editors lost while the grid changes; the test requires none.
    const EditorWarnings warnings;
    window.cbJabatanSelect(u"Semua"_qs);
    // With "Semua" the rows are Andi, Budi and Sari. Andi gets 100 and Budi 200, and Enter leaves
    // Sari's cell open.
    QTest::keyClick(typeSalary(window, 0, u"100"_qs), Qt::Key_Return);
    QTest::keyClick(typeSalary(window, 1, u"200"_qs), Qt::Key_Return);
    window.DBGrid1->setCurrentIndex(window.DBGrid1->model()->index(0, 1));
    dialog().answerYes();
    window.DeleteLine();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Pegawai : Andi?"_qs);
    // Removing Andi's line takes its 100 off the total, leaving 200.
    EXPECT_EQ(window.ETGaji->text(), u"200"_qs);
    dialog().answerYes();
    window.BtnSimpanClick();
    // Sari's untouched line is saved with 0.
    EXPECT_EQ(savedLines(), (QStringList{u"1|P02|200"_qs, u"1|P01|0"_qs}));
    EXPECT_TRUE(warnings.lostEditors().isEmpty())
        << warnings.lostEditors().join(u'\n').toStdString();
}

// A salary opens for typing as its column shows it, with any decimals a saved run holds, so
// that leaving it as it is keeps the salary; typed, the column takes no decimals it does not
// show.
TEST_P(PayrollWindows, TheSalaryOpensAsItsColumnShowsIt)
{
    // Switches to a locale where dots group thousands and a comma comes before decimals, as the
    // opened texts show.
    const IndonesianDesktop desktop;
    struct Case {
        QString held;
        QString opened;
    };
    const Case cases[] = {
        {u"5000000"_qs, u"5.000.000"_qs},
        {u"2500000.5"_qs, u"2.500.000,5"_qs},
        {u"1000000.1234"_qs, u"1.000.000,1234"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held.toStdString());
        // Each pass saves a new run, so the number grows; only the lines are deleted at the end of
        // a pass.
        const qint64 number =
            savePayroll(context(), {0, PayrollToday, {{u"P01"_qs, {}, {}, *Money::parse(c.held)}}});
        TFPenggajian window;
        window.show();
        window.openForEdit(number);
        QLineEdit *editor = typeSalary(window, 0, {});
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), c.opened);
        QTest::keyClick(editor, Qt::Key_Return); // left as it is
        dialog().answerYes();
        window.BtnSimpanClick();
        // Pressing Enter on the unchanged text saves exactly the held value, four decimals
        // included.
        EXPECT_EQ(savedLines(), QStringList{QString::number(number) + u"|P01|"_qs + c.held});
        db().execute(u"delete from tpenggajian_d"_qs);
    }

    TFPenggajian window;
    window.show();
    window.cbJabatanSelect(u"Semua"_qs);
    // A typed salary with decimals is refused with a warning, and the total stays 0.
    QTest::keyClick(typeSalary(window, 0, u"2.500.000,5"_qs), Qt::Key_Return);
    EXPECT_EQ(dialog().last(), u"warning: Gaji harus berupa bilangan bulat!"_qs);
    EXPECT_EQ(window.ETGaji->text(), u"0"_qs);
}

// Deleted while a salary is being typed: the editor goes with its text, nothing is saved.
TEST_P(PayrollWindows, ADeletedWindowDropsTheSalaryBeingTyped)
{
    auto window = std::make_unique<TFPenggajian>();
    window->cbJabatanSelect(u"Kasir"_qs);
    window->show();
    window->activateWindow();
    // Keystrokes need an active window; BusyMachineMs bounds the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    typeIntoFirstCell(window->DBGrid1, u"7"_qs);
    // Destroying the window with "7" still in the cell writes neither a header nor a line.
    window.reset();
    EXPECT_EQ(figures(db(), u"select (select count(*) from tpenggajian_m),"
                            "(select count(*) from tpenggajian_d)"_qs),
              QStringList{u"0|0"_qs});
}

TEST_P(PayrollWindows, TheBrowserReopensARunThatKeepsItsNumberAndDate)
{
    // Run 1, dated five days back, holds 100; run 2, two days back, holds 200 + 50 = 250.
    savePayroll(context(), {0, PayrollToday.addDays(-5), {{u"P01"_qs, {}, {}, 100}}});
    savePayroll(context(),
                {0, PayrollToday.addDays(-2), {{u"P02"_qs, {}, {}, 200}, {u"P03"_qs, {}, {}, 50}}});
    TFDataPenggajian browser;
    EXPECT_TRUE(numbers(browser).isEmpty()) << "today's runs only";
    browser.Tgl1->setDate(PayrollToday.addDays(-2));
    browser.Tgl2->setDate(PayrollToday.addDays(-2));
    EXPECT_EQ(numbers(browser), QStringList{u"2"_qs}) << "the whole last day";
    browser.Tgl1->setDate(PayrollToday.addDays(-10));
    // From ten days back both runs show: 2 rows and a total of 100 + 250 = 350.
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 350"_qs);
    EXPECT_EQ(browser.detailModel()->rowCount(), 2) << "the last run's lines";

    EXPECT_EQ(browser.cbCari->currentText(), u"Nomor Transaksi"_qs);
    browser.cbCari->setCurrentText(u"Nama User"_qs);
    // "satu" matches "Kasir Satu", so both runs by kasir1 stay listed; the user-id search for
    // "lain" then finds none.
    browser.ECari->setText(u"satu"_qs);
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser).size(), 2);
    browser.cbCari->setCurrentText(u"User ID"_qs);
    browser.ECari->setText(u"lain"_qs);
    browser.ECariEnter();
    EXPECT_TRUE(numbers(browser).isEmpty());
    browser.ClearSearch();

    // Row 1 is run 2. The edit window shows the number group, the run's number and date, and its
    // total of 250.
    browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(1, 0));
    browser.BtnEditClick();
    TFPenggajian *opened = openedPayroll();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->GNobeli->isHidden());
    EXPECT_EQ(opened->eNoTrx->text(), u"2"_qs);
    EXPECT_EQ(opened->Tanggal->date(), PayrollToday.addDays(-2));
    EXPECT_EQ(opened->ETGaji->text(), u"250"_qs);
    // Row 1's 50 becomes 75, so the total goes to 200 + 75 = 275. The run is saved under number 2
    // with its own date, and the header count stays 2.
    typeSalary(*opened, 1, u"75"_qs);
    dialog().answerYes();
    opened->BtnSimpanClick();
    EXPECT_TRUE(opened->GNobeli->isHidden());
    opened->close();

    const PayrollRun saved = loadPayroll(db(), 2);
    EXPECT_EQ(saved.date, PayrollToday.addDays(-2));
    EXPECT_EQ(saved.total(), 275);
    EXPECT_EQ(db().scalar(u"select count(*) from tpenggajian_m"_qs).toInt(), 2);
}

TEST_P(PayrollWindows, DeletingARunNeedsThePayrollRight)
{
    savePayroll(context(), {0, PayrollToday, {{u"P01"_qs, {}, {}, 100}}});
    db().execute(u"delete from tantrian"_qs);
    TFDataPenggajian browser;
    // Without the right, deleting and editing each warn once and change nothing; no payroll window
    // opens.
    state().CanEditPayroll = false;
    browser.BtnHapusClick();
    browser.BtnEditClick();
    EXPECT_EQ(dialog().shown(),
              (QStringList{u"warning: Anda tidak berhak mengubah Data Penggajian!"_qs,
                           u"warning: Anda tidak berhak mengubah Data Penggajian!"_qs}));
    EXPECT_EQ(openedPayroll(), nullptr);
    EXPECT_EQ(numbers(browser), QStringList{u"1"_qs});

    state().CanEditPayroll = true;
    dialog().answerYes();
    browser.BtnHapusClick();
    // With the right and a yes answer, the run's lines and header go, and only the two central
    // deletes are queued.
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Penggajian Nomor Transaksi \"1\" ?"_qs);
    EXPECT_TRUE(numbers(browser).isEmpty());
    EXPECT_TRUE(savedLines().isEmpty());
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"delete from tpenggajian_d where notrx='B1-1'"_qs,
                           u"delete from tpenggajian_m where notrx='B1-1'"_qs}));
}

// Runs every PayrollWindows test once per database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(PayrollWindows);

} // namespace
