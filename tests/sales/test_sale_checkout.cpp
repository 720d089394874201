#include "SaveFixture.h"

#include "BusyMachine.h"
#include "Clock.h"
#include "DateText.h"
#include "IniFile.h"
#include "ModalScript.h"
#include "SaleLineText.h"
#include "SalePricing.h"
#include "ubayar.h"
#include "ulistpending.h"
#include "upenjualan.h"
#include "utotal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

TEST(PaymentDraft, LinesTotalsAndRefusals)
{
    PaymentDraft d;
    d.saleTotal = 10000;
    d.depositBalance = 3000;
    d.donation = 500;
    EXPECT_EQ(d.add(u"SALDO"_qs, u"3,001"_qs), PaymentDraft::Added::AboveDeposit);
    EXPECT_EQ(d.add(u"SALDO"_qs, u"3,000"_qs), PaymentDraft::Added::Yes);
    EXPECT_EQ(d.add(u"SALDO"_qs, u"1"_qs), PaymentDraft::Added::Duplicate);
    EXPECT_EQ(d.add(u"TUNAI"_qs, u""_qs), PaymentDraft::Added::NoAmount);
    EXPECT_EQ(d.add(u"TUNAI"_qs, u"5,000"_qs), PaymentDraft::Added::Yes);
    EXPECT_EQ(d.paidTotal(), Money(8000));
    EXPECT_EQ(d.remainder(), Money(-2500));
    EXPECT_TRUE(d.onCredit());
    EXPECT_EQ(d.question(), u"Nilai Bayar kurang dari Total Nilai (Tipe Bayar = Tempo), Anda Yakin "
                            "sudah benar dan simpan?"_qs);
    EXPECT_EQ(d.refusal(false, {}, true), u"Pembayaran Harus Lunas!!!"_qs);
    EXPECT_EQ(d.refusal(false, {}, false), std::nullopt);

    EXPECT_EQ(d.add(u"QRIS"_qs, u"3,000"_qs), PaymentDraft::Added::Yes);
    EXPECT_EQ(d.remainder(), Money(500));
    EXPECT_EQ(d.question(), u"Yakin Simpan Penjualan?"_qs);
    EXPECT_EQ(d.refusal(true, 600, false), u"Sisa Kembalian hanya Rp 500"_qs);
    EXPECT_EQ(d.refusal(true, 500, false), std::nullopt);

    // Without lines nothing is paid: no stale total of a removed line.
    for (int i = 0; i < 3; ++i)
        d.remove(0);
    EXPECT_EQ(d.paidTotal(), Money());
    EXPECT_EQ(d.remainder(), Money(-10500));
}

class Checkout : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state().UserName = u"ADMIN"_qs;
        state().UserLevel = u"1"_qs;
        state().WorkFolder = workFolder();
        state().PrinterKind = u"Thermal"_qs;
        window = std::make_unique<TFPenjualan>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    }
    void TearDown() override
    {
        window.reset();
        SaveFixture::TearDown();
    }
    void typeAndEnter(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // F9 once the window is active again after a modal window.
    void pressF9()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
        QTest::keyClick(window->eKodebrg, Qt::Key_F9);
    }
    // F9 with the payment step, Yes to the save, No to the printed receipt, the total closed.
    void checkOut(const ModalScript::Step &payment)
    {
        ModalScript script;
        script.then(u"FBayar"_qs, payment).then(u"FTotal"_qs, closeWindow);
        dialog().answerYes();
        dialog().answerNo();
        pressF9();
    }
    // Confirms the payment as the dialog shows it.
    static void confirmShown(QWidget *w)
    {
        auto *dialog = static_cast<TFBayar *>(w);
        dialog->CheckBox2->setChecked(false);
        dialog->BitBtn2Click();
    }
    static ModalScript::Step pay(const QString &amount)
    {
        return [amount](QWidget *w) {
            auto *dialog = static_cast<TFBayar *>(w);
            dialog->CheckBox2->setChecked(false);
            dialog->Edit4->setText(amount);
            dialog->BitBtn1Click();
            dialog->BitBtn2Click();
        };
    }

    std::unique_ptr<TFPenjualan> window;
};

