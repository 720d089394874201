/*
 * Builds the warning dialog. Its three read-only tables for low stock, sales due and purchases due
 * are filled once at construction, and a fourth tab lists failed sends to the central database,
 * with buttons to send one again or drop it. The constructor lays out every tab first; FormCreate
 * then loads the tables and calls showFailedRows, which also rebuilds the failure tab after each
 * button action. Each failure row keeps its id and its held flag in its first cell, and both
 * button handlers read them back through selectedFailedRow. Only user level "1" sees statements
 * and can act; other users see a notice in their place and disabled buttons.
 */
#include "uperingatan.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "FailedRows.h"
#include "LogExcerpt.h"
#include "MainState.h"
#include "NumberText.h"
#include "ShownStatement.h"
#include "Warnings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Whether a "Gagal Kirim" row is the queue's held row, in its first cell's data.
constexpr int HeldRole = Qt::UserRole + 1;

// All four tables share this setup: one column per title, no editing, whole-row selection and no
// row numbers. Rows start at zero and grow only through addRow.
QTableWidget *grid(const char *name, const QStringList &titles)
{
    auto *g = new QTableWidget(0, int(titles.size()));
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

// Appends one row at the end and fills cells from the left in list order; columns past the list's
// length get no item.
void addRow(QTableWidget *g, const QStringList &cells)
{
    const int row = g->rowCount();
    g->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells[c]));
}

QString shown(const QDate &date)
{
    // Every date in the due tables uses a two-digit day and month and a four-digit year, separated
    // by slashes.
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// What "Buang" asks; a row whose earlier send may have run may be held centrally already.
QString dropQuestion(bool mayHaveRun)
{
    // mayHaveRun can be true only for a held row; BtnBuangClick reads it from the database just
    // before asking.
    if (mayHaveRun)
        return QStringLiteral("Buang data ini? Data ini mungkin sudah dijalankan di database "
                              "pusat pada pengiriman sebelumnya yang hasilnya tidak pasti, jadi "
                              "database pusat bisa jadi sudah memilikinya. Data tidak akan "
                              "dikirim lagi; periksa di database pusat apakah data ini ada.");
    return QStringLiteral("Buang data ini? Data tidak akan pernah dikirim, sehingga database "
                          "pusat tidak memilikinya dan tidak lagi sama dengan data cabang.");
}

} // namespace

