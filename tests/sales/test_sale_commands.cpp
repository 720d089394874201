/*
 * Tests the sales window's commands, each one driven through the window's own methods, key presses
 * and mouse clicks. Covered are the member's credit list, deleting a row with F12, reset, the
 * member point and gift commands under their rights, storing the spend per point, the payment
 * type, notes, clipboard texts and the order memo. Each test gets a window built after the fixture
 * seeds two items, three serials and one member. Confirmations are answered ahead of time through
 * dialog(), and results are read back from the grid, the labels, the database and the statement
 * queue.
 */
#include "BusyMachine.h"
#include "ModalScript.h"
#include "OrderMemo.h"
#include "ReadBack.h"
#include "SaleLineText.h"
#include "SalePricing.h"
#include "SalesFixture.h"
#include "ShownWindows.h"
#include "ucatatan.h"
#include "ulistpenjualan.h"
#include "upenjualan.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture that seeds the data and opens a fresh sales window before each test, then destroys it
// again.
class SaleCommands : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // The base setup may skip the test or fail fatally; seeding and opening the window then
        // have no point.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The memo test shows GULA at 25,000 a unit, and after its row is deleted the total of
        // 2,500 is SBN's single unit.
        storeItem({u"GULA"_qs, 20000, 25000, 40});
        storeItem({u"SBN"_qs, 2000, 2500, 10});
        // SN1 and SN2 belong to GULA and SN3 to SBN, so scanning all three with merging on gives
        // two rows.
        db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','GULA',1),"
                     "('SN2','GULA',1),('SN3','SBN',1)"_qs);
        // Member M01 starts with 10 points, a spend per point of 10000, 50000 in the email column
        // and no gift flag.
        db().execute(u"insert into tmember(idmember,namamember,kelpoin,email,poin,hadiah,kota) "
                     "values('M01','Ani',10000,50000,10,0,'Bandung')"_qs);
        // Each point is worth 500, so exchanging M01's 10 points adds 5,000 and turns 50,000 into
        // 55,000.
        state().OptPointValue = 500;
        window = std::make_unique<TFPenjualan>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitForWindowActive(window.get(), BusyMachineMs)); // F12 is a window shortcut
    }
    void TearDown() override
    {
        // The window is destroyed before the fixture's own teardown runs.
        window.reset();
        SalesFixture::TearDown();
    }
    void scanInto(const QString &code)
    {
        // Typing the code and calling AddItemByCode stands for a scan into the code box.
        window->eKodebrg->setText(code);
        window->AddItemByCode();
    }
    void chooseMember(const QString &id)
    {
        window->eIDMember->setText(id);
        // An ASSERT in a helper returns only from the helper, so the calling test still goes on
        // after a failed load.
        ASSERT_TRUE(window->LoadMember());
    }
    QString memberFigures()
    {
        // Returns the first row as "poin|email|hadiah", for example "10|50000|0" straight after
        // seeding.
        return figures(db(), u"select poin,email,hadiah from tmember where idmember='M01'"_qs)[0];
    }

    std::unique_ptr<TFPenjualan> window;
};

// "Lihat" lists the member's open credit sales; closing the list reloads the member and
// the next scan goes to the code box.
TEST_P(SaleCommands, LihatOpensTheMembersOpenCreditSales)
{
    chooseMember(u"M01"_qs);
    // Focus is put on the button first, so the focus check below shows a real move back to the
    // code box.
    window->BitBtn2->setFocus();
    window->BitBtn2->click();
    TFListPenjualan *list = shownWindow<TFListPenjualan>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->MemberId, u"M01"_qs);
    EXPECT_EQ(list->Label15->text(), u"Ani"_qs);
    // Changed while the list is open, so the 70,000 read after closing can only come from
    // reloading the member.
    db().execute(u"update tmember set email=70000 where idmember='M01'"_qs);
    list->close();
    EXPECT_EQ(window->Edit3->text(), u"70,000"_qs);
    EXPECT_EQ(window->focusWidget(), window->eKodebrg);
    // focusWidget is the widget the window will focus; the wait covers the moment the window is
    // active again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->eKodebrg->hasFocus(); }, BusyMachineMs));
}

