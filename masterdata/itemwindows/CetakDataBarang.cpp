/*
 * Builds what the items window prints and exports from its grid. reportData takes the stock total
 * and the company name up front. It then reads all rows beside the window and converts each value
 * with the format its column has in DataBarangGrid. sheet filters the grid's columns and hands
 * them to sheetOfBeside. When showCost is false, cost fields are blanked in the report and dropped
 * from the sheet.
 */
#include "CetakDataBarang.h"

#include "DataBarangGrid.h"
#include "GridRowsBeside.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "SqlGridModel.h"

#include <QSqlField>
#include <QSqlRecord>

namespace CetakDataBarang {

namespace {

// A field that DataBarangGrid does not list is formatted as text.
CellFormat formatOf(const QString &field)
{
    for (const GridColumn &column : DataBarangGrid::columns()) {
        if (column.field == field)
            return column.format;
    }
    return CellFormat::Text;
}

} // namespace

std::optional<ReportData> reportData(QWidget *from, const SqlGridModel &grid, bool showCost)
{
    // The total is taken before the rows are read, as SQL text, or left as an invalid variant so
    // "totalnilai" prints empty.
    const QVariant total = showCost ? QVariant(stockValue(grid).toSqlText()) : QVariant();
    return makeFromRowsBeside(
        from, grid,
        [showCost, total, company = mainState().CompanyName](const RowStore &read,
                                                              WorkProgress &progress) {
            RowSource rows;
            const QSqlRecord &fields = read.fields();
            for (int f = 0; f < fields.count(); ++f)
                rows.columns << fields.fieldName(f);
            // Formats are looked up once per field, not once per row.
            QList<CellFormat> formats;
            for (const QString &field : rows.columns)
                formats << formatOf(field);
            eachRow(read, progress, [&](qsizetype r) {
                QVariantList values;
                for (int f = 0; f < rows.columns.size(); ++f) {
                    const bool hidden = !showCost && DataBarangGrid::isCostField(rows.columns[f]);
                    // A hidden cost value becomes an empty variant, so the columns keep their
                    // positions.
                    values << (hidden ? QVariant() : reportValue(read.value(r, f), formats[f]));
                }
                rows.rows << values;
            });
            ReportData data;
            data.addSource(QStringLiteral("barang"), std::move(rows));
            data.setVariable(QStringLiteral("judul"), QStringLiteral("Data Barang"));
            data.setVariable(QStringLiteral("perusahaan"), company);
            data.setVariable(QStringLiteral("totalnilai"), total);
            return data;
        });
}

std::optional<GridSheet> sheet(QWidget *from, const SqlGridModel &grid, bool showCost)
{
    QList<GridColumn> exported;
    // Unlike the printout, the export leaves hidden cost columns out entirely.
    for (const GridColumn &column : grid.columns()) {
        if (showCost || !DataBarangGrid::isCostField(column.field))
            exported << column;
    }
    return sheetOfBeside(from, QStringLiteral("Data Barang"), grid, {}, exported);
}

Money stockValue(const SqlGridModel &grid)
{
    // The grid's total is the database sum that CetakDataBarang::StockValue names.
    return Money::fromVariant(grid.total());
}

} // namespace CetakDataBarang