TEST_P(Checkout, F9PaysSavesAndResetsTheWindowAtOnce)
{
    IniFile(IniFile::pathIn(workFolder())).setValue(u"trx"_qs, u"wa"_qs, u"y"_qs);
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->ejml, u"2"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    ASSERT_EQ(window->totals().amountDue, Money(5000));
    QString remainder;
    ModalScript script;
    script.then(u"FBayar"_qs, pay(u"10,000"_qs)).then(u"FTotal"_qs, [&](QWidget *w) {
        remainder = static_cast<TFTotal *>(w)->lblSisa->text();
        closeWindow(w);
    });
    dialog().answerYes(); // save
    dialog().answerNo();  // no printed receipt, the WA message only
    pressF9();

    EXPECT_EQ(dialog().shown(), (QStringList{u"confirm: Yakin Simpan Penjualan?"_qs,
                                             u"confirm: Cetak Nota Penjualan ?"_qs}));
    EXPECT_EQ(remainder, u"Rp 5,000"_qs);
    EXPECT_EQ(figures(db(), u"select ket,nilai from tjualbayar order by id"_qs),
              (QStringList{u"TUNAI|10000"_qs, u"SISA/KEMBALIAN|-5000"_qs}));
    EXPECT_EQ(money(u"select stokakhir from tm_barang where kodebrg='SBN'"_qs), Money(8));
    EXPECT_EQ(column(db(), u"select tujuan from toutbox"_qs), QStringList{u"081234567890"_qs});
    EXPECT_TRUE(state().OutboxChanged) << "an open outbox browser refreshes";
    // The sale's day in the system's short date, the time of the print in its long time
    // without the zone.
    EXPECT_TRUE(column(db(), u"select isi from toutbox"_qs)
                    .value(0)
                    .contains(u"<>Nomor      : 1/ADMIN<>Tanggal    : "_qs
                              + QLocale().toString(Clock::today(), QLocale::ShortFormat) + u' '
                              + longTimeText(Clock::now().time())
                              + u"<>"_qs));
    // The window is ready for the next customer; the sale's number waits for a reprint.
    EXPECT_EQ(window->SG1->rowCount(), 0);
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Rp 0"_qs);
    EXPECT_EQ(window->SpinEdit1->value(), 1);
    EXPECT_EQ(state().LastPoleText(), u"********************    TERIMA KASIH    "_qs);
    EXPECT_TRUE(state().SalesChanged);

    dialog().clear();
    pressF9();
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Daftar Barang yang dibeli masih kosong!"_qs});
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money(1));
}

TEST_P(Checkout, ACancelledPaymentOrARefusedSaveKeepsTheCart)
{
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    {
        ModalScript script;
        script.then(u"FBayar"_qs, [](QWidget *w) {
            static_cast<TFBayar *>(w)->Edit4->setText(u"2,500"_qs);
            static_cast<TFBayar *>(w)->BitBtn1Click();
            closeWindow(w);
        });
        pressF9();
    }
    EXPECT_EQ(window->SG1->rowCount(), 1);
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money());

    // The deposit went down at another desk meanwhile: the save refuses and the cart stays.
    db().execute(u"update tmember set email=1000 where idmember='M01'"_qs);
    {
        ModalScript script;
        script.then(u"FBayar"_qs, [](QWidget *w) {
            auto *pay = static_cast<TFBayar *>(w);
            pay->Draft.depositBalance = 50000; // as loaded before the change
            pay->CheckBox2->setChecked(false);
            pay->cbvia->setCurrentText(u"SALDO"_qs);
            pay->Edit4->setText(u"2,500"_qs);
            pay->BitBtn1Click();
            pay->BitBtn2Click();
        });
        dialog().answerYes();
        pressF9();
    }
    EXPECT_EQ(dialog().last(), u"info: Saldo Tersedia hanya Rp 1,000"_qs);
    EXPECT_EQ(window->SG1->rowCount(), 1);
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money());
}

// A save the database fails says so every time, in the sales window, and keeps the cart.
TEST_P(Checkout, AFailedSaveSaysSoEachTimeAndKeepsTheCart)
{
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    db().execDirect(u"drop table tjualbayar"_qs);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ModalScript script;
        script.then(u"FBayar"_qs, pay(u"2,500"_qs));
        dialog().answerYes();
        pressF9();
        EXPECT_TRUE(dialog().last().startsWith(u"error: Penjualan belum tersimpan: "_qs))
            << dialog().last().toStdString();
        EXPECT_EQ(window->SG1->rowCount(), 1);
    }
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money());
    EXPECT_EQ(money(u"select stokakhir from tm_barang where kodebrg='SBN'"_qs), Money(10));
}

