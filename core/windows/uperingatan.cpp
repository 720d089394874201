#include "uperingatan.h"

#include "Clock.h"
#include "MainState.h"
#include "Warnings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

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

void addRow(QTableWidget *g, const QStringList &cells)
{
    const int row = g->rowCount();
    g->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells[c]));
}

QString shown(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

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
                               QStringLiteral("Tipe Bayar"), QStringLiteral("Jatuh Tempo")}))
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
    auto *close = new QPushButton(QStringLiteral("Tutup"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 500);
    FormCreate();
    PageControl1->setCurrentIndex(0);
}

void TFPeringatan::FormCreate()
{
    Database &db = mainState().CN1;
    const QDate today = Clock::today();
    for (const LowStockItem &i : lowStockItems(db))
        addRow(DBGrid1, {i.code, i.name, i.stock.toSqlText(), i.minimum.toSqlText(), i.unit});
    for (const DueDocument &d : dueSales(db, today)) {
        addRow(DBGrid2, {d.number, shown(d.date), d.partyId, d.partyName, d.phone,
                         d.value.toDisplay(), d.paid.toDisplay(), d.paymentType, shown(d.due)});
    }
    for (const DueDocument &d : duePurchases(db, today)) {
        addRow(DBGrid3, {d.number, shown(d.date), d.partyId, d.partyName, d.value.toDisplay(),
                         d.paid.toDisplay(), d.paymentType, shown(d.due)});
    }
}
