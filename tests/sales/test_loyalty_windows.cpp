/*
 * Tests the loyalty windows: the point exchange dialog, the deposit amount dialog, the deposit
 * history with its export, and the exchange history, each run for both database protocols. The
 * fixture sets the shop's point value to 500 and adds member M01 with 10 points and a deposit of
 * 50,000, kept in the email column. The rights on state() start off, and each test grants only the
 * one it checks. dialog() records messages as "kind: text" and is primed with an answer before the
 * call that asks.
 */
#include "SalesRegistration.h"
#include "StationRegistry.h"
#include "Clock.h"
#include "FileReadBack.h"
#include "MemberLoyalty.h"
#include "ReadBack.h"
#include "RibbonWiring.h"
#include "SalesFixture.h"
#include "SqlGridModel.h"
#include "udatadeposit.h"
#include "uhistorytukar.h"
#include "utambahdp.h"
#include "utukarpoin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class LoyaltyWindows : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 500 per point is what turns 4 exchanged points into a value of 2,000.
        state().OptPointValue = 500;
        db().execute(u"insert into tmember(idmember,namamember,kelpoin,email,poin) "
                     "values('M01','Ani',10000,50000,10)"_qs);
    }
    // Fills the member fields the way opening the dialog for M01 would: 10 points held and 10 left
    // before anything is typed.
    std::unique_ptr<TFTukarPoin> exchangeDialog()
    {
        auto exchange = std::make_unique<TFTukarPoin>();
        exchange->EIDMember->setText(u"M01"_qs);
        exchange->ENama->setText(u"Ani"_qs);
        exchange->EPoin->setText(u"10"_qs);
        exchange->ESisa->setText(u"10"_qs);
        return exchange;
    }
    QString points()
    {
        // figures joins a row's columns with "|"; here there is one row with one column.
        return figures(db(), u"select poin from tmember where idmember='M01'"_qs)[0];
    }
};

// The exchange dialog works out the rest and the value as points are typed; it saves only
// with the right and a number, the shop's point value holds without its own right.
TEST_P(LoyaltyWindows, TheExchangeDialogSavesWithTheRightOnly)
{
    auto exchange = exchangeDialog();
    EXPECT_TRUE(exchange->ENpoin->isReadOnly());
    // With 10 points held, typing 4 leaves 10 - 4 = 6 and is worth 4 × 500 = 2,000, shown with a
    // thousands separator.
    exchange->ETukar->setText(u"4"_qs);
    EXPECT_EQ(exchange->ESisa->text(), u"6"_qs);
    EXPECT_EQ(exchange->Enilai->text(), u"2,000"_qs);
    // Without CanExchangePoints the save stops at the refusal message.
    exchange->BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak menukar poin member!"_qs);

    state().CanExchangePoints = true;
    exchange->ETukar->setText(u"4x"_qs);
    exchange->BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Jumlah Tukar harus berupa angka!"_qs);
    // 11 is more than the 10 held, so the confirmation answered Yes is never reached, and the
    // points stay at 10.
    exchange->ETukar->setText(u"11"_qs);
    dialog().answerYes();
    exchange->BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Jumlah Tukar terlalu besar!"_qs);
    EXPECT_EQ(points(), u"10"_qs);

    // A valid 4 brings the points from 10 to 6 and writes one ttukarpoin row of 4 points worth
    // 2000.
    exchange->ETukar->setText(u"4"_qs);
    dialog().answerYes();
    exchange->BitBtn1Click();
    EXPECT_EQ(exchange->result(), QDialog::Accepted);
    EXPECT_EQ(points(), u"6"_qs);
    EXPECT_EQ(figures(db(), u"select jmltukar,nilai from ttukarpoin"_qs),
              QStringList{u"4|2000"_qs});

    // A new dialog is built to see whether the right makes ENpoin editable.
    state().CanEditPointValue = true;
    EXPECT_FALSE(exchangeDialog()->ENpoin->isReadOnly());
}

