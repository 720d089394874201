#include "BenchData.h"
#include "BooksCheck.h"
#include "Clock.h"
#include "DbError.h"
#include "Disposal.h"
#include "ItemRecord.h"
#include "LockWaitWatch.h"
#include "PurchaseSave.h"
#include "QuickPostings.h"
#include "RemoteQueue.h"
#include "SalePricing.h"
#include "SaleReversal.h"
#include "SaleSave.h"
#include "SalesReturn.h"
#include "ShopDay.h"
#include "StartupDb.h"
#include "StationWork.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

// What one save did to the shop's stock, by item.
using Act =
    std::function<Effect(Database &db, const StockContext &sales, const PurchaseContext &returns)>;

class Stations : public ShopDayTest {
protected:
    // The station's contexts on the connection: its central copies go to its own queue.
    StockContext salesOn(Database &db)
    {
        StockContext ctx = StockContext::of(state());
        const QString url = state().BaseUrl;
        return {db,         [&db, url](const QString &sql) { queueRemoteSql(db, url, sql); },
                ctx.branch, ctx.userId,
                ctx.hostId, ctx.noStockCategories,
                ctx.now};
    }
    PurchaseContext returnsOn(Database &db)
    {
        PurchaseContext ctx = PurchaseContext::ofStation();
        const QString url = state().BaseUrl;
        ctx.queue = [&db, url](const QString &sql) { queueRemoteSql(db, url, sql); };
        return ctx;
    }

    static Effect moved(const QString &code, Money quantity)
    {
        Effect e;
        e.stock[code] = quantity;
        return e;
    }
    static Act sale(const QString &code, Money quantity)
    {
        return [=](Database &, const StockContext &ctx, const PurchaseContext &) {
            sellForCash(ctx, code, quantity);
            return moved(code, -quantity);
        };
    }
    // One piece of the sale's first line comes back.
    static Act giveBack(qint64 number)
    {
        return [=](Database &db, const StockContext &, const PurchaseContext &ctx) {
            SaleForReturn sale = *loadSaleForReturn(db, number);
            sale.lines[0].direturn = 1;
            saveSalesReturn(db, ctx, {number, Clock::now(), u"Lunas"_qs, sale.lines});
            return moved(sale.lines[0].kodebrg, 1);
        };
    }

    // The first save is held open on the station's own connection while the other station
    // starts its save on a second connection and waits; the first then saves once more and
    // commits. Both must be stored; the text of the other's failure otherwise.
    QString overlap(const Act &held, const Act &other, Day &day)
    {
        QString failure;
        QString heldFailure;
        QString overlapFailure;
        Effect otherEffect;
        {
            Transaction open(db());
            day.books.apply(held(db(), salesOn(db()), returnsOn(db())));
            LockWaitWatch watch(settings());
            std::atomic<bool> ended = false;
            std::thread second([&] {
                Database db2(u"second"_qs);
                db2.open(settings());
                watch.watch(db2);
                try {
                    otherEffect = other(db2, salesOn(db2), returnsOn(db2));
                } catch (const std::exception &e) {
                    failure = QString::fromUtf8(e.what());
                }
                ended = true;
            });
            if (!watch.untilWaiting([&] { return ended.load(); }))
                overlapFailure = u"the other station did not wait for the held save; "_qs;
            try {
                day.books.apply(sale(shop::Rice, 1)(db(), salesOn(db()), returnsOn(db())));
                open.commit();
            } catch (const DbError &e) {
                heldFailure = u"held save: "_qs + e.message();
            }
            second.join();
        }
        day.books.apply(otherEffect);
        return overlapFailure + heldFailure + failure;
    }
    Database &db() { return state().CN1; }
};

