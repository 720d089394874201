/*
 * Builds the two member order tabs from one routine; which is 0 for quantities and 1 for
 * frequencies, and it selects the tab's widgets and its slot in m_orderCells. Tampil fetches the
 * grid in C number form, keeps it in m_orderCells[which], and shows a copy in the desktop's
 * decimal form. Export writes the kept C-form cells from the last Tampil of that tab, not the text
 * on screen.
 */
#include "ulaprokok.h"

#include "CellsGrid.h"
#include "MainState.h"
#include "MemberOrders.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QWidget *TFLapRokok::orderTab(int which)
{
    auto *tab = new QWidget;
    const ReportPeriod month = ReportPeriod::thisMonth();
    // Index 0 is the quantity tab; any other value builds the frequency tab's widgets.
    const bool quantity = which == 0;
    QDateEdit *from = periodEdit(quantity ? "tgl01" : "tgl5", month.from);
    QDateEdit *to = periodEdit(quantity ? "tgl02" : "tgl6", month.to);
    auto *category = named(new QComboBox, quantity ? "cbkatorder" : "cbkatorder1");
    // The lambda captures this tab's own category combo, so each sub-category list follows its own
    // tab.
    RefreshingComboBox *sub =
        refreshingFilterCombo(quantity ? "cbsubkatorder" : "cbsubkatorder1",
                              [category] { return subCategoryValues(category->currentText()); });
    auto *show = named(new QPushButton(QStringLiteral("Tampil")),
                       quantity ? "btntampilorder" : "btntampilorder1");
    auto *exportButton = named(new QPushButton(QStringLiteral("Export To Excel")),
                               quantity ? "btnexport2" : "btnexport3");
    // After the widgets are made, the conditional assignments store each one in the member for its
    // tab, which the show and export code read.
    QTableWidget *grid = cellsGrid(quantity ? "StringGrid1" : "StringGrid2");
    (quantity ? tgl01 : tgl5) = from;
    (quantity ? tgl02 : tgl6) = to;
    (quantity ? cbkatorder : cbkatorder1) = category;
    (quantity ? cbsubkatorder : cbsubkatorder1) = sub;
    (quantity ? btntampilorder : btntampilorder1) = show;
    (quantity ? btnexport2 : btnexport3) = exportButton;
    (quantity ? StringGrid1 : StringGrid2) = grid;

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Periode")));
    filters->addWidget(from);
    filters->addWidget(new QLabel(QStringLiteral("s/d")));
    filters->addWidget(to);
    filters->addWidget(new QLabel(QStringLiteral("Kategori")));
    filters->addWidget(category);
    filters->addWidget(new QLabel(QStringLiteral("Sub Kategori")));
    filters->addWidget(sub);
    filters->addWidget(show);
    filters->addWidget(exportButton);
    filters->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    // which is captured by value, so each tab's buttons act only on that tab.
    connect(show, &QPushButton::clicked, this, [this, which] { showOrders(which); });
    connect(exportButton, &QPushButton::clicked, this, [this, which] { exportOrders(which); });
    return tab;
}

void TFLapRokok::showOrders(int which)
{
    const bool quantity = which == 0;
    // The C-form cells are kept for export, so a figure like 2.5 goes to the sheet as "2.5".
    m_orderCells[which] =
        memberOrderGrid(mainState().CN1, quantity ? periodOf(tgl01, tgl02) : periodOf(tgl5, tgl6),
                        (quantity ? cbkatorder : cbkatorder1)->currentText(),
                        (quantity ? cbsubkatorder : cbsubkatorder1)->currentText(),
                        quantity ? OrderFigure::Quantity : OrderFigure::Frequency);
    // shownOrderGrid works on a copy: under id_ID the grid shows "2,5" while m_orderCells keeps
    // "2.5".
    showCells(quantity ? StringGrid1 : StringGrid2, shownOrderGrid(m_orderCells[which]));
}

void TFLapRokok::exportOrders(int which)
{
    // The file name is the tab's prefix with the period taken from that tab's own date edits.
    exportCellsToXls(
        m_orderCells[which],
        which == 0
            ? periodFileName(QStringLiteral("List_Order_member_"), periodOf(tgl01, tgl02))
            : periodFileName(QStringLiteral("Frekuensi_transaksi_member_"), periodOf(tgl5, tgl6)));
}

// Does what the tab's Tampil button does.
void TFLapRokok::btntampilorderClick()
{
    showOrders(0);
}

void TFLapRokok::btntampilorder1Click()
{
    showOrders(1);
}

void TFLapRokok::btnexport2Click()
{
    exportOrders(0);
}

void TFLapRokok::btnexport3Click()
{
    exportOrders(1);
}
