/*
 * A browser of the pack-split log, built on DocumentBrowser from a Setup, where deleting an entry
 * undoes that split. packSplitBrowser supplies the query, the search fields and the grid columns.
 * The constructor adjusts the inherited widgets and adds a Refresh button. deleteDocument checks
 * the stock-edit right, asks for confirmation, and then calls undoPackSplit with the station's
 * context.
 */
#include "upecahbarang.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PackSplitUndo.h"
#include "RunWrite.h"
#include "StockPosting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

DocumentBrowser::Setup packSplitBrowser()
{
    // The fields are positional, so their order must follow DocumentBrowser::Setup. The left join
    // keeps splits whose user no longer exists, with an empty user name.
    DocumentBrowser::Setup s{
        QStringLiteral("FPecahBarang"),
        QStringLiteral("Laporan Pecah Barang"),
        QStringLiteral("Data Pecah Barang"),
        QString(),
        {QStringLiteral("select a.id,a.tanggal,a.tgledit,a.kodemaster,a.jumlah,a.total,a.kodebrg,"
                        "a.namabrg,a.userid,b.username,a.host from tpecahbarang a left join tuser b "
                        "on a.userid = b.userid where 1=1"),
         2, QStringLiteral("order by a.id")},
        2,
        QStringLiteral("a.tanggal"),
        1,
        -1,
        {{QStringLiteral("Kode Barang"), QStringLiteral("a.kodebrg")},
         {QStringLiteral("Nama Barang"), QStringLiteral("a.namabrg")},
         {QStringLiteral("Kode Master"), QStringLiteral("a.kodemaster")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")},
         {QStringLiteral("User Name"), QStringLiteral("b.username")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 60},
         {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 85, CellFormat::Date},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("Ambil Stok Ke"), QStringLiteral("kodemaster"), 110},
         {QStringLiteral("Jml Ambil"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
         {QStringLiteral("Total"), QStringLiteral("total"), 70, CellFormat::Quantity},
         {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("User Name"), QStringLiteral("username"), 120},
         {QStringLiteral("Host"), QStringLiteral("host"), 140}},
        QStringLiteral("id"),
        QStringLiteral("total"),
        {},
        QString(),
        {},
        QString(),
    };
    s.escapeDeletes = true;
    return s;
}

} // namespace

TFPecahBarang::TFPecahBarang(QWidget *parent)
    : DocumentBrowser(packSplitBrowser(), parent),
      BitBtn4(button("BitBtn4", QStringLiteral("&Refresh")))
{
    BtnHapus->setObjectName(QStringLiteral("BitBtn3"));
    Label7->hide(); // a split has no value to add up
    // Search starts on the second field, "Nama Barang".
    cbCari->setCurrentIndex(1);
    offer(BtnHapus);
    addButton(BitBtn4);
    // Refresh only clears the search through the inherited slot.
    connect(BitBtn4, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
}

void TFPecahBarang::deleteDocument(qint64 number)
{
    // Asked here rather than through mayChange, which would refuse without a word.
    if (!rightHeldOrSaid(mainState().CanEditItemStock, u"Edit Stok Data Barang"_qs))
        return;
    // The question names the id in quotes, and answering no leaves the data untouched.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Pecah Barang dengan ID \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // The right was already checked above, so the plain context from of() is used rather than
    // forSave.
    runWrite([&] { undoPackSplit(StockContext::of(mainState()), number); });
}
