/*
 * Tests the purchase list window TFDataPembelian and the supplier-payment list TFDataBayarBeli,
 * with both protocols. Purchases are saved through savePurchase and cancelled through
 * cancelPurchase, as another station would do it. The tests check the lists' filters, colours,
 * totals and searches, and their buttons for cancel, edit, payment, tax-invoice number, export and
 * print. Most checks read the browser's master model by field name through the static helpers, and
 * queued dialog answers stand in for the user. The payments fixture builds on the purchase fixture
 * with one purchase paid up by two payment rows inserted directly.
 */
#include "PurchaseFixture.h"

#include "BusyMachine.h"
#include "FileReadBack.h"
#include "PurchaseDocuments.h"
#include "PurchaseSave.h"
#include "Report.h"
#include "ShownWindows.h"
#include "SupplierPayment.h"
#include "TitleBar.h"
#include "udatabayarbeli.h"
#include "udatapembelian.h"
#include "upembayaranbeli.h"
#include "upembelian.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tests set purchase and payment days relative to this date.
const QDate Today(2026, 3, 10); // the fixture's clock

class PurchaseBrowsers : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tests start with the edit right granted and switch it off only where they check the
        // refusal.
        state().CanEditPurchase = true;
        // The second supplier's name contains "%", so a search can show whether the character is
        // taken literally.
        addSupplier(u"S2"_qs, u"CV 100% MURNI"_qs, u"Jl. Baru"_qs);
    }

    // Two pieces of SBN for the total; `paid` below it makes the purchase "Tempo".
    qint64 buy(const QDate &day, Money total, Money paid, const QString &supplier = u"S1"_qs)
    {
        PurchaseDocument doc = document({line(u"SBN"_qs, 2, total)});
        doc.kodesupplier = supplier;
        doc.tglbeli = day;
        doc.paid = paid;
        // Returns the number the save gave, which tests use to pick the purchase later.
        return savePurchase(db(), PurchaseContext::ofStation(), doc).number;
    }
    static QStringList column(const DocumentBrowser &browser, const QString &field)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, field);
        return result;
    }
    static void select(DocumentBrowser &browser, const QString &number, const QString &field)
    {
        // Picks the row whose value in the field equals the number. The test fails if the number
        // is not listed, so a shifted list cannot select the wrong row.
        const QStringList numbers = column(browser, field);
        ASSERT_TRUE(numbers.contains(number)) << number.toStdString();
        browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(numbers.indexOf(number), 0));
    }
    QString status(qint64 number)
    {
        return db()
            .scalar(u"select sts from tbeli_m where nobeli=:n"_qs, {{u":n"_qs, number}})
            .toString();
    }
    static QColor colour(const DocumentBrowser &browser, int row)
    {
        // Reads the background colour that the model gives to column 3 of a row.
        return browser.masterModel()
            ->data(browser.masterModel()->index(row, 3), Qt::BackgroundRole)
            .value<QColor>();
    }
};