// F12 deletes the current row on Yes, and the serial numbers of its item with it.
TEST_P(SaleCommands, F12DeletesTheRowWithItsSerials)
{
    // With merging on, SN1 and SN2 share the GULA row while SN3 makes an SBN row.
    state().OptMergeSameCode = true;
    for (const char *code : {"SN1", "SN3", "SN2"})
        scanInto(QString::fromLatin1(code));
    ASSERT_EQ(window->SG1->rowCount(), 2);
    // Row 0 is GULA, the first code scanned, so it is the row the confirm names.
    window->SG1->setCurrentCell(0, ColQuantity);
    window->eKodebrg->setFocus();
    // No must leave both rows in place; Yes follows to do the deletion.
    dialog().answerNo();
    QTest::keyClick(window->eKodebrg, Qt::Key_F12);
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Barang : Barang GULA?"_qs);
    EXPECT_EQ(window->SG1->rowCount(), 2);
    dialog().answerYes();
    QTest::keyClick(window->eKodebrg, Qt::Key_F12);
    EXPECT_EQ(window->SG1->rowCount(), 1);
    EXPECT_EQ(window->SG1->item(0, ColCode)->text(), u"SBN"_qs);
    // GULA's serials SN1 and SN2 leave with its row, and only SN3 stays.
    EXPECT_EQ(window->cart().serials(), QStringList{u"SN3=SBN"_qs});
    EXPECT_EQ(window->lsn->count(), 1);
    EXPECT_EQ(window->ETJual->text(), u"2,500"_qs);
}

