/*
 * Lists the members' point exchanges in a DocumentBrowser configured by exchangeBrowser and
 * deletes one through deleteExchange. The base browser drives the flow: it asks mayChange before a
 * change, then calls deleteDocument with the selected row's id. deleteDocument asks for a
 * confirmation first and reports a database error in a dialog.
 */
#include "uhistorytukar.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MemberLoyalty.h"
#include "NamedWidgets.h"
#include "StockPosting.h"

#include <QPushButton>

namespace {

// The aggregate's values are given in DocumentBrowser::Setup's declaration order, so a field added
// or moved there shifts the meaning of every positional value here.
DocumentBrowser::Setup exchangeBrowser()
{
    // The left join still lists an exchange whose member row is missing, with an empty name.
    // "where 1=1" gives each filter a base to append to as an "and" clause.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataTukar"),
        QStringLiteral("History Tukar Poin"),
        QStringLiteral("History Tukar Poin"),
        {},
        {QStringLiteral("select a.id,a.idmember,b.namamember,a.awal,a.jmltukar,a.nilai,a.sisa,"
                        "a.tgl,a.tgledit from ttukarpoin a left join tmember b "
                        "on a.idmember=b.idmember where 1=1"),
         2, QStringLiteral("order by a.id")},
        2,
        QStringLiteral("a.tgl"),
        1,
        -1,
        {{QStringLiteral("Nama Member"), QStringLiteral("b.namamember")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 50},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 90},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 180},
         {QStringLiteral("Awal Poin"), QStringLiteral("awal"), 80, CellFormat::Number},
         {QStringLiteral("Jml Tukar"), QStringLiteral("jmltukar"), 80, CellFormat::Number},
         {QStringLiteral("Nilai Rp"), QStringLiteral("nilai"), 100, CellFormat::Amount},
         {QStringLiteral("Sisa Poin"), QStringLiteral("sisa"), 80, CellFormat::Number},
         {QStringLiteral("Tgl Tukar"), QStringLiteral("tgl"), 90, CellFormat::Date},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime}},
        QStringLiteral("id"),
        QStringLiteral("nilai"),
        {},
        {},
        {},
        {},
    };
    s.searchAsYouType = true;
    s.periodLabel = QStringLiteral("Periode");
    s.noSelection = QStringLiteral("Data Tukar Poin belum dipilih!");
    return s;
}

} // namespace

TFDataTukar::TFDataTukar(QWidget *parent)
    : DocumentBrowser(exchangeBrowser(), parent),
      BitBtn1(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn1"))
{
    addButton(BitBtn1);
    BtnHapus->setObjectName(QStringLiteral("BitBtn2"));
    offer(BtnHapus);
    // Refresh does not reload on its own; it goes through the base's ClearSearch, so the search is
    // cleared as well.
    connect(BitBtn1, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
}

bool TFDataTukar::mayChange() const
{
    // The message appears on every refused attempt. The flag is returned as read, so without the
    // right the caller gets false after the message.
    if (!mainState().CanDeleteExchange)
        dialogs().information(QStringLiteral("Anda tidak berhak menghapus History Tukar Poin!"));
    return mainState().CanDeleteExchange;
}

void TFDataTukar::deleteDocument(qint64 id)
{
    // Declining the confirmation returns before any database work is done.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus History Tukar Poin ID : %1 ?").arg(id)))
        return;
    // A DbError is shown as an error dialog and not passed on to the caller.
    try {
        deleteExchange(StockContext::of(mainState()), id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
