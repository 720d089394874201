/*
 * Sets up the expenses book, whose window is a tab widget: the first tab holds this book's form
 * and list, the second the income book as a whole window of its own.
 */
#include "udatapengeluaran.h"

#include "ColumnLimit.h"
#include "NamedWidgets.h"
#include "udatapemasukan.h"

#include <QTabWidget>

namespace {

// Columns as in the income book, with the purpose in place of payer and address.
CashBookWindow::Setup spendingBrowser()
{
    return {CashBook::Expenses,
            QStringLiteral("FPengeluaran"),
            QStringLiteral("Laporan Pengeluaran"),
            QStringLiteral("Keperluan"),
            QStringLiteral("Total Pengeluaran = Rp "),
            QStringLiteral("LaporanPengeluaran"),
            {{QStringLiteral("ID"), QStringLiteral("id"), 60},
             {QStringLiteral("Keperluan"), QStringLiteral("keperluan"), 240},
             {QStringLiteral("Kategori"), QStringLiteral("kategori"), 120},
             {QStringLiteral("Nilai"), QStringLiteral("nilai"), 110, CellFormat::Amount},
             {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 90, CellFormat::Date},
             {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
             {QStringLiteral("User ID"), QStringLiteral("userid"), 90},
             {QStringLiteral("Host"), QStringLiteral("host"), 150}}};
}

} // namespace

TFPengeluaran::TFPengeluaran(QWidget *parent)
    : CashBookWindow(spendingBrowser(), parent),
      PageControl1(named(new QTabWidget, "PageControl1")),
      TabSheet1(named(new QWidget, "TabSheet1")), Eperlu(named(new QLineEdit, "Eperlu")),
      FPemasukan(new TFPemasukan)
{
    limitToColumn(Eperlu, u"tpengeluaran", u"keperluan");
    // The book is built on TabSheet1, not on the window, so its Esc shortcut answers only while
    // focus is in this tab.
    build({{QStringLiteral("Keperluan"), Eperlu}}, TabSheet1);
    // The tab captions are the two windows' titles, set from their setups in the base constructor.
    PageControl1->addTab(TabSheet1, windowTitle());
    // FPemasukan is made without a parent; addTab makes the tab widget its parent.
    PageControl1->addTab(FPemasukan, FPemasukan->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
}

void TFPengeluaran::showEntry(const CashEntry &entry)
{
    Eperlu->setText(entry.keperluan);
}

void TFPengeluaran::readEntry(CashEntry &entry) const
{
    entry.keperluan = Eperlu->text();
}

void TFPengeluaran::clearEntry()
{
    Eperlu->clear();
}

QString TFPengeluaran::mainText() const
{
    return Eperlu->text();
}

QString TFPengeluaran::saveQuestion() const
{
    return QStringLiteral("Yakin ") + btnSimpan->text()
           + QStringLiteral(" Data Pengeluaran untuk keperluan : ") + Eperlu->text()
           + QStringLiteral("?");
}

QString TFPengeluaran::deleteQuestion(int row) const
{
    // Names the purpose from the grid row being deleted, not from the form.
    return QStringLiteral("Yakin Hapus Data Pengeluaran untuk keperluan : ")
           + gridModel()->text(row, QStringLiteral("keperluan")) + QStringLiteral("?");
}
