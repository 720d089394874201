#include "GridRows.h"

#include <QHeaderView>
#include <QTableView>

void useCompactRows(QTableView *grid)
{
    QHeaderView *rows = grid->verticalHeader();
    const int height = grid->fontMetrics().height() + 6;
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
}
