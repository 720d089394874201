/*
 * Configures the generic DocumentBrowser to list manual sales returns with their member names and
 * line details. It also overrides the browser's hooks for edit, delete and print, and the rights
 * checks for changing and deleting. An edit opens the entry window on the chosen number, a delete
 * reverses stock through deleteManualReturn, and a print reads the saved note.
 */
#include "udatamanualrj.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "ManualReturn.h"
#include "ManualReturnNote.h"
#include "PrintError.h"
#include "RunWrite.h"
#include "SaveCheck.h"
#include "StockPosting.h"
#include "umanualrj.h"

#include <QPushButton>

namespace {

// The where 1=1 lets filters be appended with "and". The list query and the total query share this
// clause, so the total covers the same rows as the list.
const QString Tables = QStringLiteral(
    "from tmanualrj_m a left join tmember b on a.idmember=b.idmember where 1=1");

DocumentBrowser::Setup manualReturnBrowser()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FDataManualRJ"),
        QStringLiteral("Data Manual RJ"),
        QStringLiteral("Master Data"),
        QStringLiteral("Detail Data"),
        {QStringLiteral("select a.noret,a.noasal,a.tglret,a.idmember,b.namamember,a.nilaijual,"
                        "a.nilaibeli,a.tgledit,a.userid,a.host ")
             + Tables,
         2, QStringLiteral("order by a.tglret,a.noret")},
        2,
        QStringLiteral("a.tglret"),
        1,
        3,
        {{QStringLiteral("No. Return"), QStringLiteral("a.noret")},
         {QStringLiteral("ID Member"), QStringLiteral("a.idmember")},
         {QStringLiteral("Nama Member"), QStringLiteral("b.namamember")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Return"), QStringLiteral("noret"), 80},
         {QStringLiteral("Tgl Return"), QStringLiteral("tglret"), 85, CellFormat::Date},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 180},
         {QStringLiteral("Nilai Jual"), QStringLiteral("nilaijual"), 110, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 120}},
        QStringLiteral("noret"),
        QStringLiteral("nilaijual"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.sat as satuan,a.kali,a.hargajual,"
                       "a.hargabeli,a.total,a.keterangan from tmanualrj_d a left join "
                       "tm_barang b on a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("noret"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 100, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        QStringLiteral("Data Barang"),
    };
    s.totalLabel = QStringLiteral("Total Return = Rp ");
    // Sums nilaijual over the same join and filters as the list.
    s.totalSql = QStringLiteral("select sum(a.nilaijual) ") + Tables;
    s.selectFirst = true;
    s.listTemplate = QStringLiteral("DataMRJ");
    s.noSelection = QStringLiteral("Nomor Return Belum dipilih!");
    return s;
}

} // namespace

TFDataManualRJ::TFDataManualRJ(QWidget *parent) : DocumentBrowser(manualReturnBrowser(), parent)
{
    // These buttons act on the selected return.
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport})
        offer(b);
}

bool TFDataManualRJ::mayChange() const
{
    // Editing needs the sales-return edit right.
    return rightHeldOrSaid(mainState().CanEditSalesReturn, QStringLiteral("Edit Return Jual"));
}

bool TFDataManualRJ::mayDelete() const
{
    // Deleting checks the sales edit right, not the sales-return one.
    return rightHeldOrSaid(mainState().CanEditSale, QStringLiteral("Edit Penjualan"));
}

void TFDataManualRJ::editDocument(qint64 number)
{
    // The entry window loads the number and saves it back as an edit.
    editInNewWindow<TFManualRJ>(number, u"Edit Return Jual"_qs);
}

void TFDataManualRJ::deleteDocument(qint64 number)
{
    // Nothing is deleted unless the user confirms.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Penjualan Nomor Return \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // The delete runs inside runWrite with a stock context built from the main state.
    runWrite([&] { deleteManualReturn(StockContext::of(mainState()), number); });
}

void TFDataManualRJ::printDocument(qint64 number)
{
    try {
        // The note is read from the saved rows, so a reprint shows what was stored. Errors are
        // shown instead of being thrown out of the handler.
        printManualReturnNote(readManualReturnNote(mainState().CN1, number), this);
    } catch (const DocumentRefused &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}
