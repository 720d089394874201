#pragma once

#include "SqlGridModel.h"

#include <QStringList>

// The grid of the items window: its query lines and columns.
namespace DataBarangGrid {

// The lines of the grid query that the filters, the search and a title click replace.
enum Line {
    CategoryLine = 1,
    SubCategoryLine = 2,
    SearchLine = 3, // the search, the code lookup, "&Refresh", "Batal"
    VatLine = 4,
    OrderLine = 5,
};

QStringList queryLines();
// The columns after the check column, in grid order.
QList<GridColumn> columns();
// What the grid is ordered by for a field: the field itself, or the expression a computed
// field stands for, so pages can be found by it.
QString orderExpression(const QString &field);
// The fields that tell the cost: shown only to users with the right to see it.
bool isCostField(const QString &field);

} // namespace DataBarangGrid
