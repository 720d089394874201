#include "CetakDataBarang.h"

#include "DataBarangGrid.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "SqlGridModel.h"

#include <QSqlField>
#include <QSqlRecord>

namespace CetakDataBarang {

namespace {

CellFormat formatOf(const QString &field)
{
    for (const GridColumn &column : DataBarangGrid::columns()) {
        if (column.field == field)
            return column.format;
    }
    return CellFormat::Text;
}

} // namespace

ReportData reportData(const SqlGridModel &grid, bool showCost)
{
    RowSource rows;
    const QSqlRecord &fields = grid.fields();
    for (int f = 0; f < fields.count(); ++f)
        rows.columns << fields.fieldName(f);
    QList<CellFormat> formats;
    for (const QString &field : rows.columns)
        formats << formatOf(field);
    for (const QSqlRecord &record : grid.allRecords()) {
        QVariantList values;
        for (int f = 0; f < rows.columns.size(); ++f) {
            const bool hidden = !showCost && DataBarangGrid::isCostField(rows.columns[f]);
            values << (hidden ? QVariant() : reportValue(record.value(f), formats[f]));
        }
        rows.rows << values;
    }
    ReportData data;
    data.addSource(QStringLiteral("barang"), std::move(rows));
    data.setVariable(QStringLiteral("judul"), QStringLiteral("Data Barang"));
    data.setVariable(QStringLiteral("perusahaan"), mainState().CompanyName);
    data.setVariable(QStringLiteral("totalnilai"),
                     showCost ? QVariant(stockValue(grid).toSqlText()) : QVariant());
    return data;
}

GridSheet sheet(const SqlGridModel &grid, bool showCost)
{
    QList<GridColumn> exported;
    for (const GridColumn &column : grid.columns()) {
        if (showCost || !DataBarangGrid::isCostField(column.field))
            exported << column;
    }
    GridSheet sheet{QStringLiteral("Data Barang"), {}, {}, 2, {}};
    for (const GridColumn &column : exported)
        sheet.columns << column.title;
    for (const QSqlRecord &record : grid.allRecords()) {
        QVariantList values;
        for (const GridColumn &column : exported)
            values << sheetValue(record.value(column.field), column.format);
        sheet.rows << values;
    }
    return sheet;
}

Money stockValue(const SqlGridModel &grid)
{
    return Money::fromVariant(grid.total());
}

} // namespace CetakDataBarang
