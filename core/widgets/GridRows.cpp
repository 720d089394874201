#include "GridRows.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

void useCompactRows(QTableView *grid)
{
    QHeaderView *rows = grid->verticalHeader();
    const int height = grid->fontMetrics().height() + 6;
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
}

void keepRowsInView(QTableView *grid, int rows)
{
    useCompactRows(grid);
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height()
                           + rows * grid->verticalHeader()->defaultSectionSize()
                           + 2 * grid->frameWidth() + scrollBar);
}

int fitColumns(QTableView *grid, ColumnFit fit)
{
    const QAbstractItemView *view = grid; // the table view hides the hint it gives
    const QHeaderView *titles = grid->horizontalHeader();
    int needed = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!grid->verticalHeader()->isHidden())
        needed += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < titles->count(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        int width = std::max(titles->sectionSizeHint(c), view->sizeHintForColumn(c));
        if (fit == ColumnFit::NeverNarrower)
            width = std::max(width, grid->columnWidth(c));
        grid->setColumnWidth(c, width);
        needed += width;
    }
    return needed;
}

void afterCellEditor(QAbstractItemView *grid, std::function<void()> step)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != grid && grid->isAncestorOf(focus))
        QMetaObject::invokeMethod(grid, std::move(step), Qt::QueuedConnection);
    else
        step();
}

void dropCellEditor(QAbstractItemView *grid)
{
    // The view edits only at its cursor. Closed with no commit, the editor's text goes with
    // it, and the view no longer asks the model where to place it.
    const QModelIndex cell = grid->currentIndex();
    if (QWidget *editor = grid->indexWidget(cell))
        Q_EMIT grid->itemDelegateForIndex(cell)->closeEditor(editor);
}