// Member initializers run in declaration order and create every grid with its titles, plus the
// label and both buttons, before the body runs. failedRowsPage, called from the body, relies on
// DBGrid4, lblSinkron and the two buttons already existing.
TFPeringatan::TFPeringatan(QWidget *parent)
    : QDialog(parent), PageControl1(new QTabWidget),
      DBGrid1(grid("DBGrid1", {QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"),
                               QStringLiteral("Stok Akhir"), QStringLiteral("Stok Min"),
                               QStringLiteral("Satuan")})),
      DBGrid2(grid("DBGrid2", {QStringLiteral("No. Jual"), QStringLiteral("TglJual"),
                               QStringLiteral("IDMember"), QStringLiteral("Nama Member"),
                               QStringLiteral("Telp"), QStringLiteral("Nilai Jual"),
                               QStringLiteral("Nilai Bayar"), QStringLiteral("Tipe Bayar"),
                               QStringLiteral("Jatuh Tempo")})),
      DBGrid3(grid("DBGrid3", {QStringLiteral("Nobeli"), QStringLiteral("Tglbeli"),
                               QStringLiteral("Kode Supplier"), QStringLiteral("Nama Supplier"),
                               QStringLiteral("Nilai Beli"), QStringLiteral("Nilai Bayar"),
                               QStringLiteral("Tipe Bayar"), QStringLiteral("Jatuh Tempo")})),
      DBGrid4(grid("DBGrid4", {QStringLiteral("ID Trx"), QStringLiteral("Tanggal"),
                               QStringLiteral("Perintah"), QStringLiteral("Alasan")})),
      lblSinkron(new QLabel), BtnKirimUlang(new QPushButton(QStringLiteral("Kirim Ulang"))),
      BtnBuang(new QPushButton(QStringLiteral("Buang")))
{
    setObjectName(QStringLiteral("FPeringatan"));
    setWindowTitle(QStringLiteral("Peringatan!"));
    auto *heading = new QLabel(QStringLiteral("INFORMASI PENTING!"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral(
        "background: #c62828; color: white; font-weight: bold; font-size: 16pt; padding: 8px;"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBGrid1, QStringLiteral("Stok Limit"));
    PageControl1->addTab(DBGrid2, QStringLiteral("Penjualan Jatuh Tempo"));
    PageControl1->addTab(DBGrid3, QStringLiteral("Pembelian Jatuh Tempo"));
    PageControl1->addTab(failedRowsPage(), QStringLiteral("Gagal Kirim"));
    auto *close = new QPushButton(QStringLiteral("Tutup"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 500);
    // Data is loaded only after all tabs exist, because it writes into every grid and the label.
    // Tab 0 is set current afterwards, so the dialog opens on "Stok Limit" unless showRefusals is
    // called later.
    FormCreate();
    PageControl1->setCurrentIndex(0);
}

void TFPeringatan::FormCreate()
{
    Database &db = mainState().CN1;
    const QDate today = Clock::today();
    // All reads use the main connection CN1 and one value of today from Clock. Stock figures go
    // through plainNumberText and money through toDisplay.
    for (const LowStockItem &i : lowStockItems(db))
        addRow(DBGrid1,
               {i.code, i.name, plainNumberText(i.stock), plainNumberText(i.minimum), i.unit});
    for (const DueDocument &d : dueSales(db, today)) {
        addRow(DBGrid2, {d.number, shown(d.date), d.partyId, d.partyName, d.phone,
                         d.value.toDisplay(), d.paid.toDisplay(), d.paymentType, shown(d.due)});
    }
    for (const DueDocument &d : duePurchases(db, today)) {
        addRow(DBGrid3, {d.number, shown(d.date), d.partyId, d.partyName, d.value.toDisplay(),
                         d.paid.toDisplay(), d.paymentType, shown(d.due)});
    }
    showFailedRows();
}

QWidget *TFPeringatan::failedRowsPage()
{
    BtnKirimUlang->setObjectName(QStringLiteral("BtnKirimUlang"));
    BtnBuang->setObjectName(QStringLiteral("BtnBuang"));
    // Only the owner decides what becomes of a write the central database refused.
    const bool owner = mainState().UserLevel == u"1";
    // Both buttons stay visible but are disabled for other users, with a tooltip saying why.
    // autoDefault is off so that Enter in the dialog does not fire a resend or a drop.
    for (QPushButton *b : {BtnKirimUlang, BtnBuang}) {
        b->setEnabled(owner);
        b->setAutoDefault(false);
        if (!owner)
            b->setToolTip(QStringLiteral("Hanya user level 1"));
    }
    connect(BtnKirimUlang, &QPushButton::clicked, this, &TFPeringatan::BtnKirimUlangClick);
    connect(BtnBuang, &QPushButton::clicked, this, &TFPeringatan::BtnBuangClick);
    lblSinkron->setObjectName(QStringLiteral("lblSinkron"));
    lblSinkron->setWordWrap(true);
    lblSinkron->setStyleSheet(QStringLiteral("color: red;"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(lblSinkron);
    layout->addWidget(DBGrid4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKirimUlang);
    buttons->addWidget(BtnBuang);
    layout->addLayout(buttons);
    return page;
}

void TFPeringatan::showRefusals()
{
    // DBGrid4's parent is the page that failedRowsPage builds, because its layout adopts the grid,
    // and that page is the tab. Selecting it opens "Gagal Kirim".
    PageControl1->setCurrentWidget(DBGrid4->parentWidget());
}

// Rebuilds the tab from scratch. Each non-empty stop reason becomes one line of the label, and the
// label hides when both reasons are empty. The grid is then emptied and refilled with the open
// failed rows.
void TFPeringatan::showFailedRows()
{
    QStringList stops;
    for (const QString &reason : {mainState().SendHeldReason, mainState().PollRefusedReason}) {
        if (!reason.isEmpty())
            stops << reason;
    }
    lblSinkron->setText(stops.join(u'\n'));
    lblSinkron->setHidden(stops.isEmpty());
    Database &db = mainState().CN1;
    QList<FailedRow> rows = openFailedRows(db);
    // The held queue row, when there is one, is put first so that it is row 0 and is the row
    // preselected below.
    if (const std::optional<FailedRow> held = heldQueueRow(db))
        rows.prepend(*held);
    // The statements carry password hashes and members' data: only the owner reads them.
    const bool owner = mainState().UserLevel == u"1";
    // Spans from an earlier fill are cleared along with the rows, so a new fill starts without any
    // merged cells.
    DBGrid4->clearSpans();
    DBGrid4->setRowCount(0);
    for (const FailedRow &row : rows) {
        const QString when = row.when.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        if (owner) {
            // The owner's fourth cell holds the reason's log excerpt, then a newline and the
            // advice that refusalAdvice derives from the same reason.
            addRow(DBGrid4, {row.idtrx, when, shownStatement(row.statement),
                             logExcerpt(row.reason) + u'\n' + refusalAdvice(row.reason)});
        } else {
            addRow(DBGrid4, {row.idtrx, when,
                             QStringLiteral("Pengiriman ke database pusat berhenti. Hubungi "
                                            "pemilik (user level 1)."),
                             QString()});
            // The notice covers columns 2 and 3: a span of one row and two columns, starting at
            // column 2 of the row just added.
            DBGrid4->setSpan(DBGrid4->rowCount() - 1, 2, 1, 2);
        }
        // Whatever the view, the first cell always holds an item (idtrx). It stores the row id
        // under UserRole and the held flag under HeldRole, which is what selectedFailedRow reads.
        // Held rows are drawn in red.
        QTableWidgetItem *first = DBGrid4->item(DBGrid4->rowCount() - 1, 0);
        first->setData(Qt::UserRole, row.id);
        first->setData(HeldRole, row.held);
        if (row.held)
            first->setForeground(Qt::red);
    }
    // Row 0 is preselected, so a button works without the user first clicking a row.
    if (DBGrid4->rowCount() > 0)
        DBGrid4->selectRow(0);
}

std::optional<TFPeringatan::Selected> TFPeringatan::selectedFailedRow()
{
    // currentRow() is -1 when there is no current row, and item() then gives null. An empty grid
    // ends in the same "choose a row first" message.
    const QTableWidgetItem *item = DBGrid4->item(DBGrid4->currentRow(), 0);
    if (!item) {
        dialogs().information(QStringLiteral("Pilih data gagal kirim terlebih dahulu."));
        return std::nullopt;
    }
    return Selected{item->data(Qt::UserRole).toLongLong(), item->data(HeldRole).toBool()};
}

void TFPeringatan::BtnKirimUlangClick()
{
    MainState &s = mainState();
    // Returns at once for any level but "1", whatever the button's state, since the method is
    // public and can be called directly.
    if (s.UserLevel != u"1")
        return;
    const std::optional<Selected> row = selectedFailedRow();
    if (!row)
        return;
    try {
        // A held row is released in its place in the queue after confirmation and needs no online
        // check. Any other row is resent directly, which needs OnlineSync and uses BaseUrl,
        // RunSource and the user's id. Its confirmation warns that the row lands after newer data.
        if (row->held) {
            if (!dialogs().confirm(QStringLiteral(
                    "Kirim ulang data ini di tempatnya dalam antrian? Pastikan penyebab "
                    "penolakannya sudah diperbaiki di database pusat.")))
                return;
            releaseHeldRow(s.CN1, row->id);
        } else {
            if (!s.OnlineSync) {
                dialogs().warning(QStringLiteral("Sinkronisasi online tidak aktif, data tidak "
                                                 "dapat dikirim ulang."));
                return;
            }
            if (!dialogs().confirm(QStringLiteral(
                    "Data ini akan dijalankan di database pusat setelah data yang lebih baru, "
                    "sehingga dapat menimpa perubahan yang lebih baru. Kirim ulang?")))
                return;
            resendFailedRow(s.CN1, s.BaseUrl, s.RunSource, row->id, s.UserId, Clock::now());
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    showFailedRows();
}

void TFPeringatan::BtnBuangClick()
{
    MainState &s = mainState();
    if (s.UserLevel != u"1")
        return;
    const std::optional<Selected> row = selectedFailedRow();
    if (!row)
        return;
    try {
        // Read now: the list may have been filled before a try of the row.
        const bool mayHaveRun = row->held && heldRowMayHaveRun(s.CN1, row->id);
        if (!dialogs().confirm(dropQuestion(mayHaveRun)))
            return;
        // Held rows are dropped with the mayHaveRun value read just above. Other rows go through
        // dropFailedRow, which takes no such flag.
        if (row->held)
            dropHeldRow(s.CN1, row->id, mayHaveRun, s.UserId, Clock::now());
        else
            dropFailedRow(s.CN1, row->id, s.UserId, Clock::now());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    showFailedRows();
}
