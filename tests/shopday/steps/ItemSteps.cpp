#include "ShopDay.h"

#include "BooksCheck.h"
#include "Clock.h"
#include "ItemRecord.h"
#include "ItemPurge.h"
#include "ItemRename.h"
#include "ItemWrites.h"
#include "SalesCostCorrection.h"

#include <QSqlQuery>

namespace {

// The items window changes an item's cost; documents saved before keep theirs.
QString changeCost(Day &day)
{
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Carton}));
    std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    item->hargabeli = (item->hargabeli * Money::fromRaw(9500 + day.below(1001))).rounded(0);
    updateItem(day.db(), *item, code);
    return QStringLiteral("cost of %1 to %2").arg(code, item->hargabeli.toSqlText());
}

// The items window gives an item a new code: every document follows, here and centrally.
QString renameItem(Day &day)
{
    const QString first = day.any(QStringList{shop::Soap, shop::Rice, shop::Oil});
    const QString from = day.code(first);
    const QString to = first + u'-' + QString::number(++day.renames);
    std::optional<ItemRecord> item = readItem(day.db(), from);
    if (!item)
        throw std::runtime_error("no item " + from.toStdString());
    if (const std::optional<QString> refusal = renameRefusal(day.db(), from, to)) {
        day.problems << QStringLiteral("rename %1 to %2 refused: %3").arg(from, to, *refusal);
        return QStringLiteral("rename %1 to %2").arg(from, to);
    }
    item->kodebrg = to;
    updateItem(day.db(), *item, from);
    day.books.rename(from, to);
    day.renamed.insert(first, to);
    return QStringLiteral("rename %1 to %2").arg(from, to);
}

// "Koreksi HPP": the cost in the sales lines of today rewritten; totals, stock and the
// item's own cost stay, the sales summary follows the lines.
QString correctCost(Day &day)
{
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Water}));
    const Money cost = (day.cost(code) * Money::fromRaw(9000 + day.below(2001))).rounded(0);
    const QDate today = Clock::today();
    if (!correctSalesCost(day.db(), code, cost, today, today))
        return {};
    day.madeLocal[QStringLiteral("tjual_d")] = {QStringLiteral("hargabeli")};
    // The headers keep their cost; an edit takes the lines' corrected one.
    for (auto it = day.books.sales.begin(); it != day.books.sales.end(); ++it) {
        const Binds sale{{QStringLiteral(":n"), it.key()}};
        if (day.money(QStringLiteral("select count(*) from tjual_d where nojual=:n and kodebrg=:k"),
                      sale + Binds{{QStringLiteral(":k"), code}})
            > Money())
            it->cost = day.money(
                QStringLiteral("select sum(hargabeli*jumlah) from tjual_d where nojual=:n"), sale);
    }
    return QStringLiteral("sales cost of %1 today to %2").arg(code, cost.toSqlText());
}

// The number of lines of every document, by header table.
QMap<QString, QMap<qint64, qint64>> lineCounts(Day &day)
{
    QMap<QString, QMap<qint64, qint64>> counts;
    for (const DocumentKind &kind : documentKinds()) {
        QSqlQuery q = day.db().exec(
            QStringLiteral("select %1,count(*) from %2 group by %1").arg(kind.key, kind.lines));
        while (q.next())
            counts[kind.header].insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    return counts;
}

// "Hapus Transaksi": the item's lines leave every document, here and centrally; headers,
// totals and stock stay, the sales summary follows the lines. The documents that lost
// lines are the day's purged ones, a later reversal of them gives back only the lines left,
// and the pack splits of the item as the broken pack are gone with nothing left to undo.
QString purgeItem(Day &day)
{
    const QString code =
        day.any(day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Water, shop::Carton}));
    const QMap<QString, QMap<qint64, qint64>> before = lineCounts(day);
    purgeItemTransactions(day.db(), code);
    const QMap<QString, QMap<qint64, qint64>> after = lineCounts(day);
    QStringList changed;
    for (auto kind = before.begin(); kind != before.end(); ++kind)
        for (auto doc = kind->begin(); doc != kind->end(); ++doc)
            if (after.value(kind.key()).value(doc.key()) != doc.value()) {
                day.books.purged[kind.key()].insert(doc.key());
                changed << QStringLiteral("%1 %2").arg(kind.key()).arg(doc.key());
            }
    day.books.purge(code);
    const QList<qint64> splits = day.books.packSplits.keys();
    for (const qint64 id : splits)
        if (day.money(QStringLiteral("select count(*) from tpecahbarang where id=:i"),
                      {{QStringLiteral(":i"), id}})
                .isZero()) {
            day.books.packSplits.remove(id);
            changed << QStringLiteral("tpecahbarang %1").arg(id);
        }
    return QStringLiteral("purge %1 from %2")
        .arg(code, changed.isEmpty() ? u"no document"_qs : changed.join(u','));
}

} // namespace

Steps itemSteps()
{
    return {
        {"change an item's cost", 2, changeCost},
        {"rename an item", 2, renameItem},
        {"correct the sales cost of an item", 2, correctCost},
        {"purge an item's transactions", 1, purgeItem},
    };
}
