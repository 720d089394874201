#include "SaleSaveFigures.h"

#include "BenchCalls.h"
#include "BenchData.h"
#include "BenchSales.h"
#include "DbError.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "SalePricing.h"
#include "SaleSave.h"
#include "SalesSummary.h"
#include "Transaction.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SaleSaveCalls = 100;
constexpr int LinesPerSale = 20;
constexpr int Pool = 400; // items the figures sell, in turn

struct Marks {
    QDate firstDay; // the figures' sales are dated on the days of the run
    qint64 saleNumber = 0;
    qint64 queueId = 0;
    qint64 splitId = 0;
    QList<std::pair<QString, QVariantList>> stock; // code, stokakhir and sg before
};
Marks marks;

qint64 last(Database &db, const QString &sql)
{
    return db.scalar(sql).toLongLong();
}

// Every sale holds the busiest item (the first of the pool) and items of the pool in turn.
SaleDocument saleOf(const QList<ItemRecord> &items, int round)
{
    QList<SaleLine> lines;
    for (int i = 0; i < LinesPerSale; ++i) {
        const ItemRecord &item =
            i == 0 || items.size() == 1
                ? items.first()
                : items[1 + (round * (LinesPerSale - 1) + i - 1) % (items.size() - 1)];
        lines.append(newSaleLine(item, 1, u"Harga 1"_qs, {}, true, u'T'));
    }
    return walkInCashSale(lines);
}

// The snapshot's share of a save: one aggregate over every item.
void registerSnapshotFigure(Database &db, FigureTable &table)
{
    Figure &f = table[u"sale save: its stock-value snapshot alone"_qs];
    f.goal = u"reported"_qs;
    benchmark::RegisterBenchmark("sale-save-snapshot/program",
                                 [&db, &f](benchmark::State &s) {
                                     for (auto _ : s)
                                         f.program.time([&] {
                                             snapshotStockValue(db, u"tjual_m"_qs, u"nojual"_qs,
                                                                marks.saleNumber + 1);
                                         });
                                 })
        ->Iterations(SaleSaveCalls)
        ->Unit(benchmark::kMillisecond);
    auto bare =
        std::make_shared<Bare>(db, u"update tjual_m set ss=(select sum(hargabeli*stokakhir) "
                                   "from tm_barang) where nojual=?"_qs);
    benchmark::RegisterBenchmark("sale-save-snapshot/bare",
                                 [&f, bare](benchmark::State &s) {
                                     for (auto _ : s)
                                         f.bare.time([&] { bare->exec({marks.saleNumber + 1}); });
                                 })
        ->Iterations(SaleSaveCalls)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerSaleSaveFigures(Database &db, FigureTable &table)
{
    marks.firstDay = QDate::currentDate();
    marks.saleNumber = last(db, u"select nojual from tnomor"_qs);
    marks.queueId = last(db, u"select coalesce(max(id),0) from tantrian"_qs);
    marks.splitId = last(db, u"select coalesce(max(id),0) from tpecahbarang"_qs);
    auto items = std::make_shared<QList<ItemRecord>>();
    const int count = int(last(db, u"select count(*) from tm_barang"_qs));
    // The item with the most lines first: its summary rows are the largest a save renews. Known
    // from the fill, not looked up: reading the summary would fill the server's pool before
    // the first openings timed after it.
    QStringList codes{busyItemCode()};
    for (int i = 0; i < Pool && count > 0; ++i)
        if (const QString code = itemCode(int((qint64(i) * 7919) % count)); code != codes.first())
            codes << code;
    for (const QString &code : codes) {
        if (const std::optional<ItemRecord> item = readItem(db, code)) {
            items->append(*item);
            marks.stock.append({code, {item->stokakhir.toVariant(), item->sg.toVariant()}});
        }
    }
    if (items->isEmpty())
        return;

    Figure &f = table[u"sale save: 20 lines, sync on"_qs];
    f.goal = u"≤ ×1.5 bare"_qs;
    auto bare = std::make_shared<BareSale>(db);
    // The program's sales and the bare ones take turns: the first sales of a run find the
    // database's pages cold, and neither side should pay that alone.
    benchmark::RegisterBenchmark(
        "sale-save",
        [&f, items, bare](benchmark::State &s) {
            int round = 0, call = 0;
            // One save of each first, untimed: the statements are prepared on it, as on a
            // counter's first sale of the day.
            saveSale(StockContext::of(mainState()), saleOf(*items, round++));
            bare->save(saleOf(*items, round++));
            for (auto _ : s) {
                const SaleDocument sale = saleOf(*items, round++);
                const SaleDocument bareSale = saleOf(*items, round++);
                inTurns(
                    call++,
                    [&] { f.program.time([&] { saveSale(StockContext::of(mainState()), sale); }); },
                    [&] { f.bare.time([&] { bare->save(bareSale); }); });
            }
        })
        ->Iterations(SaleSaveCalls)
        ->Unit(benchmark::kMillisecond);
    registerSnapshotFigure(db, table);
}

void removeSaleSaveRows(Database &db)
{
    if (marks.stock.isEmpty())
        return;
    Transaction tx(db);
    const Binds sale{{u":n"_qs, marks.saleNumber}};
    int sold = 0;
    for (const char *table : {"tjual_d", "tjualbayar", "tjual_m"})
        sold += db.execute(u"delete from "_qs + QLatin1StringView(table) + u" where nojual>:n"_qs,
                           sale);
    db.execute(u"delete from tantrian where id>:n"_qs, {{u":n"_qs, marks.queueId}});
    db.execute(u"delete from tpecahbarang where id>:n"_qs, {{u":n"_qs, marks.splitId}});
    // A run that sold nothing (its sale figures filtered out) leaves the rest as it is: today's
    // month rows made again are a row for every item sold this month, and filled the server's log.
    if (sold > 0) {
        db.execute(u"update tnomor set nojual=:n"_qs, sale);
        for (const auto &[code, values] : marks.stock)
            db.execute(u"update tm_barang set stokakhir=:s,sg=:g where kodebrg=:k"_qs,
                       {{u":s"_qs, values[0]}, {u":g"_qs, values[1]}, {u":k"_qs, code}});
        // The summary's rows of the run's days are made again from the sales left, as the
        // program renews days: the program's sales were summed, the bare ones never.
        refreshSummaryDays(db, marks.firstDay, QDate::currentDate());
    }
    tx.commit();
}