// A sale being saved on one till never makes a cancel, an edit or a sales return of the same
// day on another till fail, nor one return another, nor a disposal of the back office that
// locks the next sale's item before its counter; the books stay exact.
TEST_P(Stations, OverlappingSavesOfTwoTillsBothCommit)
{
    Day day(state(), 1);
    openBooks(day);
    QList<qint64> sold;
    for (int i = 0; i < 5; ++i) {
        sold << sellForCash(salesOn(db()), shop::Soap, 3);
        day.books.stock[shop::Soap] -= 3;
    }
    const Act cancel = [&](Database &, const StockContext &ctx, const PurchaseContext &) {
        cancelSale(ctx, sold[0]);
        return moved(shop::Soap, 3);
    };
    const Act edit = [&](Database &, const StockContext &ctx, const PurchaseContext &) {
        sellForCash(ctx, shop::Soap, 1, sold[1]);
        return moved(shop::Soap, 2);
    };
    // Rice before soap: an edit gives rice back first, then waits for the held sale's soap.
    Disposal disposal{0, Clock::now(), {}};
    for (const QString &code : {shop::Rice, shop::Soap}) {
        const ItemRecord item = *readItem(db(), code);
        disposal.lines << DisposalLine{code, item.namabrg, item.satuan[0], 1, item.hargabeli, {}};
        day.books.stock[code] -= 1;
    }
    disposal.number = saveDisposal(salesOn(db()), disposal);
    const Act disposalSavedAgain = [&](Database &, const StockContext &ctx,
                                       const PurchaseContext &) {
        saveDisposal(ctx, disposal);
        return Effect();
    };
    const Act quickDisposal = [](Database &, const StockContext &ctx, const PurchaseContext &) {
        postQuickDisposal(ctx, shop::Rice, 1);
        return moved(shop::Rice, -1);
    };
    const struct {
        const char *name;
        Act held;
        Act other;
    } cases[] = {
        {"sale against a cancel", sale(shop::Soap, 1), cancel},
        {"sale against an edit", sale(shop::Soap, 1), edit},
        {"sale against a sales return", sale(shop::Soap, 1), giveBack(sold[2])},
        {"two sales returns", giveBack(sold[3]), giveBack(sold[4])},
        {"sale against a disposal saved again", sale(shop::Soap, 1), disposalSavedAgain},
        {"sale against a quick disposal", sale(shop::Soap, 1), quickDisposal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlap(c.held, c.other, day), QString());
    }
    QStringList problems;
    problems << checkStock(day) << checkMemberHistories(day) << checkNumbersUnique(db())
             << checkWholeDocuments(db()) << checkSalesSummary(db());
    EXPECT_EQ(problems, QStringList());
}

// A station that starts while a till's sale or purchase is being saved waits for it and
// counts its number: the next documents of both stations save.
TEST_P(Stations, AStationStartingWhileATillSavesSetsNoCounterBack)
{
    using Save = std::function<qint64(Database &, const StockContext &, const PurchaseContext &)>;
    const Save saleOfSoap = [](Database &, const StockContext &ctx, const PurchaseContext &) {
        return sellForCash(ctx, shop::Soap, 1);
    };
    const Save purchaseOfSoap = [](Database &db, const StockContext &,
                                   const PurchaseContext &ctx) {
        const ItemRecord item = *readItem(db, shop::Soap);
        PurchaseDocument doc;
        doc.kodesupplier = shop::Supplier;
        doc.nonota = u"NT-1"_qs;
        doc.tglbeli = Clock::today();
        doc.jatuhtempo = Clock::today();
        PurchaseLine line;
        line.kodebrg = item.kodebrg;
        line.namabrg = item.namabrg;
        line.jumlah = 2;
        line.satuan = line.baseUnit = item.satuan[0];
        line.total = 2000;
        line.stoklama = item.stokakhir;
        line.hpplama = item.hargabeli;
        line.hargajual = item.hargajual;
        doc.lines << line;
        return savePurchase(db, ctx, doc).number;
    };
    const struct {
        const char *name;
        const char *counter;
        Save save;
    } cases[] = {{"sale", "nojual", saleOfSoap}, {"purchase", "nobeli", purchaseOfSoap}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.save(db(), salesOn(db()), returnsOn(db()));
        QStringList failures;
        qint64 held = 0;
        qint64 startingNext = 0;
        {
            Transaction open(db());
            held = c.save(db(), salesOn(db()), returnsOn(db()));
            LockWaitWatch watch(settings());
            std::atomic<bool> ended = false;
            std::thread starting([&] {
                Database db2(u"second"_qs);
                db2.open(settings());
                watch.watch(db2);
                try {
                    renumberCounters(db2); // waits for the held save
                    startingNext = c.save(db2, salesOn(db2), returnsOn(db2));
                } catch (const std::exception &e) {
                    failures << u"starting station: "_qs + QString::fromUtf8(e.what());
                }
                ended = true;
            });
            EXPECT_TRUE(watch.untilWaiting([&] { return ended.load(); }))
                << "the starting station did not wait for the held save";
            open.commit();
            starting.join();
        }
        try {
            EXPECT_EQ(c.save(db(), salesOn(db()), returnsOn(db())), held + 2);
        } catch (const std::exception &e) {
            failures << u"till: "_qs + QString::fromUtf8(e.what());
        }
        EXPECT_EQ(failures, QStringList());
        EXPECT_EQ(startingNext, held + 1);
        EXPECT_EQ(db().scalar(u"select %1 from tnomor"_qs.arg(QLatin1StringView(c.counter)))
                      .toLongLong(),
                  held + 2);
    }
    EXPECT_EQ(checkNumbersUnique(db()), QStringList());
}