// "thapus" = "1" on this PC disables the delete button and with it F12.
TEST_P(SaleCommands, NoDeletingWhereThePcSaysSo)
{
    EXPECT_TRUE(window->btnHapus->isEnabled());
    // The option counts when the window is built, so a new window replaces the old one.
    state().OptShowDeleteButton = false;
    window = std::make_unique<TFPenjualan>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    EXPECT_FALSE(window->btnHapus->isEnabled());
    scanInto(u"SBN"_qs);
    window->eKodebrg->setFocus();
    QTest::keyClick(window->eKodebrg, Qt::Key_F12);
    EXPECT_EQ(window->SG1->rowCount(), 1);
    // With F12 disabled no confirm may appear; on failure the last message is printed.
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// Reset empties the cart for the walk-in member on Yes; the parked sale taken up stays, and
// so do the dates and payment type the cashier set.
TEST_P(SaleCommands, ResetEmptiesTheCartOnYes)
{
    chooseMember(u"M01"_qs);
    scanInto(u"GULA"_qs);
    // A payment type and due date are set first so the test can check that reset keeps them.
    window->cbTipeBayar->setCurrentIndex(1);
    window->TglTempo->setDate(QDate(2026, 4, 1));
    dialog().answerNo();
    window->bResetClick();
    EXPECT_EQ(window->SG1->rowCount(), 1);
    dialog().answerYes();
    window->bResetClick();
    EXPECT_EQ(dialog().last(), u"confirm: Simpan Reset Transaksi / Hapus Semua)?"_qs);
    EXPECT_EQ(window->SG1->rowCount(), 0);
    // After reset the member box holds "1", the walk-in member.
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Rp 0"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentIndex(), 1);
    EXPECT_EQ(window->TglTempo->date(), QDate(2026, 4, 1));
}

// Points reset, points into the deposit and the gift flag act only with their rights; the
// gift flag set by loading a member writes nothing.
TEST_P(SaleCommands, MemberCommandsNeedTheirRights)
{
    // Loading a member with the flag set ticks the box; loading again with it cleared checks that
    // the load wrote nothing.
    db().execute(u"update tmember set hadiah=1 where idmember='M01'"_qs);
    chooseMember(u"M01"_qs);
    EXPECT_TRUE(window->CheckBox1->isChecked());
    db().execute(u"update tmember set hadiah=0 where idmember='M01'"_qs);
    chooseMember(u"M01"_qs);
    EXPECT_EQ(memberFigures(), u"10|50000|0"_qs);

    // With no rights, each of the three commands only shows its message and the figures stay as
    // seeded.
    window->Button1Click();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak menukar poin member!"_qs);
    window->BitBtn3Click();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mereset poin member!"_qs);
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mengubah tanda Hadiah member!"_qs);
    // The click that was refused leaves the box unticked.
    EXPECT_FALSE(window->CheckBox1->isChecked());
    EXPECT_EQ(memberFigures(), u"10|50000|0"_qs);

    state().CanExchangePoints = true;
    state().CanSetGift = true;
    dialog().answerYes();
    // 10 points × 500 = 5,000 goes into the 50,000, which gives 55,000 with the points at 0.
    window->Button1Click();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Tukar poin dg saldo Member: M01?"_qs);
    EXPECT_EQ(memberFigures(), u"0|55000|0"_qs);
    EXPECT_EQ(window->Edit3->text(), u"55,000"_qs);
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    EXPECT_EQ(memberFigures(), u"0|55000|1"_qs);

    // Four points are set in the database, so the reset has something to clear while 55,000 stays.
    db().execute(u"update tmember set poin=4 where idmember='M01'"_qs);
    state().CanResetPoints = true;
    dialog().answerYes();
    window->BitBtn3Click();
    EXPECT_EQ(memberFigures(), u"0|55000|1"_qs);
    EXPECT_EQ(window->Edit1->text(), u"0"_qs);
}

// "Kel. Poin" counts for the cart as typed; it becomes the member's only on Enter and Yes,
// with its central copy.
TEST_P(SaleCommands, TheSpendPerPointIsStoredOnlyOnPurpose)
{
    state().OptPointCondition = 2; // points without a promo row
    chooseMember(u"M01"_qs);
    window->Edit2->setFocus();
    window->Edit2->selectAll();
    QTest::keyClicks(window->Edit2, u"5000"_qs);
    scanInto(u"GULA"_qs);
    // At 5000 a point, the single GULA at 25,000 earns 5.
    EXPECT_EQ(window->EPoin->text(), u"5"_qs) << "25,000 at one point per 5,000";
    // No on Enter leaves the stored 10000; Yes stores 5000.
    dialog().answerNo();
    QTest::keyClick(window->Edit2, Qt::Key_Return);
    EXPECT_EQ(dialog().last(), u"confirm: Simpan Kelipatan Poin Member : M01 ?"_qs);
    EXPECT_EQ(figures(db(), u"select kelpoin from tmember where idmember='M01'"_qs),
              QStringList{u"10000"_qs});
    dialog().answerYes();
    QTest::keyClick(window->Edit2, Qt::Key_Return);
    EXPECT_EQ(figures(db(), u"select kelpoin from tmember where idmember='M01'"_qs),
              QStringList{u"5000"_qs});
    // The same change is queued for the central copy, with the member id as 'B1-M01'.
    EXPECT_EQ(queuedStatements(),
              QStringList{u"update tmember set kelpoin='5000' where idmember='B1-M01'"_qs});
}

// The payment type follows what is paid: unpaid cannot be "Lunas".
TEST_P(SaleCommands, ThePaymentTypeFollowsWhatIsPaid)
{
    scanInto(u"GULA"_qs);
    // Nothing has been paid on a 25,000 cart, so the first type is refused and the box moves to
    // "Tempo".
    window->cbTipeBayar->setCurrentIndex(0);
    window->cbTipeBayarSelect();
    EXPECT_EQ(dialog().last(), u"info: Nilai Bayar kurang dari Total Nilai (Belum Lunas)!"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);
}

// Notes need a member id; with one the member's notes window opens.
TEST_P(SaleCommands, NotesOpenForTheMember)
{
    // With no member id, notes only shows a message.
    window->eIDMember->clear();
    window->Button6Click();
    EXPECT_EQ(dialog().last(), u"info: ID Member belum dipilih!"_qs);
    chooseMember(u"M01"_qs);
    // The notes window opens modally; the script checks it got M01 and closes it so Button6Click
    // returns.
    ModalScript modals;
    modals.then(u"FCatatan"_qs, [](QWidget *w) {
        EXPECT_EQ(static_cast<TFCatatan *>(w)->lid->text(), u"M01"_qs);
        closeWindow(w);
    });
    window->Button6Click();
    // Without the right, the invoice design command only shows a message.
    window->BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mengubah desain faktur!"_qs);
}

// The clipboard texts come from the working folder's files, lines ended by CR LF; a
// missing file leaves the clipboard alone.
TEST_P(SaleCommands, ClipboardTextsComeFromTheWorkingFolder)
{
    QGuiApplication::clipboard()->setText(u"lama"_qs);
    // katalog.txt does not exist yet, so the clipboard keeps "lama".
    window->ClipboardText(u"katalog.txt"_qs);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"lama"_qs);
    QFile file(workFolder() + u"/katalog.txt"_qs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file uses bare LF endings, and the clipboard text below shows them turned into CR LF.
    file.write("Gula 1kg\nSabun\n");
    file.close();
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Gula 1kg\r\nSabun\r\n"_qs);
}

// The memo lists the rows and totals; the shipping lines come only with a charge.
TEST_P(SaleCommands, TheOrderMemoShowsShippingOnlyWhenCharged)
{
    OrderMemo memo;
    memo.company = u"Toko Maju"_qs;
    // A width of 10 gives the ten-dash separator lines.
    memo.width = 10;
    memo.saleDate = u"10/03/26"_qs;
    memo.memberId = u"M01"_qs;
    memo.memberName = u"Ani"_qs;
    memo.city = u"Bandung"_qs;
    SaleLine line = newSaleLine(*readItem(db(), u"GULA"_qs), 2, u"Harga 1"_qs, Money(), true, u'T');
    // computeRow fills the row's figures, giving "2 x 25,000 = 50,000" in the memo.
    computeRow(line);
    memo.lines = {line};
    memo.saleValue = u"50,000"_qs;
    memo.footer = {u"Terima kasih"_qs};
    const QStringList plain = orderMemoLines(memo);
    EXPECT_EQ(plain.mid(3, 7),
              (QStringList{u"----------"_qs, u"Tanggal : 10/03/26"_qs, u"Pelanggan : M01/Ani"_qs,
                           u"Alamat : "_qs, u" Bandung"_qs, u"Telp : "_qs, u"----------"_qs}));
    EXPECT_EQ(plain.mid(10, 4), (QStringList{u"Barang GULA"_qs, u"2 x 25,000 = 50,000"_qs,
                                             u"----------"_qs, u"Total : Rp 50,000"_qs}));
    EXPECT_TRUE(plain.filter(u"Ongkir"_qs).isEmpty());
    // Without shipping the memo has 20 lines.
    EXPECT_EQ(plain.size(), 20);
    memo.shipping = 9000;
    memo.shippingText = u"9,000"_qs;
    memo.courier = u"JNE"_qs;
    // With a charge, the Ongkir and Expedisi lines come straight after the total at index 13.
    EXPECT_EQ(orderMemoLines(memo).mid(14, 2),
              (QStringList{u"Ongkir : Rp9,000"_qs, u"Expedisi : JNE"_qs}));
}

// Runs every test once for each protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleCommands);

} // namespace
