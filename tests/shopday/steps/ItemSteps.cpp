#include "ShopDay.h"

#include "Clock.h"
#include "ItemRecord.h"
#include "ItemRename.h"
#include "ItemWrites.h"
#include "SalesCostCorrection.h"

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

} // namespace

Steps itemSteps()
{
    return {
        {"change an item's cost", 2, changeCost},
        {"rename an item", 2, renameItem},
        {"correct the sales cost of an item", 2, correctCost},
    };
}