TEST_P(PurchaseBrowsers, PeriodFiltersColoursAndTheFooterOfPurchases)
{
    buy(Today.addDays(-1), 100000, 100000);
    const qint64 tempo = buy(Today, 200000, 50000, u"S2"_qs);
    const qint64 cancelled = buy(Today, 300000, 300000);
    buy(Today.addDays(1), 400000, 400000);
    // Purchases 1 to 4 are saved in order; cancelling 3 writes a new version numbered 5.
    cancelPurchase(db(), PurchaseContext::ofStation(), cancelled);

    TFDataPembelian browser;
    ASSERT_TRUE(browser.CheckBox1->isChecked()) << "Tampil Sederhana at start";
    // The simple view shows only today's current purchases, so it lists 2 but neither 3 nor its
    // cancel, 5.
    EXPECT_EQ(column(browser, u"nobeli"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 1"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 200,000"_qs);
    EXPECT_EQ(browser.selectedNumber(), u"2"_qs) << "the first purchase is selected";
    ASSERT_EQ(browser.detailModel()->rowCount(), 1);
    EXPECT_EQ(Money::fromVariant(browser.detailModel()->value(0, u"total"_qs)), 200000);
    EXPECT_EQ(colour(browser, 0), QColor(223, 255, 223));

    // Replaced and cancelled documents show in light red but never count.
    browser.CheckBox1->setChecked(false);
    EXPECT_EQ(column(browser, u"nobeli"_qs), (QStringList{u"2"_qs, u"3"_qs, u"5"_qs}));
    EXPECT_EQ(colour(browser, 1), QColor(240, 170, 172));
    EXPECT_EQ(colour(browser, 2), QColor(240, 170, 172));
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 200,000"_qs);

    // Widening the period to yesterday brings in purchase 1: 100,000 + 200,000 = 300,000.
    browser.Tgl1->setDate(Today.addDays(-1));
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 300,000"_qs);
    browser.cbFilter->setCurrentText(u"Tempo"_qs);
    EXPECT_EQ(column(browser, u"nobeli"_qs), QStringList{QString::number(tempo)});
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 200,000"_qs);
    browser.cbFilter->setCurrentText(u"Semua"_qs);

    // "%" and "_" keep their pattern meaning; a quote is only a character.
    browser.cbCari->setCurrentText(u"Nama Supplier"_qs);
    // "100%" matches only the S2 purchase. In "PT_SUM" the "_" matches one character, so every S1
    // purchase is found. A quote matches nothing and raises no error dialog.
    for (const auto &[typed, expected] : std::initializer_list<std::pair<QString, QStringList>>{
             {u"100%"_qs, {u"2"_qs}},
             {u"PT_SUM"_qs, {u"1"_qs, u"3"_qs, u"5"_qs}},
             {u"'"_qs, {}},
         }) {
        browser.ECari->setText(typed);
        browser.ECariEnter();
        EXPECT_EQ(column(browser, u"nobeli"_qs), expected) << typed.toStdString();
    }
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 0"_qs);
    EXPECT_EQ(browser.detailModel()->rowCount(), 0);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

TEST_P(PurchaseBrowsers, APurchaseSavedElsewhereShowsWhenTheFlagIsSet)
{
    buy(Today, 100000, 100000);
    TFDataPembelian browser;
    buy(Today, 200000, 200000);
    // Without the shared flag, PollChanged leaves the list as it was; with it, the list is read
    // again and the flag is cleared.
    browser.PollChanged();
    EXPECT_EQ(column(browser, u"nobeli"_qs), QStringList{u"1"_qs}) << "no flag, no refresh";
    state().PurchasesChanged = true;
    browser.PollChanged();
    EXPECT_EQ(column(browser, u"nobeli"_qs), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total Pembelian = Rp 300,000"_qs);
    EXPECT_FALSE(state().PurchasesChanged);
}

TEST_P(PurchaseBrowsers, DownFromTheSearchGoesIntoTheList)
{
    buy(Today, 100000, 100000);
    TFDataPembelian browser;
    browser.show();
    browser.activateWindow();
    // Key events go to the active window only, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&browser, BusyMachineMs));
    browser.ECari->setFocus();
    QTest::keyClick(browser.ECari, Qt::Key_Down);
    EXPECT_TRUE(browser.DBGrid1->hasFocus());
}

TEST_P(PurchaseBrowsers, CancelActsOnTheNumberAfterARefreshAndOnlyWithTheRight)
{
    buy(Today, 100000, 100000);
    buy(Today, 200000, 200000);
    TFDataPembelian browser;
    select(browser, u"2"_qs, u"nobeli"_qs);

    state().CanEditPurchase = false;
    browser.BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembelian\"!"_qs}));
    dialog().clear();
    state().CanEditPurchase = true;

    // Another station cancels purchase 1: the list shifts, the selected number stays.
    cancelPurchase(db(), PurchaseContext::ofStation(), 1);
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Batalkan Pembelian Nomor Beli \"2\" ?"_qs);
    EXPECT_EQ(status(2), u"Dibatalkan"_qs);
    EXPECT_EQ(stock(u"SBN"_qs), Money(6));
    EXPECT_TRUE(column(browser, u"nobeli"_qs).isEmpty());

    // A purchase cancelled elsewhere since it was listed is refused without a question.
    buy(Today, 50000, 50000); // number 5
    browser.OpenMaster();
    select(browser, u"5"_qs, u"nobeli"_qs);
    EXPECT_TRUE(browser.BtnHapus->isEnabled());
    // Cancelled after the refresh: the click asks nothing, switches the button off and adds no
    // row, leaving 1 to 6.
    cancelPurchase(db(), PurchaseContext::ofStation(), 5);
    dialog().clear();
    browser.BtnHapusClick();
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    EXPECT_FALSE(browser.BtnHapus->isEnabled());
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 6);
}

