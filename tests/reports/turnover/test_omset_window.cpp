/*
 * Drives the turnover window's pages through their buttons, as a user would, against the fixture's
 * database and scripted dialogs. SetUp builds and shows a fresh window only after the base fixture
 * succeeded, and TearDown destroys it before the base tears down. Each test queues its dialog
 * answer before the click that asks for it. It then reads the last message, the page models and
 * the exported files to check the result.
 */
#include "FileReadBack.h"
#include "Keyboard.h"
#include "ReportsFixture.h"
#include "TurnoverRows.h"
#include "udatasawal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class OmsetWindow : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // Stops here when the base fixture failed or skipped, so no window is built without its
        // database.
        if (HasFatalFailure() || IsSkipped())
            return;
        window = std::make_unique<TFdataomset>();
        window->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown, so it never outlives the fixture state
        // it reads.
        window.reset();
        ReportsFixture::TearDown();
    }

    std::unique_ptr<TFdataomset> window;
};

TEST_P(OmsetWindow, OpeningBalancesAreKeptWithTheRight)
{
    EXPECT_EQ(window->PageControl1->currentWidget(), window->OmsetHarian);
    SawalPage &page = *window->SaldoAwal;
    const auto save = [&](const QString &user, const QString &amount) {
        page.cbuser->setCurrentText(user);
        page.Enilai->setText(amount);
        page.btnSimpan->click();
    };
    const auto amountOf = [&](int row) {
        return Money::fromVariant(page.model().value(row, u"sawal"_qs));
    };

    // Without the edit right nothing is saved, and a warning is the last dialog.
    save(u"admin"_qs, u"75000"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Anda tidak berhak mengubah Saldo Awal!"_qs);
    EXPECT_EQ(page.model().rowCount(), 0);

    mainState().CanEditOpeningCash = true;
    // The answer is queued before the click that raises the confirmation.
    dialog().answerYes();
    save(u"admin"_qs, u"75000"_qs);
    EXPECT_EQ(dialog().shown().last(), u"confirm: Yakin Simpan Data Saldo Awal dari : admin?"_qs);
    // After a save the amount field resets to 0, ready for the next entry.
    EXPECT_EQ(page.Enilai->text(), u"0"_qs);
    dialog().answerYes();
    // The grouped input 5,000 is read as 5000, so the total is 75,000 + 5,000 = 80,000.
    save(u"admin"_qs, u"5,000"_qs);
    ASSERT_EQ(page.model().rowCount(), 2);
    EXPECT_EQ(page.lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(page.lblTotal->text(), u"Total Saldo Awal = Rp 80,000"_qs);

    // The update writes the row "Edit" loaded, though the list moved on meanwhile.
    page.DBGrid1->setCurrentIndex(page.model().index(0, 0));
    page.BitBtn2->click();
    EXPECT_EQ(page.btnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(page.Enilai->text(), u"75,000"_qs);
    // Moving the selection after Edit must not change which row the update writes: row 0 gets
    // 70,000 and row 1 keeps 5,000.
    page.DBGrid1->setCurrentIndex(page.model().index(1, 0));
    dialog().answerYes();
    save(u"admin"_qs, u"70,000"_qs);
    EXPECT_EQ(page.btnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(amountOf(0), Money(70000));
    EXPECT_EQ(amountOf(1), Money(5000));

    page.DBGrid1->setCurrentIndex(page.model().index(1, 0));
    dialog().answerYes();
    page.btnHapus->click();
    ASSERT_EQ(page.model().rowCount(), 1);
    EXPECT_EQ(amountOf(0), Money(70000));

    // The next day has no opening balances, so delete warns instead of asking.
    page.Tgl1->setDate(page.Tgl1->date().addDays(1));
    page.btnHapus->click();
    EXPECT_EQ(dialog().last(), u"warning: Data Kosong!"_qs);

    // With every part off the day's cash is its opening balances.
    for (QCheckBox *box : window->OmsetHarian->findChildren<QCheckBox *>())
        box->setChecked(false);
    // Only admin's 70,000 opening balance remains, giving one row and that total.
    window->OmsetHarian->BTampilSales1->click();
    EXPECT_EQ(window->OmsetHarian->sbomseth->currentMessage(), u"Total Nilai = Rp 70,000"_qs);
    EXPECT_EQ(window->OmsetHarian->model().rowCount(), 1);

    // The export path comes from the file dialog stub, and the workbook is then read back cell by
    // cell.
    const QString book = workFolder() + u"/omset.xlsx"_qs;
    dialog().answerFile(book);
    window->OmsetHarian->BitBtn6->click();
    EXPECT_EQ(dialog().last(), u"info: Data berhasil diexport ke:\n"_qs + book);
    const WorkbookContents cells = readWorkbook(book);
    // The title cell names the shown day, and the data row below the header is labelled Saldo
    // Awal.
    EXPECT_EQ(cells.cells.value({0, 2}), u"Omset Global Harian Tgl : 10/03/2026"_qs);
    EXPECT_EQ(cells.cells.value({2, 0}), u"User ID"_qs);
    EXPECT_EQ(cells.cells.value({2, 2}), u"Nilai"_qs);
    EXPECT_EQ(cells.cells.value({3, 1}), u"Saldo Awal"_qs);
}

TEST_P(OmsetWindow, ThePeriodPagesShowTheirViews)
{
    // Sale 5 of the walk-in member, who has no sales person, falls on the day shown.
    OmsetSalesPage &sales = *window->OmsetSales;
    sales.BTampilSales->click();
    ASSERT_EQ(sales.model().rowCount(), 1);
    EXPECT_EQ(Money::fromVariant(sales.model().value(0, u"Omset"_qs)), Money(5000));
    // Filtering to the Tempo payment type leaves no rows for that sale.
    sales.cbTipeBayar->setCurrentText(u"Tempo"_qs);
    sales.BTampilSales->click();
    EXPECT_EQ(sales.model().rowCount(), 0);

    // One cash payment line of 34000 gives the methods view one row and the lines view one line,
    // and no dialog may appear.
    TurnoverRows(db()).insert(
        u"tjualbayar"_qs,
        {{u"nojual"_qs, 1}, {u"nilai"_qs, 34000}, {u"ket"_qs, u"TUNAI"_qs}, {u"ts"_qs, at(1, 8)}});
    OmsetMetodePage &methods = *window->OmsetMetode;
    methods.BTampilSales2->click();
    ASSERT_EQ(methods.methods().rowCount(), 1);
    EXPECT_EQ(methods.methods().text(0, u"ket"_qs), u"TUNAI"_qs);
    EXPECT_EQ(methods.lines().rowCount(), 1);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

TEST_P(OmsetWindow, TheChartShowsEachDayAndExportsItsGrid)
{
    GrafikPage &page = *window->Grafik;
    // Four days are shown. Each share is the day's total against the best day, written both as
    // text and as the value of its progress bar.
    page.BTampilSales3->click();
    ASSERT_EQ(page.Grid->rowCount(), 4);
    const QStringList shares{u"92%"_qs, u"100%"_qs, u"14%"_qs, u"16%"_qs};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(page.Grid->item(r, 3)->text(), shares[r]);
        auto *bar = qobject_cast<QProgressBar *>(page.Grid->cellWidget(r, 4));
        ASSERT_TRUE(bar);
        EXPECT_EQ(QString::number(bar->value()) + u'%', shares[r]);
    }
    EXPECT_EQ(page.Grid->item(1, 2)->text(), u"37,000"_qs);

    // The grid export writes a binary sheet; only its fixed leading bytes and some cell texts are
    // checked.
    const QString path = workFolder() + u"/grafik.xls"_qs;
    dialog().answerFile(path);
    page.btnexport2->click();
    EXPECT_EQ(dialog().last(), u"info: Data berhasil diexport ke:\n"_qs + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("090808000000100000000000")));
    EXPECT_TRUE(bytes.contains("Prosentase"));
    EXPECT_TRUE(bytes.contains("92%"));

    // Narrowing the end date to 2 March leaves two days, and a month with no sales gives an empty
    // grid.
    page.TglGrafik2->setDate(QDate(2026, 3, 2));
    page.BTampilSales3->click();
    EXPECT_EQ(page.Grid->rowCount(), 2);
    page.TglGrafik1->setDate(QDate(2026, 4, 1));
    page.TglGrafik2->setDate(QDate(2026, 4, 30));
    page.BTampilSales3->click();
    EXPECT_EQ(page.Grid->rowCount(), 0);
}

TEST_P(OmsetWindow, TheBalanceCardIsRecalculatedWithTheRightAndAConfirmation)
{
    // A purchase with balance 5000 on 30 March and a later sale with nilaibeli 300 and a stale
    // balance of 1 are seeded; the sale is the card's last row.
    TurnoverRows rows(db());
    rows.insert(u"tbeli_m"_qs, {{u"nobeli"_qs, 100},
                                {u"ttl"_qs, 1000},
                                {u"ss"_qs, 5000},
                                {u"idx"_qs, QDateTime(QDate(2026, 3, 30), QTime(8, 0))}});
    rows.insert(u"tjual_m"_qs, {{u"nojual"_qs, 100},
                                {u"nilaibeli"_qs, 300},
                                {u"ss"_qs, 1},
                                {u"idx"_qs, QDateTime(QDate(2026, 3, 31), QTime(8, 0))}});
    KartuSaldoPage &page = *window->KartuSaldo;
    page.BTampilSales4->click();
    const int shown = page.model().rowCount();
    ASSERT_GE(shown, 2);

    page.Edit1->setText(u"5,000"_qs);
    page.Button1->click();
    // Recalculation needs the right; without it only a warning appears.
    EXPECT_EQ(dialog().last(), u"warning: Anda tidak berhak menghitung ulang Saldo!"_qs);

    mainState().CanRecalculateBalance = true;
    // Declining the confirmation leaves the last balance at 1.
    dialog().answerNo();
    page.Button1->click();
    EXPECT_EQ(Money::fromVariant(page.model().value(shown - 1, u"ss"_qs)), Money(1));

    dialog().answerYes();
    // Once confirmed, the card restarts from 5000, and the sale's row becomes 4700, which is 5000
    // less its 300.
    page.Button1->click();
    EXPECT_EQ(dialog().last(), u"info: 1 dokumen dihitung ulang."_qs);
    EXPECT_EQ(Money::fromVariant(page.model().value(shown - 1, u"ss"_qs)), Money(4700));

    // The starting balance must match one already on the card, and 4,999 matches none.
    page.Edit1->setText(u"4,999"_qs);
    dialog().answerYes();
    page.Button1->click();
    EXPECT_EQ(dialog().last(), u"warning: Saldo 4,999 tidak ada pada kartu!"_qs);
}

TEST_P(OmsetWindow, EnterWalksTheOpeningBalanceAndSavesOnTheDate)
{
    mainState().CanEditOpeningCash = true;
    SawalPage &page = *window->SaldoAwal;
    window->PageControl1->setCurrentWidget(&page);
    // The window must be active so the typed keys reach the focused field.
    showActive(window.get());
    page.cbuser->setFocus();
    typeKeys(u"admin"_qs);
    // The first Enter moves focus from user to amount. The second groups the amount as 25,000, and
    // a third saves once confirmed.
    pressEnter();
    EXPECT_EQ(focused(), page.Enilai);
    typeKeys(u"25000"_qs);
    pressEnter();
    EXPECT_EQ(page.Enilai->text(), u"25,000"_qs);
    dialog().answerYes();
    pressEnter();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Simpan Data Saldo Awal dari : admin?"_qs);
    ASSERT_EQ(page.model().rowCount(), 1);
    EXPECT_EQ(Money::fromVariant(page.model().value(0, u"sawal"_qs)), Money(25000));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(OmsetWindow);

} // namespace
