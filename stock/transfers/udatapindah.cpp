/*
 * Configures the generic document browser for stock transfers and supplies the transfer-specific
 * actions. transferBrowser builds the setup for each window: the master query over tpindah_m
 * joined to member names, the detail query over tpindah_d paired with the nojual key, the search
 * fields, the grid columns and the TransfersChanged flag that the entry window raises after a
 * save. TFDataPindah then answers the browser's edit, cancel and print requests for the selected
 * number. It edits in a TFPindah window and cancels or prints through the stock and print
 * functions, and mayChange gates each change.
 */
#include "udatapindah.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "PrintError.h"
#include "RunWrite.h"
#include "SaveCheck.h"
#include "StockPosting.h"
#include "Transfer.h"
#include "TransferPrint.h"
#include "upindah.h"

#include <QPushButton>

namespace {

// Both queries end in "where 1=1" so further conditions can be appended with "and". The detail
// query is paired with the nojual column of the selected master row, and the grid columns name the
// query's result columns, including the "satuan" alias given to a.sat.
DocumentBrowser::Setup transferBrowser()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FDataPindah"),
        QStringLiteral("Data Pindah Barang"),
        QStringLiteral("Master Data Pindah Barang"),
        QStringLiteral("Detail Data Pindah Barang"),
        {QStringLiteral("select a.nojual,a.noasal,a.sts,a.tgljual,a.idmember,b.namamember,a.alias,"
                        "a.nilaijual,a.tgledit,a.userid,a.host from tpindah_m a left join tmember b "
                        "on a.idmember=b.idmember where 1=1"),
         3, QStringLiteral("order by a.tgljual,a.nojual")},
        2,
        QStringLiteral("a.tgljual"),
        1,
        4,
        {{QStringLiteral("Nomor Jual"), QStringLiteral("a.nojual")},
         {QStringLiteral("ID Member"), QStringLiteral("a.idmember")},
         {QStringLiteral("Nama Member"), QStringLiteral("b.namamember")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Jual"), QStringLiteral("nojual"), 70},
         {QStringLiteral("No. Asal"), QStringLiteral("noasal"), 70},
         {QStringLiteral("Status"), QStringLiteral("sts"), 80},
         {QStringLiteral("Tgl Jual"), QStringLiteral("tgljual"), 85, CellFormat::Date},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 160},
         {QStringLiteral("Alias"), QStringLiteral("alias"), 100},
         {QStringLiteral("Nilai"), QStringLiteral("nilaijual"), 100, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 140}},
        QStringLiteral("nojual"),
        QStringLiteral("nilaijual"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.sat as satuan,a.kali,a.hargajual,"
                       "a.total,a.keterangan from tpindah_d a left join tm_barang b on "
                       "a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("nojual"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 100, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        QStringLiteral("Data Pindah barang"),
        &mainState().TransfersChanged,
    };
    // Every version counts: a cancelled transfer and its reversal add up to nothing.
    s.totalLabel = QStringLiteral("Total Nilai = Rp ");
    s.versionsLine = 3;
    s.listTemplate = QStringLiteral("DataPindah");
    s.noSelection = QStringLiteral("Nomor Jual Belum dipilih!");
    s.escapeDeletes = true;
    return s;
}

} // namespace

TFDataPindah::TFDataPindah(QWidget *parent) : DocumentBrowser(transferBrowser(), parent)
{
    BtnHapus->setObjectName(QStringLiteral("btnhapus"));
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport})
        offer(b);
}

bool TFDataPindah::mayChange() const
{
    // The check passes when the user holds the CanEditTransfer right; otherwise it falls to
    // rightHeldOrSaid with the right's name "Edit Pindah".
    return rightHeldOrSaid(mainState().CanEditTransfer, QStringLiteral("Edit Pindah"));
}

void TFDataPindah::editDocument(qint64 number)
{
    // Opens the transfer in a separate TFPindah window titled "Edit Pindah", where saving stores
    // it as the transfer's new version.
    editInNewWindow<TFPindah>(number, u"Edit Pindah"_qs);
}

void TFDataPindah::deleteDocument(qint64 number)
{
    // Nothing is written unless the user confirms. The cancellation runs inside runWrite with the
    // stock context built from the current main state.
    if (!dialogs().confirm(QStringLiteral("Yakin Batalkan Pindah baarang dengan Nomor \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    runWrite([&] { cancelTransfer(StockContext::of(mainState()), number); });
}

void TFDataPindah::printDocument(qint64 number)
{
    try {
        // Reprints with the footer and without the nik line. PrintError and DbError are both
        // caught, so a failed reprint only shows a message and the browser stays usable.
        printTransferNote(number, {.nik = false, .footer = true}, this);
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