TEST_P(PurchaseBrowsers, ACancelThatFailsShowsWhyAndChangesNothing)
{
    buy(Today, 100000, 100000);
    TFDataPembelian browser;
    // Emptying the number table makes the cancel fail; it shows the warning and leaves the status,
    // the stock of 6 + 2 and the row count as they were.
    db().execute(u"delete from tnomor"_qs);
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"warning: Tabel nomor (tnomor) tidak berisi satu baris!"_qs);
    EXPECT_EQ(status(1), u"Asli"_qs);
    EXPECT_EQ(stock(u"SBN"_qs), Money(8));
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 1);
}

TEST_P(PurchaseBrowsers, EditOpensTheCurrentVersionInThePurchaseWindow)
{
    buy(Today, 100000, 100000);
    TFDataPembelian browser;
    // Collects the visible purchase windows, because the edit button opens one as a separate
    // top-level window.
    const auto purchaseWindows = [] {
        QList<TFPembelian *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFPembelian *>(w); p && p->isVisible())
                found << p;
        return found;
    };
    state().CanEditPurchase = false;
    browser.BtnEditClick();
    EXPECT_TRUE(purchaseWindows().isEmpty());

    state().CanEditPurchase = true;
    browser.BtnEditClick();
    const QList<TFPembelian *> opened = purchaseWindows();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->Enobeli->text(), u"1"_qs);
    EXPECT_TRUE(opened[0]->Enobeli->isVisible());
    // Deleting the window closes it, so later checks find no purchase window open.
    delete opened[0];

    // The purchase is cancelled elsewhere, so the edit button opens nothing and is switched off.
    cancelPurchase(db(), PurchaseContext::ofStation(), 1);
    browser.BtnEditClick();
    EXPECT_TRUE(purchaseWindows().isEmpty());
    EXPECT_FALSE(browser.BtnEdit->isEnabled());
}

TEST_P(PurchaseBrowsers, PembayaranOpensThePaymentOfTheCurrentPurchase)
{
    buy(Today, 100000, 40000);
    TFDataPembelian browser;
    state().CanEditPurchase = true;
    browser.BitBtn3->click();
    TFPembayaranBeli *payment = shownWindow<TFPembayaranBeli>();
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->findChild<QLineEdit *>(u"ENobeli"_qs)->text(), u"1"_qs);
    EXPECT_EQ(payment->windowTitle(), u"Pembayaran Pembelian"_qs);
    // The window must be at least as wide as its title bar needs.
    EXPECT_GE(payment->width(), titleBarWidth(*payment)); // the title shows whole
    delete payment;

    state().CanEditPurchase = false;
    browser.BitBtn3->click();
    EXPECT_EQ(dialog().last(),
              u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembelian\"!"_qs);
    state().CanEditPurchase = true;

    cancelPurchase(db(), PurchaseContext::ofStation(), 1);
    browser.BitBtn3->click();
    EXPECT_FALSE(browser.BitBtn3->isEnabled());
}

