/*
 * Builds the outbox browser from a DocumentBrowser setup: a query over toutbox narrowed by a
 * period on tgl and a search on tujuan, with seven columns and id as the key. The constructor
 * renames and offers the base delete button and adds three buttons of its own; refresh only clears
 * the search. Resend, single delete and period delete each ask for confirmation first and then
 * call a database helper on mainState().CN1. A DbError from any of them is shown in an error
 * dialog.
 */
#include "uoutbox.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "OutboxRows.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {

const QString NoSelection = QStringLiteral("Pesan belum dipilih!");

DocumentBrowser::Setup setup()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FOutbox"),
        QStringLiteral("Data Outbox"),
        QStringLiteral("Data Outbox"),
        {},
        {QStringLiteral("select id,tgl,nomor,ket,tujuan,sts,isi,terminal from toutbox where 1=1"),
         2, QStringLiteral("order by id")},
        2,
        QStringLiteral("tgl"),
        1,
        -1,
        {{QStringLiteral("No. Tujuan"), QStringLiteral("tujuan")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 50},
         {QStringLiteral("Tanggal"), QStringLiteral("tgl"), 130, CellFormat::DateTime},
         {QStringLiteral("Nomor"), QStringLiteral("nomor"), 70},
         {QStringLiteral("Ket"), QStringLiteral("ket"), 80},
         {QStringLiteral("Tujuan"), QStringLiteral("tujuan"), 110},
         {QStringLiteral("Status"), QStringLiteral("sts"), 70},
         {QStringLiteral("Isi Pesan"), QStringLiteral("isi"), 420}},
        QStringLiteral("id"),
        {},
        {},
        {},
        {},
        {},
    };
    // The address of the shared flag is passed, not its value, so the browser reads its current
    // state rather than a copy taken here.
    s.changedFlag = &mainState().OutboxChanged;
    s.periodLabel = QStringLiteral("Periode");
    s.noSelection = NoSelection;
    return s;
}

QString shortDate(const QDate &date)
{
    // Two-digit day and month with a four-digit year; used only for the period shown in the dialog
    // texts.
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFOutbox::TFOutbox(QWidget *parent)
    : DocumentBrowser(setup(), parent), BitBtn2(button("BitBtn2", QStringLiteral("Hapus Semua"))),
      BitBtn4(button("BitBtn4", QStringLiteral("&Refresh"))),
      Button1(button("Button1", QStringLiteral("Kirim Ulang")))
{
    // The base calls its delete button BitBtn4; here that is the refresh.
    BtnHapus->setObjectName(QStringLiteral("BitBtn1"));
    offer(BtnHapus);
    for (QPushButton *b : {BitBtn2, BitBtn4, Button1})
        addButton(b);
    Label7->hide(); // messages have no amount
    connect(BitBtn2, &QPushButton::clicked, this, &TFOutbox::BitBtn2Click);
    // Refresh has no handler of its own: it is only the base ClearSearch.
    connect(BitBtn4, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
    connect(Button1, &QPushButton::clicked, this, &TFOutbox::Button1Click);
}

void TFOutbox::Button1Click()
{
    // An empty number means no row is selected, so the warning is shown and no confirmation is
    // asked.
    const QString id = selectedNumber();
    if (id.isEmpty()) {
        dialogs().warning(NoSelection);
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Kirim Ulang SMS ke Nomor : ")
                           + selectedValue(u"tujuan"_qs).toString() + u'?'))
        return;
    try {
        // Only a database change through CN1; the list is not reopened here, so a changed status
        // shows after the next refresh.
        resendOutboxMessage(mainState().CN1, id.toLongLong());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFOutbox::deleteDocument(qint64 id)
{
    // Called by the base with the selected id; this second question is the only guard before the
    // row is deleted.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Pesan?")))
        return;
    try {
        deleteOutboxMessage(mainState().CN1, id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFOutbox::BitBtn2Click()
{
    Database &db = mainState().CN1;
    const QDate from = Tgl1->date();
    const QDate to = Tgl2->date();
    const QString period = shortDate(from) + QStringLiteral(" s/d ") + shortDate(to);
    try {
        // Counting first means an empty period gets an information message and never a
        // confirmation.
        const int all = countOutboxPeriod(db, from, to);
        if (all == 0) {
            dialogs().information(QStringLiteral("Tidak ada pesan periode tanggal ") + period
                                  + u'.');
            return;
        }
        QString question = QStringLiteral("Yakin Hapus Semua Pesan periode tanggal ") + period
                           + QStringLiteral("?\n") + QString::number(all)
                           + QStringLiteral(" pesan akan dihapus");
        // The search hides some, and the list may not show the newest yet.
        const int hidden = all - masterModel()->rowCount();
        // Example: 10 messages in the period and 7 rows listed gives hidden = 3, so the question
        // adds "termasuk 3 pesan yang tidak tampil di daftar"; zero or negative adds nothing.
        if (hidden > 0)
            question += QStringLiteral(", termasuk ") + QString::number(hidden)
                        + QStringLiteral(" pesan yang tidak tampil di daftar");
        if (!dialogs().confirm(question + u'.'))
            return;
        deleteOutboxPeriod(db, from, to);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // Reached after a deletion or a caught DbError, so the list is reloaded in both cases; a
    // cancel or an empty period returns before this.
    OpenMaster();
}
