/*
 * Drives the sales window TFPenjualan with keys, clicks and cell edits, against a store holding
 * one item, GULA, and one member, M01. The window's keys are window shortcuts, so SetUp shows and
 * activates it, and a test activates it again after a picker has taken the focus. Questions are
 * answered ahead of time through dialog(), and modal pickers are scripted with ModalScript in the
 * order they will open. Options are switched through state() before the action that reads them.
 * Cart cells are read by row and column constant and checked as the formatted text they show.
 */
#include "BusyMachine.h"
#include "MessagePanel.h"
#include "ModalScript.h"
#include "RibbonWiring.h"
#include "SaleLineText.h"
#include "SalesFixture.h"
#include "SalesRegistration.h"
#include "StationRegistry.h"
#include "udialogimport.h"
#include "ulistbarang.h"
#include "ulistmember.h"
#include "upenjualan.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class SaleWindow : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // GULA sells at 25,000 with 40 in stock; the stock cut and the price checks later on rest
        // on these figures.
        storeItem({u"GULA"_qs, 20000, 25000, 40});
        // The second price level, 24,000, is what F2 and the member's group Harga 2 give.
        db().execute(u"update tm_barang set namabrg='SUGAR 1KG',hargajual2=24000,satuan2='PCS' "
                     "where kodebrg='GULA'"_qs);
        // email 75,000 shows in Edit3 and the 12 points in Edit1; the group Harga 2 re-prices the
        // cart when the member is chosen.
        db().execute(u"insert into tmember(idmember,namamember,alamat,kategori,kelpoin,email,poin) "
                     "values('M01','Ani','Jl. Mawar 1','Harga 2',10000,75000,12)"_qs);
        // A credit sale of 100,000 with 40,000 paid, so 60,000 is owed and shows as the member's
        // receivable.
        db().execute(u"insert into tjual_m(nojual,idmember,tipebayar,sts,nilaijual,nilaibayar) "
                     "values(9,'M01','Tempo','',100000,40000)"_qs);
        window = std::make_unique<TFPenjualan>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(),
                                                BusyMachineMs)); // the keys are window shortcuts
    }
    void TearDown() override
    {
        // The window is destroyed while the fixture it was built on still stands.
        window.reset();
        SalesFixture::TearDown();
    }
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // The field is selected first so the typed text replaces what it held instead of being
        // added to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void typeAndEnter(QLineEdit *edit, const QString &text)
    {
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString cell(int row, int column) const { return window->SG1->item(row, column)->text(); }

    std::unique_ptr<TFPenjualan> window;
};

TEST_P(SaleWindow, FieldsHoldWhatTheyShowAndABigTotalNeverWidensTheWindow)
{
    // The width is taken before a long total is set, to show the total label cannot widen the
    // window.
    const int before = window->minimumSizeHint().width();
    window->LblTotal->setText(u"Rp 9,999,999"_qs);
    EXPECT_EQ(window->minimumSizeHint().width(), before);
    EXPECT_LE(before, 1366);
    struct Field {
        QWidget *edit;
        const char *widest;
    } fields[] = {{window->eKodebrg, "8991234567890"},
                  {window->eIDMember, "M001"},
                  {window->ETag, "161,000"},
                  {window->enawal, "9,999,999"}};
    // Each field must be wider than its widest expected text measured in its own font.
    for (const Field &f : fields)
        EXPECT_GT(f.edit->minimumWidth(),
                  f.edit->fontMetrics().horizontalAdvance(QString::fromLatin1(f.widest)))
            << f.edit->objectName().toStdString();
    EXPECT_FALSE(window->SG1->wordWrap());
    EXPECT_EQ(window->ealias->maxLength(), 200) << "the alias column's length";
}

