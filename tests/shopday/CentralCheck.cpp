#include "CentralCheck.h"

#include "CentralRows.h"

#include <QMultiMap>
#include <QSet>

#include <algorithm>

namespace {

// The tables the day's documents copy centrally, with the columns the branch keeps to
// itself: the stock-value snapshot `ss`, the member's messaging number, a sales return's
// cost and payment word, a parked sale's kind.
struct Copied {
    const char *table;
    QStringList local;
};

const QList<Copied> &copiedTables()
{
    static const QList<Copied> tables{
        {"tm_barang", {}},
        {"tmember", {u"telp"_qs}},
        {"tjual_m", {u"ss"_qs}},
        {"tjual_d", {}},
        {"tjualbayar", {}},
        {"tbayarjual", {}},
        {"thistorydep", {}},
        {"tbeli_m", {u"ss"_qs}},
        {"tbeli_d", {}},
        {"tbayarbeli", {}},
        {"tpindah_m", {u"ss"_qs}},
        {"tpindah_d", {}},
        {"tbuang_m", {u"ss"_qs}},
        {"tbuang_d", {}},
        {"topname_m", {u"ss"_qs}},
        {"topname_d", {}},
        {"tpecahbarang", {}},
        {"tpenggajian_m", {}},
        {"tpenggajian_d", {}},
        {"tpengeluaran", {}},
        {"tpemasukan", {}},
        {"tpending_m", {u"trx"_qs}},
        {"tpending_d", {}},
        {"treturn_jual_m", {u"ss"_qs, u"nilaibeli"_qs, u"tb"_qs}},
        {"treturn_jual_d", {}},
        {"treturn_beli_m", {u"ss"_qs}},
        {"treturn_beli_d", {}},
        {"tmanualrj_m", {u"ss"_qs}},
        {"tmanualrj_d", {}},
    };
    return tables;
}

// A row's first two cells: its document and item, or its own key.
QString rowKey(const QString &row)
{
    return row.section(u'|', 0, 1);
}

// The cells that differ between two rows of the same key.
QString difference(const QString &here, const QString &there)
{
    const QStringList a = here.split(u'|'), b = there.split(u'|');
    QStringList cells;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            cells << a[i] + QStringLiteral(" centrally ") + b[i].section(u'=', 1);
    return cells.join(QStringLiteral(", "));
}

// The rows only one side holds; where each side holds one row of a key, what differs.
void describeDifferences(QStringList &problems, const QStringList &missing,
                         const QStringList &extra)
{
    QMultiMap<QString, QString> here, central;
    for (const QString &row : missing)
        here.insert(rowKey(row), row);
    for (const QString &row : extra)
        central.insert(rowKey(row), row);
    for (const QString &row : missing) {
        const QString key = rowKey(row);
        if (here.count(key) == 1 && central.count(key) == 1)
            problems << QStringLiteral("  ") + key + QStringLiteral(": ")
                            + difference(row, central.value(key));
        else
            problems << QStringLiteral("  only here:      ") + row;
    }
    for (const QString &row : extra)
        if (here.count(rowKey(row)) != 1 || central.count(rowKey(row)) != 1)
            problems << QStringLiteral("  only centrally: ") + row;
}

} // namespace

QStringList compareCentral(Database &branch, Database &central, const QString &branchCode,
                           const QMap<QString, QStringList> &madeLocal)
{
    QStringList problems;
    for (const Copied &c : copiedTables()) {
        const QString table = QString::fromLatin1(c.table);
        const QStringList local = c.local + madeLocal.value(table);
        const QStringList here = branchRows(branch, table, branchCode, local);
        const QStringList there = centralRows(central, table, branchCode, local);
        if (here == there)
            continue;
        const QSet<QString> mine(here.begin(), here.end()), theirs(there.begin(), there.end());
        QStringList missing = (mine - theirs).values(), extra = (theirs - mine).values();
        missing.sort();
        extra.sort();
        problems << QStringLiteral("%1: %2 rows here, %3 centrally")
                        .arg(table)
                        .arg(here.size())
                        .arg(there.size());
        describeDifferences(problems, missing, extra);
    }
    return problems;
}
