/*
 * A browser over purchase documents, built on DocumentBrowser from the setup that purchaseBrowser
 * returns: a header list joined with supplier and user names, and a detail list of the lines. Two
 * extra buttons are added: one to set the supplier's tax-invoice number, one to open a payment.
 * The enabled state of both follows the selection through documentSelected. Edit opens the entry
 * window in a new window, delete cancels the purchase, and print reads the saved note before
 * printing it. Each action reports PurchaseError, DbError or PrintError in a dialog instead of
 * letting it escape.
 */
#include "udatapembelian.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PrintError.h"
#include "PurchaseDocuments.h"
#include "PurchaseMath.h"
#include "PurchaseNote.h"
#include "SaveCheck.h"
#include "SupplierPayment.h"
#include "upembayaranbeli.h"
#include "upembelian.h"

#include <QPushButton>

namespace {

// Written against the alias "a", so any query it is appended to must name tbeli_m as "a".
const QString LiveOnly = u"and "_qs + notReplacedOrCancelled(u"a.sts"_qs);

// In the header query "sisa" is nilaibayar minus ttl, negative while something is owed. In the
// detail query a line's total leaves out returned goods. For example, jumlah 10, direturn 2, kali
// 12 and hargabeli 500 give (10-2)*12*500 = 48000.
DocumentBrowser::Setup purchaseBrowser()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FDataPembelian"),
        QStringLiteral("Data Pembelian"),
        QStringLiteral("Master Data Pembelian"),
        QStringLiteral("Detail Data Pembelian"),
        {QStringLiteral("select a.nobeli,a.noasal,a.sts,a.tglbeli,a.nonota,a.kodesupplier,"
                        "b.namasupplier,a.nilaibeli,a.nilaippn,a.nilaibayar,a.ttl,"
                        "a.nilaibayar - a.ttl as sisa,a.tgledit,a.userid,a.host,a.tipebayar,"
                        "a.jatuhtempo,a.diskon,c.username,a.nofaktur from tbeli_m a left join "
                        "tsupplier b on a.kodesupplier=b.kodesupplier left join tuser c on "
                        "a.userid=c.userid where 1=1"),
         4, QStringLiteral("order by a.nobeli")},
        3,
        QStringLiteral("a.tglbeli"),
        2,
        -1,
        {{QStringLiteral("Nomor Beli"), QStringLiteral("a.nobeli")},
         {QStringLiteral("Nama Supplier"), QStringLiteral("b.namasupplier")},
         {QStringLiteral("Nomor Nota"), QStringLiteral("a.nonota")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Beli"), QStringLiteral("nobeli"), 70},
         {QStringLiteral("No. Asal"), QStringLiteral("noasal"), 70},
         {QStringLiteral("No. Faktur"), QStringLiteral("nofaktur"), 110},
         {QStringLiteral("Tgl Beli"), QStringLiteral("tglbeli"), 85, CellFormat::Date},
         {QStringLiteral("Status"), QStringLiteral("sts"), 80},
         {QStringLiteral("No.Nota"), QStringLiteral("nonota"), 100},
         {QStringLiteral("Kode Supp."), QStringLiteral("kodesupplier"), 80},
         {QStringLiteral("Nama Supp."), QStringLiteral("namasupplier"), 160},
         {QStringLiteral("Nilai Beli"), QStringLiteral("nilaibeli"), 100, CellFormat::Amount},
         {QStringLiteral("Disc (%)"), QStringLiteral("diskon"), 60, CellFormat::Amount},
         {QStringLiteral("PPN (%)"), QStringLiteral("nilaippn"), 60, CellFormat::Number},
         {QStringLiteral("Total Nilai"), QStringLiteral("ttl"), 100, CellFormat::Amount},
         {QStringLiteral("Nilai Bayar"), QStringLiteral("nilaibayar"), 100, CellFormat::Amount},
         {QStringLiteral("Sisa"), QStringLiteral("sisa"), 100, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("Tipe Bayar"), QStringLiteral("tipebayar"), 70},
         {QStringLiteral("Jatuh Tempo"), QStringLiteral("jatuhtempo"), 85, CellFormat::Date},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 120}},
        QStringLiteral("nobeli"),
        QStringLiteral("ttl"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.direturn,a.kali,a.stoklama,"
                       "a.sat as satuan,a.hpplama,a.hppbaru,a.hargabeli,"
                       "a.hargabeli * ((a.jumlah-a.direturn)*a.kali) as total,a.keterangan "
                       "from tbeli_d a left join tm_barang b on a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("nobeli"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Number},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Harga Baru"), QStringLiteral("hargabeli"), 100, CellFormat::Amount},
         {QStringLiteral("HPP Baru"), QStringLiteral("hppbaru"), 100, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        QStringLiteral("Data Pembelian"),
        &mainState().PurchasesChanged,
    };
    // Put in front of the sum that totalSql returns.
    s.totalLabel = QStringLiteral("Total Pembelian = Rp ");
    // Replaced and cancelled documents never count, whatever the list shows.
    s.totalSql = QStringLiteral("select sum(a.ttl) from tbeli_m a left join tsupplier b on "
                                "a.kodesupplier=b.kodesupplier where 1=1 ")
                 + LiveOnly;
    s.choiceFilter = DocumentBrowser::payTypeFilter(1);
    s.versionsLine = 4;
    s.selectFirst = true;
    s.listTemplate = QStringLiteral("DataPembelian");
    s.noSelection = QStringLiteral("Nomor Beli Belum dipilih!");
    return s;
}

} // namespace