TEST_P(Checkout, PaymentMethodsAreChangedWithTheOptionsRight)
{
    TFBayar pay;
    pay.show();
    EXPECT_EQ(pay.cbvia->count(), 2) << "TUNAI and SALDO without a stored list";
    state().UserLevel = u"3"_qs;
    pay.Button2Click();
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mengubah Metode Bayar!"_qs);

    state().UserLevel = u"1"_qs;
    dialog().answerInput(u"qris"_qs);
    pay.Button2Click();
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='metode'"_qs),
              QStringList{u"TUNAI,SALDO,QRIS"_qs});
    pay.cbvia->setCurrentIndex(1);
    pay.Button3Click();
    EXPECT_EQ(pay.cbvia->count(), 3) << "SALDO stays";
    pay.cbvia->setCurrentText(u"QRIS"_qs);
    pay.Button3Click();
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='metode'"_qs),
              QStringList{u"TUNAI,SALDO"_qs});

    // Removing the last line leaves nothing paid.
    pay.setAmounts(5000, 0, 0);
    pay.Edit4->setText(u"6,000"_qs);
    pay.BitBtn1Click();
    EXPECT_EQ(pay.panel2->text(), u"6,000"_qs);
    pay.StringGrid1->setCurrentCell(0, 0);
    pay.BitBtn3Click();
    EXPECT_EQ(pay.panel2->text(), u"0"_qs);
    EXPECT_EQ(pay.lblSisa->text(), u"Rp -5,000"_qs);
}

// With "Enter Langsung Simpan" one Enter after the amount adds the line and asks to save.
TEST_P(Checkout, EnterInTheAmountAddsTheLineAndConfirms)
{
    state().EnterSaves = true;
    TFBayar pay;
    pay.setAmounts(5000, 0, 0);
    pay.show();
    pay.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pay, BusyMachineMs));
    EXPECT_LE(pay.minimumSizeHint().height(), 700);
    EXPECT_TRUE(pay.Edit4->hasFocus());
    EXPECT_TRUE(pay.CheckBox2->isChecked());
    dialog().answerYes();
    QTest::keyClicks(pay.Edit4, u"5000"_qs);
    EXPECT_EQ(pay.Edit4->text(), u"5,000"_qs);
    QTest::keyClick(pay.Edit4, Qt::Key_Return);
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Penjualan?"_qs});
    EXPECT_TRUE(pay.Confirmed);
    EXPECT_EQ(pay.payment().paidTotal(), Money(5000));
}

