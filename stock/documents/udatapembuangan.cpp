/*
 * Sets up the browser of saved disposals, with tbuang_m as master and tbuang_d as detail, and
 * offers edit, delete and export. Editing opens the entry window on the chosen number; saving
 * there writes the disposal again under that number. Deleting asks for confirmation and then calls
 * deleteDisposal, which gives the lines' stock back in the same transaction. mayChange answers
 * from the CanEditDisposal right, under the name "Edit Pembuangan".
 */
#include "udatapembuangan.h"

#include "DbError.h"
#include "DialogService.h"
#include "Disposal.h"
#include "MainState.h"
#include "RunWrite.h"
#include "SaveCheck.h"
#include "StockPosting.h"
#include "upembuangan.h"

#include <QPushButton>

namespace {

DocumentBrowser::Setup disposalBrowser()
{
    // Setup is filled by position, so the order of the fields must follow its declaration. The
    // detail query left-joins tm_barang, so lines of deleted items still list, with an empty name
    // and unit.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataPembuangan"),
        QStringLiteral("Data Pembuangan"),
        QStringLiteral("Master Data Pembuangan"),
        QStringLiteral("Detail Data Pembuangan"),
        {QStringLiteral("select a.nobuang,a.tglbuang,a.nilaibuang,a.tgledit,a.userid,b.username,"
                        "a.host from tbuang_m a left join tuser b on a.userid=b.userid where 1=1"),
         3, QStringLiteral("order by nobuang")},
        2,
        QStringLiteral("tglbuang"),
        1,
        4,
        {{QStringLiteral("Nomor Buang"), QStringLiteral("nobuang")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")},
         {QStringLiteral("User Name"), QStringLiteral("username")}},
        {{QStringLiteral("No. Buang"), QStringLiteral("nobuang"), 80},
         {QStringLiteral("Tgl Buang"), QStringLiteral("tglbuang"), 90, CellFormat::Date},
         {QStringLiteral("Nilai Buang"), QStringLiteral("nilaibuang"), 110, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 90},
         {QStringLiteral("User Name"), QStringLiteral("username"), 140},
         {QStringLiteral("Host"), QStringLiteral("host"), 160}},
        QStringLiteral("nobuang"),
        QStringLiteral("nilaibuang"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,b.satuan,a.hargajual,a.total,"
                       "a.keterangan from tbuang_d a left join tm_barang b on "
                       "a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("nobuang"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         {QStringLiteral("Harga Beli"), QStringLiteral("hargajual"), 100, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        QStringLiteral("Data Pembuangan"),
    };
    s.escapeDeletes = true;
    return s;
}

} // namespace

TFDataPembuangan::TFDataPembuangan(QWidget *parent) : DocumentBrowser(disposalBrowser(), parent)
{
    // Only these three actions are offered here; the stock-count browser offers none.
    offer(BtnEdit);
    offer(BtnHapus);
    offer(BtnExport);
}

bool TFDataPembuangan::mayChange() const
{
    return rightHeldOrSaid(mainState().CanEditDisposal, QStringLiteral("Edit Pembuangan"));
}

void TFDataPembuangan::editDocument(qint64 number)
{
    // The browser stays open. TFPembuangan loads the number, and its save first gives the old
    // lines' stock back before writing again.
    editInNewWindow<TFPembuangan>(number, u"Edit Pembuangan"_qs);
}

void TFDataPembuangan::deleteDocument(qint64 number)
{
    // Cancelling returns before anything is written.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Pembuangan dengan Nomor \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // deleteDisposal gives the stock back and deletes in one transaction, so a failure leaves both
    // the disposal and the stock as they were.
    runWrite([&] { deleteDisposal(StockContext::of(mainState()), number); });
}