TEST_P(PurchaseBrowsers, APaidUpPurchaseTakesNoFurtherPayment)
{
    buy(Today, 100000, 100000);
    TFDataPembelian browser;
    state().CanEditPurchase = true;
    browser.BitBtn3->click();
    EXPECT_EQ(dialog().last(), u"warning: Pembayaran Nomor Beli \"1\" Sudah Lunas!"_qs);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFPembayaranBeli *>(w) && w->isVisible());
    // Paid up since the dialog was opened: the save refuses too.
    EXPECT_THROW(savePayment(db(), PurchaseContext::ofStation(), 1, Today, 5000), PurchaseError);
    EXPECT_EQ(money(u"select nilaibayar from tbeli_m"_qs), Money(100000));
}

// Any purchase listed may get its number, whatever its status, with no right asked.
TEST_P(PurchaseBrowsers, TheTaxInvoiceNumberIsStoredAsTextOnAnyPurchaseListed)
{
    buy(Today, 100000, 100000);
    buy(Today, 200000, 200000);
    TFDataPembelian browser;
    // The typed text holds a backslash, a quote and SQL-like text. It must end up stored exactly
    // as typed, with other columns untouched.
    const QString typed = u"\\',ttl=0 -- "_qs;
    state().CanEditPurchase = false;
    EXPECT_TRUE(browser.Button1->isEnabled());

    dialog().answerInput(typed);
    browser.Button1Click();
    EXPECT_EQ(dialog().last(), u"input: No. Faktur"_qs);
    EXPECT_EQ(db().scalar(u"select nofaktur from tbeli_m where nobeli=1"_qs).toString(), typed);
    EXPECT_EQ(figures(db(), u"select nobeli,ttl from tbeli_m order by nobeli"_qs),
              (QStringList{u"1|100000"_qs, u"2|200000"_qs}));
    EXPECT_EQ(column(browser, u"nofaktur"_qs), (QStringList{typed, {}}));
    // In the queued central statement, the backslash and the quote are both doubled, so the text
    // stays inside its quotes.
    EXPECT_EQ(queuedStatements().last(),
              u"update tbeli_m set nofaktur='\\\\'',ttl=0 -- ' where nobeli='B1-1'"_qs);

    // A cancelled purchase takes a number too; one longer than its column is refused.
    cancelPurchase(db(), PurchaseContext::ofStation(), 1);
    // Unticking the simple view lists every version, so the cancelled purchase 1 can be selected
    // again.
    browser.CheckBox1->setChecked(false); // every version listed
    ASSERT_TRUE(browser.Refresh(u"1"_qs));
    EXPECT_TRUE(browser.Button1->isEnabled());
    // A cancelled purchase can still take an invoice number but cannot take a payment.
    EXPECT_FALSE(browser.BitBtn3->isEnabled());
    dialog().answerInput(u"FP-2"_qs);
    browser.Button1Click();
    EXPECT_EQ(db().scalar(u"select nofaktur from tbeli_m where nobeli=1"_qs).toString(),
              u"FP-2"_qs);
    // 101 characters is one more than the column holds; it is refused, and the stored number
    // stays.
    dialog().answerInput(QString(101, u'9'));
    browser.Button1Click();
    EXPECT_EQ(dialog().last(), u"warning: No. Faktur paling banyak 100 huruf!"_qs);
    EXPECT_EQ(db().scalar(u"select nofaktur from tbeli_m where nobeli=1"_qs).toString(),
              u"FP-2"_qs);
}