// A sale loaded for an edit is saved as "Editan" over its reversal; the window then leaves
// edit mode, so the next cart is a sale of its own.
TEST_P(Checkout, AnEditIsSavedOnceAndTheNextCartIsANewSale)
{
    save(sale({line(u"SBN"_qs, 4)}, {{u"SALDO"_qs, 10000}}));
    ASSERT_TRUE(window->openForEdit(1));
    ASSERT_EQ(window->SG1->rowCount(), 1);
    typeAndEnter(window->ejml, u"2"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    ASSERT_EQ(window->totals().amountDue, Money(15000));
    QString deposit;
    {
        ModalScript script;
        script
            .then(u"FBayar"_qs,
                  [&](QWidget *w) {
                      deposit = static_cast<TFBayar *>(w)->Lblsaldo->text();
                      pay(u"5,000"_qs)(w); // the stored SALDO line stands
                  })
            .then(u"FTotal"_qs, closeWindow);
        dialog().answerYes();
        dialog().answerNo();
        pressF9();
    }
    EXPECT_EQ(deposit, u": Rp 50,000"_qs) << "the replaced sale's deposit counts";
    EXPECT_EQ(
        figures(db(), u"select nojual,noasal,sts,nilaijual from tjual_m order by nojual"_qs),
        (QStringList{u"1|1|Diedit|10000"_qs, u"2|1|Diedit|-10000"_qs, u"3|1|Editan|15000"_qs}));
    EXPECT_EQ(figures(db(), u"select ket,nilai from tjualbayar where nojual=3 order by id"_qs),
              (QStringList{u"SALDO|10000"_qs, u"TUNAI|5000"_qs}));
    EXPECT_EQ(money(u"select email from tmember where idmember='M01'"_qs), Money(40000));
    EXPECT_EQ(window->editedSale(), 0);
    EXPECT_FALSE(window->GNojual->isVisible());

    ModalScript next;
    next.then(u"FBayar"_qs, pay(u"2,500"_qs)).then(u"FTotal"_qs, closeWindow);
    typeAndEnter(window->ejml, u"1"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    dialog().answerYes();
    dialog().answerNo();
    pressF9();
    EXPECT_EQ(figures(db(), u"select noasal,sts from tjual_m where nojual=4"_qs),
              QStringList{u"4|Asli"_qs});
    EXPECT_EQ(money(u"select stokakhir from tm_barang where kodebrg='SBN'"_qs), Money(3));
}

// The serial sold goes with its sale: the next cart neither repeats it nor is refused for it.
TEST_P(Checkout, ASoldSerialLeavesTheWindowWithItsSale)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','SBN',3)"_qs);
    typeAndEnter(window->eKodebrg, u"SN1"_qs);
    ASSERT_EQ(window->cart().serials(), QStringList{u"SN1=SBN"_qs});
    {
        ModalScript script;
        script.then(u"FBayar"_qs, pay(u"2,500"_qs)).then(u"FTotal"_qs, closeWindow);
        dialog().answerYes();
        dialog().answerNo();
        pressF9();
    }
    EXPECT_EQ(money(u"select nojual from tbarcode"_qs), Money(1));
    EXPECT_TRUE(window->cart().serials().isEmpty());
    EXPECT_EQ(window->lsn->count(), 0);

    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    {
        ModalScript script;
        script.then(u"FBayar"_qs, pay(u"2,500"_qs)).then(u"FTotal"_qs, closeWindow);
        dialog().clear();
        dialog().answerYes();
        dialog().answerNo();
        pressF9();
    }
    EXPECT_EQ(dialog().shown(), (QStringList{u"confirm: Yakin Simpan Penjualan?"_qs,
                                             u"confirm: Cetak Nota Penjualan ?"_qs}));
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money(2));

    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    dialog().answerYes();
    window->BitBtn4Click();
    EXPECT_EQ(column(db(), u"select coalesce(serial,'') from tpending_m"_qs),
              QStringList{QString()});
}

// An edit that only confirms the payment keeps what the sale stored: its payments (the
// change row is written anew, not paid again), courier, service and the lines' cost.
TEST_P(Checkout, AnEditThatOnlyConfirmsKeepsThePaymentsCourierAndCost)
{
    SaleDocument paid = sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 7000}, {u"QRIS"_qs, 5000}});
    paid.courier = u"JNE"_qs;
    paid.courierService = u"REG"_qs;
    save(paid);
    db().execute(u"update tm_barang set hargabeli=3000 where kodebrg='SBN'"_qs);
    const QString before = u"select ket,nilai from tjualbayar where nojual=%1 order by id"_qs;
    ASSERT_EQ(figures(db(), before.arg(1)),
              (QStringList{u"TUNAI|7000"_qs, u"QRIS|5000"_qs, u"SISA/KEMBALIAN|-2000"_qs}));

    ASSERT_TRUE(window->openForEdit(1));
    QStringList shown;
    {
        ModalScript script;
        script
            .then(u"FBayar"_qs,
                  [&](QWidget *w) {
                      auto *pay = static_cast<TFBayar *>(w);
                      for (int row = 0; row < pay->StringGrid1->rowCount(); ++row)
                          shown << pay->StringGrid1->item(row, 0)->text() + u'|'
                                       + pay->StringGrid1->item(row, 1)->text();
                      pay->CheckBox2->setChecked(false);
                      pay->BitBtn2Click();
                  })
            .then(u"FTotal"_qs, closeWindow);
        dialog().answerYes();
        dialog().answerNo();
        pressF9();
    }
    EXPECT_EQ(shown, (QStringList{u"TUNAI|7,000"_qs, u"QRIS|5,000"_qs}));
    EXPECT_EQ(figures(db(), before.arg(3)),
              (QStringList{u"TUNAI|7000"_qs, u"QRIS|5000"_qs, u"SISA/KEMBALIAN|-2000"_qs}));
    EXPECT_EQ(figures(db(), u"select sts,tipebayar,nilaibayar,nilaibeli,expedisi,tipex "
                            "from tjual_m where nojual=3"_qs),
              QStringList{u"Editan|Lunas|12000|8000|JNE|REG"_qs});
    EXPECT_EQ(figures(db(), u"select hargabeli from tjual_d where nojual=3"_qs),
              QStringList{u"2000"_qs});
}

