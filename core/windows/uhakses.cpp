/*
 * Shows every right as a row with one tick per level 2 to 5 and stores each tick the moment it
 * changes. FormShow fills the grid from the rows that loadRightRows reads on the main connection,
 * and only then does the constructor connect itemChanged, so filling the grid writes nothing.
 * DBGrid1CellChanged turns the changed cell's column into a level and calls setLevelRight. If the
 * write throws, it puts the tick back.
 */
#include "uhakses.h"

#include "AccessRights.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "MainState.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Level of the first check column: grid column c stands for level firstLevel + c - 1, so column 1
// is level 2 and column 4 is level 5.
constexpr int firstLevel = 2;

} // namespace

TFHakses::TFHakses(QWidget *parent) : QDialog(parent), DBGrid1(new QTableWidget)
{
    setObjectName(QStringLiteral("FHakses"));
    setWindowTitle(QStringLiteral("Hak Akses"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Aplikasi"), QStringLiteral("Level 2"),
                                        QStringLiteral("Level 3"), QStringLiteral("Level 4"),
                                        QStringLiteral("Level 5")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    // Must run before the itemChanged connection below, or creating each tick item would be
    // written back as a change.
    FormShow();
    // Every right's whole name beside the four ticks; as high as a shop's screen allows.
    DBGrid1->setMinimumWidth(fitColumns(DBGrid1));
    // The width comes from the layout's size hint, which now includes the grid's minimum width;
    // the height is fixed at 600.
    resize(minimumSizeHint().width(), 600);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFHakses::DBGrid1CellChanged);
}

void TFHakses::FormShow()
{
    const QList<RightRow> rows = loadRightRows(mainState().CN1);
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto *name = new QTableWidgetItem(rows[r].name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        DBGrid1->setItem(r, 0, name);
        for (int i = 0; i < 4; ++i) {
            auto *tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // granted holds four entries, one per check column, indexed from 0 for level 2.
            tick->setCheckState(rows[r].granted[i] ? Qt::Checked : Qt::Unchecked);
            DBGrid1->setItem(r, i + 1, tick);
        }
    }
}

void TFHakses::DBGrid1CellChanged(QTableWidgetItem *item)
{
    // Name cells are not user-checkable, so only a tick column can carry a right change.
    if (item->column() == 0)
        return;
    const bool granted = item->checkState() == Qt::Checked;
    try {
        // Example: a tick in column 3 of the row named in column 0 writes level 2 + 3 - 1 = 4 for
        // that right.
        setLevelRight(mainState().CN1, DBGrid1->item(item->row(), 0)->text(),
                      firstLevel + item->column() - 1, granted);
    } catch (const DbError &e) {
        // The tick shows what is stored.
        const QSignalBlocker quiet(DBGrid1);
        // The blocker keeps this reversal from raising itemChanged again, which would call this
        // handler and retry the write that just failed.
        item->setCheckState(granted ? Qt::Unchecked : Qt::Checked);
        dialogs().error(e.message());
    }
}