TEST_P(SaleWindow, AScannedCodeBecomesAPricedRowWithTotalsAndPoleText)
{
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    EXPECT_LE(window->minimumSizeHint().height(), 700); // 1366x768 less the task bar
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs) << "the walk-in member";
    EXPECT_TRUE(window->eKodebrg->hasFocus());

    // The quantity is typed before the code and applies to the next scan.
    typeAndEnter(window->ejml, u"2"_qs);
    EXPECT_TRUE(window->eKodebrg->hasFocus()) << "Enter moves from the quantity to the code";
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    ASSERT_EQ(window->SG1->rowCount(), 1);
    EXPECT_EQ(cell(0, ColQuantity), u"2"_qs);
    EXPECT_EQ(cell(0, ColPrice), u"25,000"_qs);
    // 2 × 25,000 = 50,000 at the first price level.
    EXPECT_EQ(cell(0, ColTotal), u"50,000"_qs);
    EXPECT_EQ(cell(0, ColLevel), u"Harga 1"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Rp 50,000"_qs);
    // After a scan the quantity goes back to 1 and the code field is emptied for the next one.
    EXPECT_EQ(window->ejml->text(), u"1"_qs);
    EXPECT_TRUE(window->eKodebrg->text().isEmpty());
    EXPECT_EQ(state().LastPoleText(), u"2 SUGAR 1KG   50,000     Total Rp 50,000"_qs);

    type(window->EOngkir, u"15000"_qs);
    // Typed digits are shown with thousands separators.
    EXPECT_EQ(window->EOngkir->text(), u"15,000"_qs);
    type(window->Ediskon, u"5000"_qs);
    // 50,000 + 15,000 delivery - 5,000 discount = 60,000.
    EXPECT_EQ(window->ETNilai->text(), u"60,000"_qs);
    EXPECT_EQ(window->totals().amountDue, Money(60000));

    QTest::keyClick(window->eKodebrg, Qt::Key_F2);
    // F2 moves the row to the second price level, 24,000.
    EXPECT_EQ(cell(0, ColPrice), u"24,000"_qs);
    EXPECT_EQ(cell(0, ColLevel), u"Harga 2"_qs);
}

TEST_P(SaleWindow, QuantityKeysAndRefusals)
{
    // 10,000 is refused and the focus stays on the quantity; 9,999 is accepted.
    typeAndEnter(window->ejml, u"10000"_qs);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Jumlah terlalu banyak!"_qs});
    EXPECT_TRUE(window->ejml->hasFocus());
    typeAndEnter(window->ejml, u"9999"_qs);
    EXPECT_EQ(window->ejml->text(), u"9999"_qs);
    EXPECT_EQ(dialog().shown().size(), 1);

    type(window->ejml, u"1"_qs);
    // Down does not take the quantity below 1.
    QTest::keyClick(window->ejml, Qt::Key_Down);
    EXPECT_EQ(window->ejml->text(), u"1"_qs);
    window->ejml->clear();
    // Up on an empty field gives 2, so the empty field counts as 1.
    QTest::keyClick(window->ejml, Qt::Key_Up);
    EXPECT_EQ(window->ejml->text(), u"2"_qs);

    dialog().clear();
    QTest::keyClick(window->eKodebrg, Qt::Key_F3);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Daftar Barang masih kosong!"_qs});
    dialog().clear();
    typeAndEnter(window->eKodebrg, u"NONE"_qs);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Kode Barang : NONE tidak ditemukan!"_qs});
    EXPECT_TRUE(window->Memo1->isVisible());
    // Memo1 repeats the message beside the cart, and nothing is added.
    EXPECT_EQ(window->Memo1->toPlainText(), u"Kode Barang : NONE tidak ditemukan!"_qs);
    EXPECT_EQ(window->SG1->rowCount(), 0);
}

TEST_P(SaleWindow, AMemberBringsTheirPriceGroupReceivableAndPoints)
{
    // 12 points × 100 makes the 1,200 shown in enawal.
    state().OptPointValue = 100;
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    // The answer is queued before the member is typed, because choosing a member with rows in the
    // cart asks to re-price them.
    dialog().answerYes(); // re-price the cart to the member's group
    typeAndEnter(window->eIDMember, u"M01"_qs);
    EXPECT_EQ(window->ENamamember->text(), u"Ani"_qs);
    // 100,000 - 40,000 = 60,000 still owed on sale 9.
    EXPECT_EQ(window->ETag->text(), u"60,000"_qs) << "still owed on the credit sale";
    EXPECT_EQ(window->Edit3->text(), u"75,000"_qs);
    EXPECT_EQ(window->Edit1->text(), u"12"_qs);
    EXPECT_EQ(window->enawal->text(), u"1,200"_qs);
    EXPECT_EQ(cell(0, ColLevel), u"Harga 2"_qs);
    EXPECT_TRUE(window->eKodebrg->hasFocus());

    dialog().clear();
    typeAndEnter(window->eIDMember, u"X9"_qs);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: ID Member : X9 tidak ditemukan!"_qs});
    // An unknown ID leaves the member already loaded in place.
    EXPECT_EQ(window->ENamamember->text(), u"Ani"_qs) << "the previous member stays";
}

