/*
 * Measures how much slower a station with branch code B1 starts after a station without a code has
 * saved a day's documents. First, pending key fills are marked on both lines tables, and a start
 * is run in a child process before any marks are taken; its time goes into the note. dayMarksOf
 * then records the counters, the highest ids and a pool of item rows. Each of three runs times a
 * plain start, saves a day of sales and purchases sized from the catalogue, and times a start
 * again. takeOutDay finally removes everything above the marks in one transaction.
 */
#include "CodelessStartFigures.h"

#include "BenchSales.h"
#include "Clock.h"
#include "ItemRecord.h"
#include "PendingFill.h"
#include "PurchaseContext.h"
#include "PurchaseEntry.h"
#include "PurchaseMath.h"
#include "PurchaseSave.h"
#include "SalePricing.h"
#include "SalesSummary.h"
#include "StartupFigures.h"
#include "Transaction.h"

#include <optional>

namespace {

constexpr int CodelessRuns = 3;
constexpr int DaysAYear = 365;
// The catalogue's documents: four lines a sale, ten a purchase.
constexpr int CodelessSaleLines = 4;
constexpr int CodelessPurchaseLines = 10;
constexpr int CodelessPool = 400; // items the day sells and buys, in turn
const QString CodedBranch = QStringLiteral("B1");

// What the day's documents change outside their own rows, to be put back.
struct DayMarks {
    // Counters from tnomor before the day: the day's documents are the ones numbered above these.
    qint64 sale = 0;
    qint64 purchase = 0;
    // The highest ids in tantrian and tpecahbarang before the day, or 0 for an empty table through
    // coalesce.
    qint64 queueId = 0;
    qint64 splitId = 0;
    // Item rows read before the day. takeOutDay writes their stock and price fields back.
    QList<ItemRecord> items;
};

qint64 countOf(Database &db, const QString &sql)
{
    return db.scalar(sql).toLongLong();
}

DayMarks dayMarksOf(Database &db)
{
    DayMarks m;
    m.sale = countOf(db, u"select nojual from tnomor"_qs);
    m.purchase = countOf(db, u"select nobeli from tnomor"_qs);
    m.queueId = countOf(db, u"select coalesce(max(id),0) from tantrian"_qs);
    m.splitId = countOf(db, u"select coalesce(max(id),0) from tpecahbarang"_qs);
    const int count = int(countOf(db, u"select count(*) from tm_barang"_qs));
    // Spreads the picks over the catalogue by stepping 7919 positions modulo its size. With 1000
    // items, i = 0, 1, 2 pick 0, 919 and 838. Items readItem does not return are skipped, so fewer
    // than 400 may be kept. With fewer than 400 items, picks repeat.
    for (int i = 0; i < CodelessPool && count > 0; ++i)
        if (const std::optional<ItemRecord> item =
                readItem(db, itemCode(int((qint64(i) * 7919) % count))))
            m.items << *item;
    return m;
}

SaleDocument codelessSale(const QList<ItemRecord> &items, int round)
{
    QList<SaleLine> lines;
    for (int i = 0; i < CodelessSaleLines; ++i)
        lines << newSaleLine(items[(round * CodelessSaleLines + i) % items.size()], 1,
                             u"Harga 1"_qs, {}, true, u'T');
    return walkInCashSale(lines);
}

PurchaseDocument codelessPurchase(const QList<ItemRecord> &items, int round)
{
    PurchaseDocument doc;
    // Cycles through 40 supplier codes, SUP0 to SUP39, and gives each purchase its own note
    // number.
    doc.kodesupplier = u"SUP%1"_qs.arg(round % 40);
    doc.nonota = u"TK-%1"_qs.arg(round);
    doc.tglbeli = Clock::today();
    doc.jatuhtempo = doc.tglbeli;
    for (int i = 0; i < CodelessPurchaseLines; ++i) {
        PurchaseLine line = lineForItem(items[(round * CodelessPurchaseLines + i) % items.size()],
                                        5, LineGrid::Units);
        recalcLine(line, doc.percent, false);
        doc.lines << line;
    }
    // The amount paid is the net total purchaseTotals gives for the lines.
    doc.paid = purchaseTotals(doc.lines, doc.percent).net;
    return doc;
}

// A day of the catalogue's sales and purchases saved by a station without a branch code.
void saveCodelessDay(Database &db, const DayMarks &marks, const CatalogueSize &size, int &round)
{
    const auto noCopy = [](const QString &) {};
    const StockContext sales{db, noCopy, {}, u"kasir"_qs, u"bench"_qs, {}, Clock::now()};
    const PurchaseContext purchases{{}, u"gudang"_qs, u"bench"_qs, 0, {}, noCopy};
    // Per-day counts come from the catalogue's yearly line totals: 365000 sale lines give
    // 365000/365/4 = 250 sales. The division is integer, so under 1460 sale lines the day saves no
    // sale. round is shared across sales, purchases and runs, so each document takes the next
    // items.
    for (int i = 0; i < size.saleLines / DaysAYear / CodelessSaleLines; ++i)
        saveSale(sales, codelessSale(marks.items, round++));
    for (int i = 0; i < size.purchaseLines / DaysAYear / CodelessPurchaseLines; ++i)
        savePurchase(db, purchases, codelessPurchase(marks.items, round++));
}

void takeOutDay(Database &db, const DayMarks &marks)
{
    // One transaction, so the catalogue ends either back at its marks or untouched.
    Transaction tx(db);
    const Binds sale{{u":n"_qs, marks.sale}};
    // Lines and payments are deleted before their headers. Everything numbered above the marked
    // counter goes, which removes all three runs' days at once.
    for (const char *table : {"tjual_d", "tjualbayar", "tjual_m"})
        db.execute(u"delete from "_qs + QLatin1StringView(table) + u" where nojual>:n"_qs, sale);
    const Binds purchase{{u":n"_qs, marks.purchase}};
    for (const char *table : {"tbeli_d", "tbayarbeli", "tbeli_m"})
        db.execute(u"delete from "_qs + QLatin1StringView(table) + u" where nobeli>:n"_qs,
                   purchase);
    db.execute(u"delete from tantrian where id>:n"_qs, {{u":n"_qs, marks.queueId}});
    db.execute(u"delete from tpecahbarang where id>:n"_qs, {{u":n"_qs, marks.splitId}});
    // Setting the counters back makes the next numbers handed out match those before the day.
    db.execute(u"update tnomor set nojual=:s,nobeli=:p"_qs,
               {{u":s"_qs, marks.sale}, {u":p"_qs, marks.purchase}});
    // Restores stock, sg, purchase price and ht for each pooled item only. Items outside the pool
    // are not written.
    for (const ItemRecord &item : marks.items)
        db.execute(
            u"update tm_barang set stokakhir=:s,sg=:g,hargabeli=:h,ht=:t where kodebrg=:k"_qs,
            {{u":s"_qs, item.stokakhir.toVariant()},
             {u":g"_qs, item.sg.toVariant()},
             {u":h"_qs, item.hargabeli.toVariant()},
             {u":t"_qs, item.ht.toVariant()},
             {u":k"_qs, item.kodebrg}});
    // Today's summary rows are rebuilt, since the day's sales were dated today.
    refreshSummaryDays(db, Clock::today(), Clock::today());
    tx.commit();
}

QString inSeconds(double us)
{
    return QString::number(us / 1e6, 'f', 2) + u" s"_qs;
}

} // namespace

