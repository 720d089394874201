/*
 * Sets up the browser of saved payroll runs and connects its edit and delete actions to the
 * payroll window and to the payroll store. The setup describes a master query over tpenggajian_m
 * joined to the users, a detail query over tpenggajian_d joined to the employees keyed on notrx,
 * the columns of both grids and a separate total query, and DocumentBrowser does the listing. Edit
 * opens the run in a TFPenggajian window, delete asks first and removes it, and mayChange refuses
 * with a warning when the user lacks the payroll edit right.
 */
#include "udatapenggajian.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "Payroll.h"
#include "RunWrite.h"
#include "StockPosting.h"
#include "upenggajian.h"

#include <QPushButton>

namespace {

// The braced fields are positional and must follow the order of DocumentBrowser::Setup; the three
// named fields after it are set by name.
DocumentBrowser::Setup payrollBrowser()
{
    // Each query ends in where 1=1, so conditions can be appended with "and" whether or not any
    // are given.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataPenggajian"),
        QStringLiteral("Data Penggajian Pegawai"),
        QStringLiteral("Master Data Penggajian"),
        QStringLiteral("Detail Data Penggajian"),
        {QStringLiteral("select a.notrx,a.tgltrx,a.nilai,a.tgledit,a.userid,b.username,a.host "
                        "from tpenggajian_m a left join tuser b on a.userid=b.userid where 1=1"),
         2, QStringLiteral("order by tgltrx,notrx")},
        2,
        QStringLiteral("tgltrx"),
        1,
        -1,
        {{QStringLiteral("Nomor Transaksi"), QStringLiteral("notrx")},
         {QStringLiteral("Nama User"), QStringLiteral("username")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Transaksi"), QStringLiteral("notrx"), 90},
         {QStringLiteral("Tgl Transaksi"), QStringLiteral("tgltrx"), 100, CellFormat::Date},
         {QStringLiteral("Nilai"), QStringLiteral("nilai"), 120, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 90},
         {QStringLiteral("User Name"), QStringLiteral("username"), 140},
         {QStringLiteral("Host"), QStringLiteral("host"), 160}},
        QStringLiteral("notrx"),
        QStringLiteral("nilai"),
        QStringLiteral("select a.kodepegawai,b.namapegawai,b.jabatan,a.gaji from tpenggajian_d a "
                       "left join tpegawai b on a.kodepegawai=b.kodepegawai where 1=1"),
        QStringLiteral("notrx"),
        {{QStringLiteral("Kode Pegawai"), QStringLiteral("kodepegawai"), 110},
         {QStringLiteral("Nama Pegawai"), QStringLiteral("namapegawai"), 220},
         {QStringLiteral("Jabatan"), QStringLiteral("jabatan"), 140},
         {QStringLiteral("Gaji"), QStringLiteral("gaji"), 120, CellFormat::Amount}},
        QString(),
    };
    // Uses the same alias and user join as the master query, so a search on username or a.userid
    // is also valid in the total.
    s.totalSql = QStringLiteral("select coalesce(sum(a.nilai),0) from tpenggajian_m a left join "
                                "tuser b on a.userid=b.userid where 1=1");
    s.noSelection = QStringLiteral("Nomor Transaksi Belum dipilih!");
    s.escapeDeletes = true;
    return s;
}

} // namespace

TFDataPenggajian::TFDataPenggajian(QWidget *parent) : DocumentBrowser(payrollBrowser(), parent)
{
    // Only these two actions are offered: runs are created in the payroll window, not here.
    offer(BtnEdit);
    offer(BtnHapus);
}

bool TFDataPenggajian::mayChange() const
{
    if (mainState().CanEditPayroll)
        return true;
    dialogs().warning(QStringLiteral("Anda tidak berhak mengubah Data Penggajian!"));
    return false;
}

void TFDataPenggajian::editDocument(qint64 number)
{
    editInNewWindow<TFPenggajian>(number, u"Edit Penggajian"_qs);
}

void TFDataPenggajian::deleteDocument(qint64 number)
{
    // Declining leaves the run untouched.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Penggajian Nomor Transaksi \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // The context is built from the main state with StockContext::of, not with forSave as the
    // payroll window's save does.
    runWrite([&] { deletePayroll(StockContext::of(mainState()), number); });
}