TEST_P(SaleWindow, PickersChooseTheMemberAndTheItems)
{
    state().OptMergeSameCode = true;
    state().OptSearchByNameOnMiss = true;
    ModalScript modals;
    // The scripts run in the order the pickers open: the member picker for F6, then the item
    // picker for F7, then the item picker for a missed code.
    modals.then(u"FListMember"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListMember *>(w);
        picker->MemberId = u"M01"_qs;
        picker->accept();
    });
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        // Two checked entries for the same code; with merging on they become one row of 2 + 3 = 5.
        picker->CheckedCodes = {u"GULA=2"_qs, u"GULA=3"_qs};
        picker->accept();
    });
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        // With search on a miss, the typed text that matched no code opens the item picker as its
        // search.
        EXPECT_EQ(picker->Edit1->text(), u"sugar"_qs) << "the missed code is the search";
        picker->ItemCode = u"GULA"_qs;
        picker->accept();
    });
    QTest::keyClick(window->eKodebrg, Qt::Key_F6);
    EXPECT_EQ(window->ENamamember->text(), u"Ani"_qs);
    // The picker took the activation, and F7 only works in the active window.
    window->activateWindow(); // back from the picker
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    QTest::keyClick(window->eKodebrg, Qt::Key_F7);
    ASSERT_EQ(window->SG1->rowCount(), 1) << "merged into one row";
    EXPECT_EQ(cell(0, ColQuantity), u"5"_qs);
    EXPECT_EQ(cell(0, ColLevel), u"Harga 2"_qs) << "at the member's level";
    typeAndEnter(window->eKodebrg, u"sugar"_qs);
    // Merging adds the picked 1 to the existing row, making 6.
    EXPECT_EQ(cell(0, ColQuantity), u"6"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().shown().join(u'|').toStdString();
}

// Enter in the name or the address searches the members with the typed text; the choice
// loads the member without re-pricing the cart.
TEST_P(SaleWindow, EnterInTheMemberNameOrAddressSearches)
{
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    QStringList searched;
    ModalScript modals;
    // One script for each of the two searches below.
    for (int i = 0; i < 2; ++i)
        modals.then(u"FListMember"_qs, [&searched](QWidget *w) {
            auto *picker = static_cast<TFListMember *>(w);
            // Each search records its name and address fields, to show which text it was given.
            searched << picker->Edit1->text() + u'|' + picker->Edit3->text();
            picker->MemberId = u"M01"_qs;
            picker->accept();
        });
    typeAndEnter(window->ENamamember, u"an"_qs);
    EXPECT_EQ(window->ENamamember->text(), u"Ani"_qs);
    EXPECT_EQ(window->ealamat->text(), u"Jl. Mawar 1"_qs);
    EXPECT_EQ(window->focusWidget(), window->eKodebrg);
    // The cart was at Harga 1, and choosing from the search keeps it there although M01 is in
    // Harga 2.
    EXPECT_EQ(cell(0, ColLevel), u"Harga 1"_qs) << "a search does not re-price";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    typeAndEnter(window->ealamat, u"mawar"_qs);
    // The name search gets only the name and the address search only the address.
    EXPECT_EQ(searched, (QStringList{u"an|"_qs, u"|mawar"_qs}));
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().shown().join(u'|').toStdString();
}

// The order memo prints the member's stored address, not a search left in the field.
TEST_P(SaleWindow, TheOrderMemoPrintsTheMembersAddress)
{
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    ModalScript modals;
    // Rejecting the picker leaves "melati" in the address field.
    modals.then(u"FListMember"_qs, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    typeAndEnter(window->ealamat, u"melati"_qs);
    ASSERT_EQ(window->ealamat->text(), u"melati"_qs);
    window->BitBtn7Click();
    std::unique_ptr<TFDialogImport> memo;
    // The memo opens as a top-level window; taking it into the pointer deletes it at the end of
    // the test.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<TFDialogImport *>(top))
            memo.reset(found);
    }
    ASSERT_TRUE(memo);
    const QString text = memo->Memo1->toPlainText();
    EXPECT_TRUE(text.contains(u"Alamat : Jl. Mawar 1"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"melati"_qs)) << text.toStdString();
}

// The messaging panel starts collapsed beside the cart; the hidden "wa" box opens it at
// 300 pixels and closes it again.
TEST_P(SaleWindow, TheMessagingPanelStartsCollapsed)
{
    // Pending events are processed so the layout has set the widths before they are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Panel4->width(), 0);
    // The box is hidden but still toggled from code.
    EXPECT_FALSE(window->CheckBox2->isVisible());
    const int cart = window->SG1->width();
    window->CheckBox2->setChecked(true);
    EXPECT_EQ(window->Panel4->width(), 300);
    EXPECT_LT(window->SG1->width(), cart);
    window->CheckBox2->setChecked(false);
    EXPECT_EQ(window->Panel4->width(), 0);
    EXPECT_EQ(window->SG1->width(), cart);
}

TEST_P(SaleWindow, AnEditedQuantityIsCutToTheStock)
{
    state().OptForbidSaleWithoutStock = true;
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    window->SG1->item(0, ColQuantity)->setText(u"30"_qs);
    // Events are processed before the cell is read, so the window has handled the edit.
    QCoreApplication::processEvents();
    // 30 × 25,000 = 750,000, within the 40 in stock.
    EXPECT_EQ(cell(0, ColTotal), u"750,000"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty());

    window->SG1->item(0, ColQuantity)->setText(u"50"_qs);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Stok Tidak mencukupi!"_qs});
    // 50 is cut to the 40 in stock, and 40 × 25,000 = 1,000,000.
    EXPECT_EQ(cell(0, ColQuantity), u"40"_qs);
    EXPECT_EQ(cell(0, ColTotal), u"1,000,000"_qs);
}

