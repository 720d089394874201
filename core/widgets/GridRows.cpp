#include "GridRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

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

void afterCellEditor(QAbstractItemView *grid, std::function<void()> step)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != grid && grid->isAncestorOf(focus))
        QMetaObject::invokeMethod(grid, std::move(step), Qt::QueuedConnection);
    else
        step();
}