// The deposit dialog hands back the sign and the digits once confirmed, "0" otherwise.
TEST_P(LoyaltyWindows, TheDepositDialogHandsBackTheSignedAmount)
{
    TFTambahDP amount;
    amount.Edit1->setText(u"M01"_qs);
    amount.show();
    // Edit3 starts at "0", so confirming straight away gives the missing-value message.
    EXPECT_EQ(amount.Edit3->text(), u"0"_qs);
    amount.BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Anda belum menginputkan Nilai!"_qs);
    // Sign index 1 is negative: the 25000 typed below comes back as -25000.
    amount.ComboBox1->setCurrentIndex(1);
    amount.Edit3->clear();
    // The digits are formatted with a thousands separator as they are typed.
    QTest::keyClicks(amount.Edit3, u"25000"_qs);
    EXPECT_EQ(amount.Edit3->text(), u"25,000"_qs);
    // Answering No to the confirmation leaves DepositAmount at "0".
    dialog().answerNo();
    amount.BitBtn1Click();
    EXPECT_EQ(amount.DepositAmount, u"0"_qs) << "cancelled";
    dialog().answerYes();
    // Return in Edit3 confirms as the button does. The question quotes the signed, formatted
    // amount.
    QTest::keyClick(amount.Edit3, Qt::Key_Return);
    EXPECT_EQ(dialog().last(),
              u"confirmYesCancel: Yakin Simpan Deposit Member : M01 senilai Rp -25,000?"_qs);
    EXPECT_EQ(amount.DepositAmount, u"-25000"_qs);
}

// The deposit history lists today's movements with their count and totals, searches by
// member name, and is the Laporan tab's "Deposit".
TEST_P(LoyaltyWindows, TheDepositHistoryListsAndTotals)
{
    // This gives three history rows: a 20,000 DEPOSIT, a TUKAR POIN row worth 10 points × 500 =
    // 5,000, and Budi's 1,000 DEPOSIT.
    changeDeposit(context(), u"M01"_qs, u"Ani"_qs, 20000);
    pointsToDeposit(context(), u"M01"_qs, u"Ani"_qs, 500);
    db().execute(u"insert into tmember(idmember,namamember,email) values('M02','Budi',0)"_qs);
    changeDeposit(context(), u"M02"_qs, u"Budi"_qs, 1000);
    // Only this 300 goes out, so the Keluar total is Rp 300.
    db().execute(u"update thistorydep set keluar=300 where idmember='M02'"_qs);

    registerSalesWindows(stationRegistry());
    // The Laporan ribbon's btnlapdp entry opens the history as a child window. The unique_ptr owns
    // the widget that create() returns.
    const WiredButton &wired = ribbonWiring().at(u"btnlapdp"_qs);
    EXPECT_EQ(wired.way, OpenWay::Child);
    std::unique_ptr<QWidget> created(wired.create());
    auto *history = qobject_cast<TFDataDep *>(created.get());
    ASSERT_TRUE(history);
    history->show();
    SqlGridModel &rows = *history->masterModel();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.text(1, u"ket"_qs), u"TUKAR POIN"_qs);
    // The time of day, whichever way the protocol stores it.
    EXPECT_EQ(rows.data(rows.index(0, 2), Qt::DisplayRole).toString(),
              Clock::now().time().toString(u"hh:mm:ss"_qs));
    EXPECT_EQ(history->Label6Keluar->text(), u"Total Keluar = Rp 300"_qs);
    EXPECT_EQ(history->cbCari->currentText(), u"Nama Member"_qs);
    history->ECari->setText(u"bud"_qs);
    // A name search for "bud" matches Budi's single row; BitBtn2 then brings back all three rows.
    history->ECariEnter();
    EXPECT_EQ(rows.rowCount(), 1);
    history->BitBtn2->click();
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_FALSE(history->BtnExport->isHidden());

    // The deposit history's export has its column titles right under the title.
    const QString path = workFolder() + u"/deposit.xlsx"_qs;
    // The file answer is primed before the export asks for a path.
    dialog().answerFile(path);
    history->BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    // Cells are keyed (row, column): the title is in row 0, the headings in row 1, the three rows
    // in rows 2 to 4, and nothing follows in row 5.
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Deposit"_qs);
    EXPECT_EQ(book.cells.value({1, 0}), u"ID"_qs);
    EXPECT_EQ(book.cells.value({1, 9}), u"Keterangan"_qs);
    EXPECT_EQ(book.cells.value({4, 3}), u"M02"_qs);
    EXPECT_FALSE(book.cells.contains({5, 0}));
}

// A row of the exchange history is deleted only with its right; the points stay.
TEST_P(LoyaltyWindows, DeletingAnExchangeNeedsTheRight)
{
    // Exchanging 3 of the 10 points leaves 7; deleting the history row later does not restore
    // them.
    exchangePoints(context(), u"M01"_qs, 3, 500, Clock::today());
    TFDataTukar history;
    history.show();
    ASSERT_EQ(history.masterModel()->rowCount(), 1);
    history.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak menghapus History Tukar Poin!"_qs);
    state().CanDeleteExchange = true;
    dialog().answerYes();
    history.BtnHapusClick();
    EXPECT_EQ(history.masterModel()->rowCount(), 0);
    EXPECT_EQ(points(), u"7"_qs);
}

// Runs every LoyaltyWindows test once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(LoyaltyWindows);

} // namespace