// The change the replaced sale kept as deposit is kept again by an edit that only
// confirms; a cart that leaves less change keeps what is left.
TEST_P(Checkout, AnEditKeepsTheChangeTheSaleKeptAsDeposit)
{
    const struct {
        const char *added; // quantity of SBN added to the edited cart, empty for none
        const char *kept;  // shown in the dialog
        Money deposit;     // the member's deposit after the save
        const char *change;
    } cases[] = {
        {"", "5,000", 55000, "SISA/KEMBALIAN|-5000"},
        {"1", "2,500", 52500, "SISA/KEMBALIAN|-2500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.added);
        db().execute(u"update tmember set email=50000 where idmember='M01'"_qs);
        SaleDocument kept = sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 15000}});
        kept.payment.changeToDeposit = true;
        kept.payment.changeDeposit = 5000;
        const qint64 number = save(kept).number;
        ASSERT_EQ(money(u"select email from tmember where idmember='M01'"_qs), Money(55000));

        ASSERT_TRUE(window->openForEdit(number));
        if (*c.added) {
            typeAndEnter(window->ejml, QLatin1StringView(c.added));
            typeAndEnter(window->eKodebrg, u"SBN"_qs);
        }
        QString shown;
        checkOut([&](QWidget *w) {
            auto *pay = static_cast<TFBayar *>(w);
            shown = pay->CheckBox1->isChecked() ? pay->esisa->text() : u"-"_qs;
            confirmShown(w);
        });
        EXPECT_EQ(shown, QLatin1StringView(c.kept));
        EXPECT_EQ(money(u"select email from tmember where idmember='M01'"_qs), c.deposit);
        EXPECT_EQ(figures(db(), u"select ket,nilai from tjualbayar where nojual=:n order by id"_qs,
                          {{u":n"_qs, number + 2}}),
                  (QStringList{u"TUNAI|15000"_qs, QLatin1StringView(c.change)}));
    }
}

// A loaded line of an item priced by quantity keeps the price it was sold at while its
// quantity reaches no threshold, Enter in the grid included; a threshold reached takes that
// level's price, and F1 today's first price.
TEST_P(Checkout, AnEditedTierLineKeepsItsSoldPriceBelowEveryThreshold)
{
    db().execute(u"update tm_barang set sj=1,hargajual2=2200,s2=10 where kodebrg='SBN'"_qs);
    save(sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 10000}}));
    db().execute(u"update tm_barang set hargajual=3000 where kodebrg='SBN'"_qs);
    ASSERT_TRUE(window->openForEdit(1));
    const auto price = [this] { return window->cart().lines().value(0).price; };
    ASSERT_EQ(price(), Money(2500));

    window->SG1->setFocus();
    window->SG1->setCurrentCell(0, ColQuantity);
    QTest::keyClick(window->SG1, Qt::Key_Return);
    EXPECT_EQ(price(), Money(2500)) << "Enter in the grid";
    const struct {
        const char *quantity;
        Money price;
    } steps[] = {{"9", 2500}, {"10", 2200}, {"5", 2500}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.quantity);
        window->SG1->item(0, ColQuantity)->setText(QLatin1StringView(step.quantity));
        QCoreApplication::processEvents();
        EXPECT_EQ(price(), step.price);
    }
    QTest::keyClick(window->SG1, Qt::Key_F1);
    EXPECT_EQ(price(), Money(3000));
}

