/*
 * Copies a grid into an export sheet. It takes the column titles in declared order, then each
 * row's values by field. A non-null value in a numeric-format column becomes Money's exact decimal
 * text.
 */
#include "GridSheetOf.h"

#include "Money.h"
#include "SqlGridModel.h"

GridSheet sheetOf(const QString &title, const SqlGridModel &grid)
{
    GridSheet sheet{title, {}, {}, 2, {}};
    for (const GridColumn &column : grid.columns())
        sheet.columns << column.title;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QVariantList values;
        for (const GridColumn &column : grid.columns()) {
            const QVariant value = grid.value(r, column.field);
            // Null values pass through unchanged, as do all values of non-numeric columns.
            values << (isNumeric(column.format) && !value.isNull()
                           ? QVariant(Money::fromVariant(value).toSqlText())
                           : value);
        }
        sheet.rows << values;
    }
    return sheet;
}