TEST_P(SaleWindow, OnlyTheCellsTheOptionsAllowCanBeEditedAndTGTakesGOrT)
{
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    const auto editable = [this](int column) {
        return window->SG1->item(0, column)->flags().testFlag(Qt::ItemIsEditable);
    };
    for (int column : {int(ColQuantity), int(ColNote), int(ColSource)})
        EXPECT_TRUE(editable(column)) << column;
    for (int column : {int(ColPrice), int(ColDiscount), int(ColDiscountPercent), int(ColTotal)})
        EXPECT_FALSE(editable(column)) << column;
    state().OptEditSellingPrice = true;
    state().OptDiscountEnabled = true;
    // The options take effect on the cells once the totals are recalculated.
    window->RecalcTotals();
    for (int column : {int(ColPrice), int(ColDiscount), int(ColDiscountPercent)})
        EXPECT_TRUE(editable(column)) << column;

    // A lower-case g becomes G, and anything other than G becomes T.
    for (const auto &[typed, shown] : {std::pair{"g", "G"}, {"x", "T"}, {"G", "G"}}) {
        window->SG1->item(0, ColSource)->setText(QString::fromLatin1(typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(cell(0, ColSource), QString::fromLatin1(shown)) << typed;
    }
    window->SG1->item(0, ColDiscountPercent)->setText(u"10"_qs);
    QCoreApplication::processEvents();
    // 10% off 25,000 leaves 22,500.
    EXPECT_EQ(cell(0, ColTotal), u"22,500"_qs);
}

TEST_P(SaleWindow, ScannedSerialNumbersAreListedAndDeletedOnlyOnYes)
{
    // Both serials belong to GULA, so scanning either adds GULA.
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','GULA',1),"
                 "('SN2','GULA',1)"_qs);
    typeAndEnter(window->eKodebrg, u"SN1"_qs);
    typeAndEnter(window->eKodebrg, u"SN2"_qs);
    EXPECT_FALSE(window->lsn->isVisible());
    // The first click shows the serial list and the button turns to "<".
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    ASSERT_TRUE(window->lsn->isVisible());
    EXPECT_EQ(window->Button2->text(), u"<"_qs);
    ASSERT_EQ(window->lsn->count(), 2);

    window->lsn->setFocus();
    window->lsn->setCurrentRow(0);
    // No keeps the serial; only the Yes after it removes it.
    dialog().answerNo();
    QTest::keyClick(window->lsn, Qt::Key_Delete);
    EXPECT_EQ(window->lsn->count(), 2);
    dialog().answerYes();
    QTest::keyClick(window->lsn, Qt::Key_Delete);
    // The cart keeps serials as "serial=code".
    EXPECT_EQ(window->cart().serials(), QStringList{u"SN2=GULA"_qs});
    EXPECT_EQ(dialog().shown().last(), u"confirm: Yakin hapus List Barcode : SN1?"_qs);
    // Removing a serial leaves the two rows it added in the cart.
    EXPECT_EQ(window->SG1->rowCount(), 2) << "the rows stay";
}

TEST_P(SaleWindow, EndClosesAndAskFirstWhenTheCartHasRows)
{
    typeAndEnter(window->eKodebrg, u"GULA"_qs);
    dialog().answerNo();
    QTest::keyClick(window->eKodebrg, Qt::Key_End);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialog().shown().last(), u"confirm: Yakin Keluar ?"_qs);
    dialog().answerYes();
    QTest::keyClick(window->eKodebrg, Qt::Key_End);
    EXPECT_FALSE(window->isVisible());

    // A second window with nothing in its cart.
    TFPenjualan empty;
    empty.show();
    dialog().clear();
    EXPECT_TRUE(empty.close()) << "an empty cart closes without a question";
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(SaleWindow, TheRibbonOpensANewSalesWindowPerPress)
{
    registerSalesWindows(stationRegistry());
    const WiredButton &wired = ribbonWiring().at(u"Btnpenjualan"_qs);
    // An entry window: each call to create builds a new one.
    EXPECT_EQ(wired.way, OpenWay::Entry);
    std::unique_ptr<QWidget> opened(wired.create());
    EXPECT_TRUE(qobject_cast<TFPenjualan *>(opened.get()));
    // Only the first 19 characters are compared, so the title may go on after them.
    EXPECT_EQ(opened->windowTitle().left(19), u"Transaksi Penjualan"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleWindow);

} // namespace