// A tier line sold as a pack (F2, no Enter before the save) stays that pack through Enter
// in an edit, twice over: the edit stores the unit, quantity, total, stock taken and cost
// the sale had.
TEST_P(Checkout, AnEditedTierLineSoldAsAPackStaysThePack)
{
    db().execute(u"update tm_barang set sj=1,satuan2='DUS',isi2=12,hargajual2=27000,s2=10,"
                 "stokakhir=30 where kodebrg='SBN'"_qs);
    SaleLine pack = line(u"SBN"_qs, 1);
    ASSERT_TRUE(setPriceLevel(pack, 2));
    save(sale({pack}, {{u"TUNAI"_qs, 27000}}));
    const QString stored =
        u"select sat,jumlah,kali,hargajual,total,hargabeli from tjual_d where nojual=%1"_qs;
    const QStringList sold = figures(db(), stored.arg(1));
    ASSERT_EQ(sold, QStringList{u"DUS|1|12|27000|27000|24000"_qs});
    ASSERT_EQ(stockOf(u"SBN"_qs), Money(18));

    ASSERT_TRUE(window->openForEdit(1));
    window->SG1->setFocus();
    window->SG1->setCurrentCell(0, ColQuantity);
    for (int enter = 1; enter <= 2; ++enter) {
        SCOPED_TRACE(enter);
        QTest::keyClick(window->SG1, Qt::Key_Return);
        const SaleLine shown = window->cart().lines().value(0);
        EXPECT_EQ(shown.unit, u"DUS"_qs);
        EXPECT_EQ(shown.contents, Money(12));
        EXPECT_EQ(shown.price, Money(27000));
    }
    checkOut(confirmShown);
    EXPECT_EQ(figures(db(), stored.arg(3)), sold);
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(18));
}

// An edited sale's receipt has no "Tagihan": the member's debt before the edit counts the
// replaced sale. A new sale's receipt shows what the member owes.
TEST_P(Checkout, AnEditedSalesReceiptHasNoBill)
{
    state().OptPrintBill = true;
    IniFile(IniFile::pathIn(workFolder())).setValue(u"trx"_qs, u"wa"_qs, u"y"_qs);
    save(sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 4000}})); // owes 6,000
    ASSERT_TRUE(window->openForEdit(1));
    ASSERT_EQ(window->ETag->text(), u"0"_qs);
    checkOut(confirmShown); // the WA message only
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    checkOut(pay(u"2,500"_qs));
    const QStringList receipts = column(db(), u"select isi from toutbox order by id"_qs);
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_FALSE(receipts[0].contains(u"Tagihan"_qs)) << receipts[0].toStdString();
    EXPECT_TRUE(receipts[1].contains(u"<>Tagihan    : Rp 6,000<>"_qs)) << receipts[1].toStdString();
}

// Reset after opening an edit of an older credit sale ends it with the sale's date, due
// date, payment type, courier, service and donation: the next customer's credit sale is
// dated now and due after the default days.
TEST_P(Checkout, ResetAfterOpeningAnEditStartsTheNextSaleClean)
{
    SaleDocument sent = sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 5000}});
    sent.saleDate = QDateTime(QDate(2026, 3, 3), QTime(9, 30));
    sent.dueDate = QDate(2026, 3, 5);
    sent.courier = u"JNE"_qs;
    sent.courierService = u"REG"_qs;
    sent.payment.donation = 1000;
    save(sent);
    state().OptDefaultDueDays = 5;
    ASSERT_TRUE(window->openForEdit(1));
    ASSERT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);
    dialog().answerYes();
    window->bResetClick();
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Lunas"_qs);
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    checkOut(pay(u"1,000"_qs));
    EXPECT_EQ(figures(db(), u"select sts,tipebayar,expedisi,tipex,nilaidonasi,nilaijual "
                            "from tjual_m where nojual=2"_qs),
              QStringList{u"Asli|Tempo|-|-|0|2500"_qs});
    QSqlQuery q = db().exec(u"select tgljual,jatuhtempo from tjual_m where nojual=2"_qs);
    ASSERT_TRUE(q.next());
    const Dialect &d = db().dialect();
    EXPECT_EQ(d.readDate(q.value(0)), Clock::today());
    EXPECT_EQ(d.readDate(q.value(1)), QDate(2026, 3, 15));
}