class ShopOfTills : public BothProtocols {};

// Three tills, the back office and the store messages' intake save without pauses for a few
// seconds (five saves each at least, however slow the machine) while a station starts again
// and again, the tills changing each other's sales: no save fails, no message is refused, and
// the books add up: stock = what the stores moved, numbers unique and without gaps, every
// sale's value = its lines, the sales summary = its rebuild.
TEST_P(ShopOfTills, SavingAtOnceFailsNoSaveAndKeepsTheBooks)
{
    constexpr int Tills = 3;
    const StationShop shop{.items = 30, .members = 5, .restartEveryMs = 500};
    db().close();
    prepareStationShop(settings(), shop);
    TillSales shared;
    std::vector<std::future<StationTally>> running;
    for (const StationRole role :
         {StationRole::Till, StationRole::Till, StationRole::Till, StationRole::BackOffice,
          StationRole::Messages, StationRole::Restarts}) {
        StationRun run{settings(), shop, int(running.size()), role, 3000, &shared};
        run.leastSaves = 5;
        running.push_back(std::async(std::launch::async, [run] { return runStation(run); }));
    }
    QMap<QString, Money> expected;
    for (int i = 0; i < shop.items; ++i)
        expected[itemCode(i)] = Money(100000);
    StationTally all;
    for (auto &station : running) {
        const StationTally t = station.get();
        EXPECT_EQ(t.failed, 0) << t.errors.join(u'\n').toStdString();
        EXPECT_EQ(t.messagesRefused, 0) << t.errors.join(u'\n').toStdString();
        all.sales += t.sales;
        all.messages += t.messages;
        all.restarts += t.restarts;
        for (auto it = t.stockMoved.begin(); it != t.stockMoved.end(); ++it)
            expected[it.key()] += it.value();
    }
    EXPECT_GT(all.sales, Tills);
    EXPECT_GT(all.messages, 0);
    EXPECT_GT(all.restarts, 0);
    db().open(settings());
    QMap<QString, Money> stock;
    QSqlQuery q = db().exec(u"select kodebrg,stokakhir from tm_barang"_qs);
    while (q.next())
        stock[q.value(0).toString()] = Money::fromVariant(q.value(1));
    EXPECT_EQ(stock, expected);
    const auto count = [&](const QString &sql) { return db().scalar(sql).toLongLong(); };
    EXPECT_EQ(count(u"select count(*) from tjual_m"_qs), count(u"select nojual from tnomor"_qs));
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), count(u"select nobeli from tnomor"_qs));
    EXPECT_EQ(count(u"select count(*) from tjual_m m where nilaijual<>(select sum(total) from "
                    "tjual_d d where d.nojual=m.nojual)"_qs),
              0);
    QStringList problems;
    problems << checkNumbersUnique(db()) << checkWholeDocuments(db()) << checkSalesSummary(db());
    EXPECT_EQ(problems, QStringList());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Stations);
INSTANTIATE_FOR_BOTH_PROTOCOLS(ShopOfTills);

} // namespace
