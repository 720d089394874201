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
    // The grid's rows are shared, not copied: the sheet's rows are made from them as they
    // are written, on the writer's thread.
    const RowStore rows = grid.allRows();
    const QSqlRecord &fields = rows.fields();
    QList<std::pair<int, CellFormat>> cells;
    for (const GridColumn &column : grid.columns()) {
        sheet.columns << column.title;
        cells.append({fields.indexOf(column.field), column.format});
    }
    sheet.madeRows = rows.size();
    sheet.makeRow = [rows, cells](qsizetype r) {
        QVariantList values;
        values.reserve(cells.size());
        for (const auto &[field, format] : cells)
            values << sheetValue(rows.value(r, field), format);
        return values;
    };
    return sheet;
}