// "Kel. Poin" typed for this cart, not stored on the member, still counts at F9.
TEST_P(Checkout, ATypedSpendPerPointCountsForTheSale)
{
    state().OptPointCondition = 2;
    typeAndEnter(window->eIDMember, u"M01"_qs);
    window->Edit2->setFocus();
    window->Edit2->selectAll();
    QTest::keyClicks(window->Edit2, u"1000"_qs);
    dialog().answerNo(); // not the member's
    QTest::keyClick(window->Edit2, Qt::Key_Return);
    typeAndEnter(window->ejml, u"4"_qs);
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    ASSERT_EQ(window->EPoin->text(), u"10"_qs);
    ModalScript script;
    script.then(u"FBayar"_qs, pay(u"10,000"_qs)).then(u"FTotal"_qs, closeWindow);
    dialog().answerYes();
    dialog().answerNo();
    pressF9();
    EXPECT_EQ(figures(db(), u"select epoin from tjual_m"_qs), QStringList{u"10"_qs});
    EXPECT_EQ(figures(db(), u"select poin,kelpoin from tmember where idmember='M01'"_qs),
              QStringList{u"20|10000"_qs});
    EXPECT_EQ(window->Edit2->text(), u"0"_qs) << "the next customer's own";
}

// While a sale is edited "Total Poin" is what the save leaves the member: the replaced
// sale's points come back off first, even below zero.
TEST_P(Checkout, AnEditShowsThePointsTheSaveStores)
{
    state().OptPointCondition = 2;
    save(sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 10000}})); // earns 1 point
    db().execute(u"update tmember set poin=0 where idmember='M01'"_qs);
    ASSERT_TRUE(window->openForEdit(1));
    EXPECT_EQ(window->EPoin->text(), u"1"_qs);
    EXPECT_EQ(window->Edit1->text(), u"-1"_qs);
    EXPECT_EQ(window->ETotalPoin->text(), u"0"_qs);
    ModalScript script;
    script
        .then(u"FBayar"_qs,
              [](QWidget *w) {
                  static_cast<TFBayar *>(w)->CheckBox2->setChecked(false);
                  static_cast<TFBayar *>(w)->BitBtn2Click();
              })
        .then(u"FTotal"_qs, closeWindow);
    dialog().answerYes();
    dialog().answerNo();
    pressF9();
    EXPECT_EQ(figures(db(), u"select poin from tmember where idmember='M01'"_qs),
              QStringList{u"0"_qs});
}

// The alias typed for the buyer is parked, taken up again, saved and printed.
TEST_P(Checkout, TheAliasTravelsWithTheCart)
{
    IniFile(IniFile::pathIn(workFolder())).setValue(u"trx"_qs, u"wa"_qs, u"y"_qs);
    typeAndEnter(window->eIDMember, u"M01"_qs);
    typeAndEnter(window->ealias, u"BU RT"_qs);
    EXPECT_TRUE(window->eKodebrg->hasFocus());
    typeAndEnter(window->eKodebrg, u"SBN"_qs);
    dialog().answerYes();
    window->BitBtn4Click();
    EXPECT_TRUE(window->ealias->text().isEmpty()) << "the next customer has none";
    {
        ModalScript script;
        script.then(u"FListPending"_qs, [](QWidget *w) {
            static_cast<TFListPending *>(w)->ChosenNumber = u"1"_qs;
            static_cast<QDialog *>(w)->accept();
        });
        window->BitBtn5Click();
    }
    EXPECT_EQ(window->ealias->text(), u"BU RT"_qs);
    ModalScript script;
    script.then(u"FBayar"_qs, pay(u"2,500"_qs)).then(u"FTotal"_qs, closeWindow);
    dialog().answerYes();
    dialog().answerNo();
    pressF9();
    EXPECT_EQ(column(db(), u"select alias from tjual_m"_qs), QStringList{u"BU RT"_qs});
    EXPECT_TRUE(column(db(), u"select isi from toutbox"_qs)
                    .value(0)
                    .contains(u"<>Alias      : BU RT<>"_qs));
}

TEST_P(Checkout, ReprintOfAnUnknownNumberSaysSo)
{
    window->SpinEdit1->setValue(42);
    window->BitBtn8Click();
    EXPECT_EQ(dialog().last(), u"info: Nomor Penjualan 42 tidak ditemukan!"_qs);
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(Checkout);
