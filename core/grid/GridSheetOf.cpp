#include "GridSheetOf.h"

#include "Money.h"

QVariant reportValue(const QVariant &value, CellFormat format)
{
    if (value.isNull() || !isNumeric(format))
        return value;
    return Money::fromVariant(value).toSqlText();
}

QVariant sheetValue(const QVariant &value, CellFormat format)
{
    if (value.isNull() || !isNumeric(format))
        return value;
    return QVariant::fromValue(Money::fromVariant(value));
}

GridSheet sheetOf(const QString &title, const SqlGridModel &grid, ClosingLines closing)
{
    GridSheet sheet{title, {}, {}, 2, std::move(closing)};
    for (const GridColumn &column : grid.columns())
        sheet.columns << column.title;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QVariantList values;
        for (const GridColumn &column : grid.columns())
            values << sheetValue(grid.value(r, column.field), column.format);
        sheet.rows << values;
    }
    return sheet;
}