// The buttons are added after the offered standard buttons. documentSelected runs last, so both
// extra buttons start in the state that fits the first selection.
TFDataPembelian::TFDataPembelian(QWidget *parent)
    : DocumentBrowser(purchaseBrowser(), parent),
      Button1(named(new QPushButton(QStringLiteral("No. Faktur Pajak")), "Button1")),
      BitBtn3(named(new QPushButton(QStringLiteral("Pembayaran")), "BitBtn3"))
{
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport})
        offer(b);
    addButton(Button1);
    addButton(BitBtn3);
    connect(Button1, &QPushButton::clicked, this, &TFDataPembelian::Button1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataPembelian::BitBtn3Click);
    documentSelected();
}

bool TFDataPembelian::mayChange() const
{
    // Used only by the payment button here. Editing through the browser does not call it in the
    // code shown.
    return rightHeldOrSaid(mainState().CanEditPurchase, QStringLiteral("Edit Pembelian"));
}

void TFDataPembelian::documentSelected()
{
    // Any purchase listed may get its tax-invoice number; only a current one a payment.
    Button1->setEnabled(!selectedNumber().isEmpty());
    BitBtn3->setEnabled(selectedIsCurrent());
}

void TFDataPembelian::editDocument(qint64 number)
{
    editInNewWindow<TFPembelian>(number, u"Edit Pembelian"_qs);
}

void TFDataPembelian::deleteDocument(qint64 number)
{
    // Nothing is cancelled unless the user confirms.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Batalkan Pembelian Nomor Beli \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // A refused cancel (PurchaseError) is shown as a warning, and a database failure as an error.
    try {
        cancelPurchase(mainState().CN1, PurchaseContext::ofStation(), number);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataPembelian::printDocument(qint64 number)
{
    try {
        // The boolean result is dropped because a template failure is already shown by the report
        // layer. If no such purchase exists, readPurchaseNote throws PurchaseError before anything
        // prints.
        printPurchaseNote(readPurchaseNote(mainState().CN1, number), this);
    } catch (const PurchaseError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

void TFDataPembelian::BitBtn3Click()
{
    const QString number = selectedNumber();
    // The right and whether the version is still current are checked again on click, because the
    // list may be out of date since it was loaded.
    if (number.isEmpty() || !mayChange() || !stillCurrent(number.toLongLong()))
        return;
    try {
        const std::optional<PurchaseToPay> purchase =
            readPurchaseToPay(mainState().CN1, number.toLongLong());
        // Only a purchase whose remaining amount is zero is refused. When readPurchaseToPay finds
        // nothing, the payment window still opens.
        if (purchase && stillOwed(purchase->total, purchase->paid).isZero()) {
            dialogs().warning(
                QStringLiteral("Pembayaran Nomor Beli \"%1\" Sudah Lunas!").arg(number));
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    TFPembayaranBeli *payment = openPaymentDialog(number.toLongLong(), this);
    // After a saved payment the list is refreshed and the paid purchase stays selected.
    connect(payment, &TFPembayaranBeli::paymentSaved, this,
            [this](qint64 nobeli) { Refresh(QString::number(nobeli)); });
}

void TFDataPembelian::Button1Click()
{
    const QString number = selectedNumber();
    if (number.isEmpty())
        return;
    const std::optional<QString> taxInvoice =
        dialogs().inputText(QStringLiteral("Masukkan No Faktur dari No. Beli : ") + number,
                            QStringLiteral("No. Faktur"));
    // A cancelled or empty input leaves the number as it was, and the list is not refreshed.
    if (!taxInvoice || taxInvoice->isEmpty())
        return;
    try {
        setTaxInvoiceNumber(mainState().CN1, PurchaseContext::ofStation(), number.toLongLong(),
                            *taxInvoice);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // The refresh also runs after a failed save, so the list shows what is actually stored.
    Refresh(number);
}