TEST_P(PurchaseBrowsers, TheListIsExportedAndPrintedFromItsTemplate)
{
    buy(Today, 100000, 40000);
    TFDataPembelian browser;
    const QString path = workFolder() + u"/beli.xlsx"_qs;
    // The path is queued as the answer to the save-file dialog that the export opens.
    dialog().answerFile(path);
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Pembelian"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"No. Beli"_qs);
    EXPECT_EQ(book.cells.value({3, 0}), u"1"_qs);
    // The remainder is 40,000 paid less the 100,000 total, which is -60,000.
    EXPECT_EQ(book.cells.value({3, 13}), u"-60000"_qs) << "Sisa";
    dialog().clear();

    QDir(workFolder()).mkdir(u"Report"_qs);
    // Report::prepare finds its template in the work folder's Report directory, so the shipped
    // template is copied there first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/DataPembelian.lrf"),
                            workFolder() + u"/Report/DataPembelian.lrf"_qs));
    const std::optional<PreparedReport> report =
        Report::prepare(u"DataPembelian"_qs, *browser.listData());
    ASSERT_TRUE(report);
    EXPECT_TRUE(QString::fromUtf8(reportToText(*report)).contains(u"PT SUMBER"_qs));
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

// Payments of purchase 1 (net 300,000): 100,000 and then 200,000, which paid it up.
class SupplierPaymentsBrowser : public PurchaseBrowsers {
protected:
    void SetUp() override
    {
        PurchaseBrowsers::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Purchase 1, net 300,000, is saved unpaid. The two payment rows and the Lunas header are
        // then written directly, without savePayment.
        buy(Today.addDays(-5), 300000, 0);
        pay(1, 1, 100000, -300000, -200000);
        pay(2, 1, 200000, -200000, 0);
        db().execute(u"update tbeli_m set nilaibayar=300000,tipebayar='Lunas' where nobeli=1"_qs);
    }
    // The row is inserted with plain SQL and the dialect's date format; the header's paid amount
    // must be updated separately.
    void pay(qint64 id, qint64 number, Money amount, Money debt, Money left)
    {
        db().execute(u"insert into tbayarbeli(id,nobeli,tglbayar,hutang,bayar,sisa,userid) "
                     "values(:i,:n,:t,:h,:b,:s,'kasir')"_qs,
                     {{u":i"_qs, id},
                      {u":n"_qs, number},
                      {u":t"_qs, db().dialect().date(Today)},
                      {u":h"_qs, debt.toVariant()},
                      {u":b"_qs, amount.toVariant()},
                      {u":s"_qs, left.toVariant()}});
    }
    QString purchase()
    {
        return figures(db(), u"select nilaibayar,tipebayar from tbeli_m where nobeli=1"_qs)
            .value(0);
    }
};

