/*
 * Keeps the VAT percent of each item category in tppnkategori and the main window's
 * "category=percent" list in step. Loading rebuilds the list from every row. Adding checks the
 * percent, refuses a category already stored, inserts the row and appends its line. Removing
 * deletes the category's rows and drops its lines.
 */
#include "CategoryVat.h"

#include "Database.h"
#include "SharedHelpers.h"

namespace {

QString vatLine(const QString &category, const QString &percent)
{
    return category + u'=' + percent;
}

} // namespace

QStringList loadCategoryVat(Database &db)
{
    QStringList lines;
    QSqlQuery q = db.exec(QStringLiteral("select * from tppnkategori"));
    while (q.next())
        lines << vatLine(q.value(0).toString(), q.value(1).toString());
    return lines;
}

CategoryVatAdd addCategoryVat(Database &db, const QString &category, const QString &percent,
                              QStringList &categoryVat)
{
    // Examples: "7" and "07" both give 7. "100" is three characters, so it gives 0. "", "0" and
    // "00" also give 0, so each of these three and "100" ends in NotAPercent.
    const bool twoDigitsAtMost = percent.size() <= 2 && isDigits(percent);
    // "00" is as much a zero as "0".
    const int value = twoDigitsAtMost ? percent.toInt() : 0;
    if (category.isEmpty() || value < 1)
        return CategoryVatAdd::NotAPercent;
    const Binds byCategory{{QStringLiteral(":k"), category}};
    if (db.scalar(QStringLiteral("select count(*) from tppnkategori where kategori=:k"), byCategory)
            .toInt()
        > 0)
        return CategoryVatAdd::AlreadyThere;
    db.execute(QStringLiteral("insert into tppnkategori(kategori,ppn) values(:k,:p)"),
               {byCategory.front(), {QStringLiteral(":p"), value}});
    categoryVat << vatLine(category, QString::number(value));
    return CategoryVatAdd::Added;
}

void removeCategoryVat(Database &db, const QString &category, QStringList &categoryVat)
{
    db.execute(QStringLiteral("delete from tppnkategori where kategori=:k"),
               {{QStringLiteral(":k"), category}});
    // Matches on the text before the last '=', so a category whose name holds '=' is still found,
    // and every line of that category goes.
    categoryVat.removeIf(
        [&category](const QString &line) { return line.left(line.lastIndexOf(u'=')) == category; });
}