void codelessStartFigures(const ConnectionSettings &catalogue,
                          const CatalogueSize &size, FigureTable &table)
{
    Database db(u"bench-codeless"_qs);
    db.open(catalogue);
    // A station with a code keeps its lines keyed: whatever lacks a key is keyed once first.
    for (const QString &lines : {u"tjual_d"_qs, u"tbeli_d"_qs})
        markPendingFill(db, lines, u"idpusat"_qs);
    // Run before the marks, this start meets the freshly marked lines. An empty result shows as
    // "failed" in the note.
    const std::optional<StartupRun> first = startupInChild(catalogue, CodedBranch);
    const DayMarks marks = dayMarksOf(db);
    // With no items there is nothing to sell, and nothing has been saved yet that would need
    // taking out.
    if (marks.items.isEmpty())
        return;

    Figure &start = table[u"start-up with a code after a day of code-less saves"_qs];
    start.goal = u"within 0.5 s of the same start without them"_qs;
    int round = 0;
    // Plain and program starts alternate within each run, so drift in the machine's load weighs on
    // both. Days accumulate, since nothing is taken out until all runs end: the last program start
    // follows three days of saves.
    for (int run = 0; run < CodelessRuns; ++run) {
        if (const std::optional<StartupRun> plain = startupInChild(catalogue, CodedBranch))
            start.bare.add(plain->us);
        saveCodelessDay(db, marks, size, round);
        if (const std::optional<StartupRun> after = startupInChild(catalogue, CodedBranch))
            start.program.add(after->us);
    }
    // Counted before takeOutDay deletes the day's lines: lines still without a key, that is with a
    // null or empty idpusat.
    const qlonglong unkeyed =
        countOf(db, u"select count(*) from tjual_d where idpusat is null or idpusat=''"_qs)
        + countOf(db, u"select count(*) from tbeli_d where idpusat is null or idpusat=''"_qs);
    takeOutDay(db, marks);
    Figure &day = table[u"start-up with a code: the day's documents, the first start"_qs];
    day.goal = u"every line keyed"_qs;
    // Per-day counts use the same integer divisions as saveCodelessDay.
    day.note = u"%1 sales of %2 lines and %3 purchases of %4 lines a day; first start keying "
               "the year %5; lines left without a key %6"_qs
                   .arg(size.saleLines / DaysAYear / CodelessSaleLines)
                   .arg(CodelessSaleLines)
                   .arg(size.purchaseLines / DaysAYear / CodelessPurchaseLines)
                   .arg(CodelessPurchaseLines)
                   .arg(first ? inSeconds(first->us) : u"failed"_qs)
                   .arg(unkeyed);
}