TEST_P(SupplierPaymentsBrowser, ListsSearchesAsTypedAndTotalsThePayments)
{
    // A payment dated yesterday falls outside the default period, so the list and the total show
    // only 100,000 + 200,000.
    pay(3, 1, 5000, 0, 5000);
    db().execute(u"update tbayarbeli set tglbayar=:t where id=3"_qs,
                 {{u":t"_qs, db().dialect().date(Today.addDays(-1))}});
    TFDataBayarBeli browser;
    EXPECT_EQ(column(browser, u"id"_qs), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 300,000"_qs);
    EXPECT_EQ(Money::fromVariant(browser.masterModel()->value(0, u"total"_qs)), 300000)
        << "the purchase's net total";
    EXPECT_TRUE(browser.DBGrid2->isHidden());

    browser.cbCari->setCurrentText(u"Kode Supplier"_qs);
    // The search runs as keys are typed; S2 has no payments, so the list and its total are empty.
    QTest::keyClicks(browser.ECari, u"S2"_qs);
    EXPECT_TRUE(column(browser, u"id"_qs).isEmpty());
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 0"_qs);
    // The reset button clears the search text and lists both payments again.
    browser.BitBtn1->click();
    EXPECT_TRUE(browser.ECari->text().isEmpty());
    EXPECT_EQ(column(browser, u"id"_qs).size(), 2);
}

TEST_P(SupplierPaymentsBrowser, CancellingAPaymentRereadsThePaidAmount)
{
    TFDataBayarBeli browser;
    select(browser, u"2"_qs, u"id"_qs);

    state().CanEditPurchase = false;
    browser.BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembelian\"!"_qs}));
    dialog().clear();
    state().CanEditPurchase = true;

    // Another station records 30,000 more after the list was read: it is not lost.
    pay(3, 1, 30000, 0, 30000);
    db().execute(u"update tbeli_m set nilaibayar=330000 where nobeli=1"_qs);
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Hapus Pembayaran Pembelian dengan Nomor Beli \"1\" ?"_qs);
    EXPECT_EQ(purchase(), u"130000|Tempo"_qs);
    EXPECT_EQ(figures(db(), u"select id,hutang,sisa from tbayarbeli order by id"_qs),
              (QStringList{u"1|-300000|-200000"_qs, u"3|0|30000"_qs}));
    EXPECT_EQ(column(browser, u"id"_qs), (QStringList{u"1"_qs, u"3"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 130,000"_qs);
    const QStringList queued = queuedStatements();
    ASSERT_GE(queued.size(), 3);
    // The last three queued statements set the new paid amount, set the payment type and delete
    // the payment.
    EXPECT_EQ(queued.mid(queued.size() - 3),
              (QStringList{u"update tbeli_m set nilaibayar='130000' where nobeli='B1-1'"_qs,
                           u"update tbeli_m set tipebayar='Tempo' where nobeli='B1-1'"_qs,
                           u"delete from tbayarbeli where id='B1-2'"_qs}));
}

TEST_P(SupplierPaymentsBrowser, APurchaseStillPaidUpStaysLunasAndAGonePaymentIsReported)
{
    // With 400,000 paid, cancelling the 100,000 leaves 300,000, which still covers the net, so the
    // purchase stays Lunas.
    db().execute(u"update tbeli_m set nilaibayar=400000 where nobeli=1"_qs);
    TFDataBayarBeli browser;
    select(browser, u"1"_qs, u"id"_qs);
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(purchase(), u"300000|Lunas"_qs);

    select(browser, u"2"_qs, u"id"_qs);
    // The payment is deleted after the list was read, so the cancel only reports it missing and
    // changes nothing.
    db().execute(u"delete from tbayarbeli where id=2"_qs);
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"warning: Pembayaran ID 2 sudah tidak ada!"_qs);
    EXPECT_EQ(purchase(), u"300000|Lunas"_qs);
}

TEST_P(SupplierPaymentsBrowser, TheListTemplateTakesThePeriodFromTheReportLayer)
{
    TFDataBayarBeli browser;
    QDir(workFolder()).mkdir(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/LaporanPembayaranBeli.lrf"),
                            workFolder() + u"/Report/LaporanPembayaranBeli.lrf"_qs));
    // Reads the stored period, so the test can check that preparing the report leaves it
    // unchanged.
    const auto period = [this] {
        return db().scalar(u"select tglawal from tperiode"_qs).toString() + u' '
               + db().scalar(u"select tglakhir from tperiode"_qs).toString();
    };
    const QString before = period();
    const std::optional<PreparedReport> report =
        Report::prepare(u"LaporanPembayaranBeli"_qs, *browser.listData());
    ASSERT_TRUE(report);
    const QString text = QString::fromUtf8(reportToText(*report)).simplified();
    // The report shows the list's period, today to today, and the 300,000 total.
    EXPECT_TRUE(text.contains(u"Periode 10/03/2026 s/d 10/03/2026"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"300,000"_qs)) << text.toStdString();
    EXPECT_EQ(period(), before) << "the stored period stays";
}

// Each fixture is registered to run once for each of the two protocols.
INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseBrowsers);
INSTANTIATE_FOR_BOTH_PROTOCOLS(SupplierPaymentsBrowser);

} // namespace
