#include "Schema.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Table names that follow from/into/join/table, or update when a set follows, inside the
// string literals of a source text; schema-qualified names (information_schema.tables) are
// not ours, nor the words after "Update" in a message, nor the names the source's own
// statements give their common table expressions (with recursive v(x) as ...).
QSet<QString> tableNamesInSql(const QString &source)
{
    static const QRegularExpression literal(QString::fromLatin1(R"re("((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression table(
        QString::fromLatin1(
            R"re(\b(?:(?:from|into|join|table)\s+([A-Za-z_][A-Za-z0-9_]*)\b(?!\s*\.)|update\s+([A-Za-z_][A-Za-z0-9_]*)\s+set\b))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commonTable(
        QString::fromLatin1(R"re(\bwith\s+(?:recursive\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*[(\s])re"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    QSet<QString> own;
    for (const auto &text : literal.globalMatch(source)) {
        for (const auto &name : table.globalMatch(text.captured(1)))
            names.insert(name.captured(1).isEmpty() ? name.captured(2) : name.captured(1));
        for (const auto &name : commonTable.globalMatch(text.captured(1)))
            own.insert(name.captured(1));
    }
    names.subtract(own);
    names.remove(u"sqlite_master"_qs);
    names.remove(u"sqlite_stat1"_qs); // the planner's statistics
    names.remove(u"sqlite_sequence"_qs); // the AUTOINCREMENT counters
    names.remove(u"pragma_table_info"_qs); // SQLite's own, read as a table
    names.remove(u"Excel"_qs);             // the button caption "Import From Excel"
    return names;
}

QStringList unknownTables(const QSet<QString> &names)
{
    QStringList unknown;
    for (const QString &name : names) {
        if (!findTable(name))
            unknown << name;
    }
    unknown.sort();
    return unknown;
}

TEST(SqlTableNames, FindsTheTablesOfStatementsInSource)
{
    const QString source = QString::fromLatin1(R"src(
        db.exec(u"select a.x from tjual_d a left join tBarang b on a.k=b.k"_qs);
        QStringLiteral("insert into tnomor values(0,0,0,0)"); // update the counters from here
        "SELECT count(*) FROM INFORMATION_SCHEMA.TABLES where x"; "update tjualan set x=1";
        QStringLiteral("Proses Update Sudah Selesai");
        "with recursive v(x) as (select min(k) from tbeli_d union all " "select x from v")"))src");
    EXPECT_EQ(tableNamesInSql(source),
              (QSet<QString>{u"tjual_d"_qs, u"tBarang"_qs, u"tnomor"_qs, u"tjualan"_qs,
                             u"tbeli_d"_qs}));
    EXPECT_EQ(unknownTables(tableNamesInSql(source)), (QStringList{u"tBarang"_qs, u"tjualan"_qs}));
}

// Every table that the program's SQL names exists in the schema.
TEST(SqlTableNames, NamesOnlyTablesOfTheSchema)
{
    const QString root = QStringLiteral(VERDAN_SOURCE_DIR);
    QSet<QString> names;
    int files = 0;
    for (const char *folder :
         {"core", "sales", "masterdata", "purchasing", "stock", "reports", "messaging"}) {
        QDirIterator it(root + u'/' + QLatin1StringView(folder), {u"*.cpp"_qs, u"*.h"_qs},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            names.unite(tableNamesInSql(QString::fromUtf8(file.readAll())));
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no source found under " << root.toStdString();
    EXPECT_TRUE(names.contains(u"tnomor"_qs)) << "the scan no longer sees the program's SQL";
    EXPECT_EQ(unknownTables(names), QStringList());
}

} // namespace
