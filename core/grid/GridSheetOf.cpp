/*
 * Turns a grid's rows into a GridSheet whose rows are built only when makeRow is called, with
 * numeric-format cells converted to Money. sheetOfBeside uses a non-paged grid's rows as they are.
 * For a paged grid it first reads every row on the reading thread through makeFromRowsBeside.
 */
#include "GridSheetOf.h"

#include "GridRowsBeside.h"
#include "Money.h"

QVariant reportValue(const QVariant &value, CellFormat format)
{
    // Null values and non-numeric columns pass through unchanged. Numeric ones become exact
    // decimal text, and a value Money cannot read throws DbError.
    if (value.isNull() || !isNumeric(format))
        return value;
    return Money::fromVariant(value).toSqlText();
}

QVariant sheetValue(const QVariant &value, CellFormat format)
{
    if (value.isNull() || !isNumeric(format))
        return value;
    // Like reportValue, but keeps the Money itself in the variant; the converter registered in
    // Money.cpp can still turn it into text.
    return QVariant::fromValue(Money::fromVariant(value));
}

namespace {

GridSheet sheetOfRows(const QString &title, const QList<GridColumn> &columns, const RowStore &rows,
                      ClosingLines closing)
{
    GridSheet sheet{title, {}, {}, 2, std::move(closing)};
    // The grid's rows are shared, not copied: the sheet's rows are made from them as they
    // are written, on the writer's thread.
    const QSqlRecord &fields = rows.fields();
    QList<std::pair<int, CellFormat>> cells;
    for (const GridColumn &column : columns) {
        sheet.columns << column.title;
        // QSqlRecord::indexOf gives -1 for a column whose field is not among the rows' fields.
        cells.append({fields.indexOf(column.field), column.format});
    }
    sheet.madeRows = rows.size();
    // rows and cells are captured by value, so makeRow stays usable after this function returns.
    sheet.makeRow = [rows, cells](qsizetype r) {
        QVariantList values;
        values.reserve(cells.size());
        for (const auto &[field, format] : cells)
            values << sheetValue(rows.value(r, field), format);
        return values;
    };
    return sheet;
}

} // namespace

GridSheet sheetOf(const QString &title, const SqlGridModel &grid, ClosingLines closing)
{
    return sheetOfRows(title, grid.columns(), grid.allRows(), std::move(closing));
}

std::optional<GridSheet> sheetOfBeside(QWidget *from, const QString &title,
                                       const SqlGridModel &grid, ClosingLines closing,
                                       QList<GridColumn> columns)
{
    // An empty column list means the grid's own columns.
    if (columns.isEmpty())
        columns = grid.columns();
    if (!grid.isPaged())
        return sheetOfRows(title, columns, grid.allRows(), std::move(closing));
    return makeFromRowsBeside(from, grid,
                              [title, columns = std::move(columns),
                               closing = std::move(closing)](const RowStore &rows, WorkProgress &) {
                                  return sheetOfRows(title, columns, rows, closing);
                              });
}
