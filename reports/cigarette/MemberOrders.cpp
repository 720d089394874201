/*
 * Builds a member-by-item grid of a period's live sales. The header row holds three member columns
 * plus one column per item of the category. Each member with matching sales gets one row, and a
 * grouped query fills the cells by finding their row and column through two hashes. The cells hold
 * either quantities or counts of sales lines. shownOrderGrid then rewrites the figure cells for
 * display in a locale.
 */
#include "MemberOrders.h"

#include "Database.h"
#include "NumberText.h"

#include <QHash>
#include <QSqlQuery>

GridCells memberOrderGrid(Database &db, const ReportPeriod &period, const QString &category,
                          const QString &subCategory, OrderFigure figure)
{
    // The same item filter and binds restrict both the item columns and the sales, so every sold
    // item has a column.
    QString itemFilter = QStringLiteral("d.kategori=:k");
    Binds itemBinds{{QStringLiteral(":k"), category}};
    if (subCategory != semua()) {
        itemFilter += QStringLiteral(" and d.subkat=:s");
        itemBinds.append({QStringLiteral(":s"), subCategory});
    }
    GridCells cells{
        {QStringLiteral("ID Member"), QStringLiteral("Nama Member"), QStringLiteral("Alamat")}};
    QHash<QString, int> columnOf;
    for (QSqlQuery q = db.exec(QStringLiteral("select d.kodebrg,d.namabrg from tm_barang d where ")
                                   + itemFilter + QStringLiteral(" order by d.namabrg,d.kodebrg"),
                               itemBinds);
         q.next();) {
        // An item's column index is the header's size before its name is appended, so the first
        // item sits at column 3.
        columnOf.insert(q.value(0).toString(), int(cells.first().size()));
        cells.first().append(q.value(1).toString());
    }

    const QVariantList bounds = period.bounds(db.dialect());
    Binds binds = itemBinds;
    binds.append({QStringLiteral(":d1"), bounds.at(0)});
    binds.append({QStringLiteral(":d2"), bounds.at(1)});
    const QString sales =
        QStringLiteral(
            " from tjual_d a join tjual_m b on a.nojual=b.nojual join tm_barang d on "
            "d.kodebrg=a.kodebrg left join tmember c on c.idmember=b.idmember where not "
            "b.sts='Diedit' and not b.sts='Dibatalkan' and b.tgljual between :d1 and :d2 and ")
        + itemFilter;
    // Cells for items a member did not buy stay empty in quantity mode but show 0 in count mode.
    const QString empty = figure == OrderFigure::Quantity ? QString() : QStringLiteral("0");
    QHash<QString, int> rowOf;
    // The left join means a sale whose member is not in tmember still gets a row, with an empty
    // name and address.
    for (QSqlQuery q = db.exec(QStringLiteral("select b.idmember,c.namamember,c.alamat") + sales
                                   + QStringLiteral(" group by b.idmember,c.namamember,c.alamat "
                                                    "order by b.idmember"),
                               binds);
         q.next();) {
        rowOf.insert(q.value(0).toString(), int(cells.size()));
        QStringList row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        for (qsizetype i = 3; i < cells.first().size(); ++i)
            row.append(empty);
        cells.append(row);
    }

    // Quantity multiplies by kali without subtracting returns. count(b.nojual) counts matching
    // lines, so two lines of the same item in one sale count as 2.
    const QString aggregate = figure == OrderFigure::Quantity
                                  ? QStringLiteral("sum(a.jumlah*a.kali)")
                                  : QStringLiteral("count(b.nojual)");
    for (QSqlQuery q = db.exec(QStringLiteral("select b.idmember,d.kodebrg,") + aggregate + sales
                                   + QStringLiteral(" group by b.idmember,d.kodebrg"),
                               binds);
         q.next();) {
        const int row = rowOf.value(q.value(0).toString(), -1);
        const int column = columnOf.value(q.value(1).toString(), -1);
        // Pairs missing from either hash are skipped rather than growing the grid.
        if (row < 0 || column < 0)
            continue;
        // Quantities are stored in toSqlText form, which shownOrderGrid reads back with
        // Money::parse.
        cells[row][column] = figure == OrderFigure::Quantity
                                 ? Money::fromVariant(q.value(2)).toSqlText()
                                 : QString::number(q.value(2).toLongLong());
    }
    return cells;
}

GridCells shownOrderGrid(GridCells cells, const QLocale &locale)
{
    // Row 0 (the headers) and columns 0 to 2 (the member fields) are left alone. A cell
    // Money::parse cannot read, such as an empty one, stays as it is.
    for (qsizetype row = 1; row < cells.size(); ++row) {
        for (qsizetype column = 3; column < cells[row].size(); ++column) {
            if (const std::optional<Money> figure = Money::parse(cells[row][column]))
                cells[row][column] = plainNumberText(*figure, locale);
        }
    }
    return cells;
}
