/*
 * Puts one shop station under load for a fixed time on a connection of its own. A till sells,
 * edits, cancels and takes back sales, and the back office buys, returns to suppliers, pays and
 * cancels payments. Each try is counted in a StationTally together with failures, refusals,
 * conflicts met and the stock each stored change moved. Tills share their open sales through a
 * locked TillSales when the run supplies one, and otherwise keep them alone. A sale is taken out
 * while it is changed and put back if the change fails, so two tills never change the same sale at
 * once. prepareStationShop builds the shop beforehand, and runStation hands the message and
 * restart roles to their own loops.
 */
#include "StationWork.h"

#include "BenchData.h"
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ItemRecord.h"
#include "NewDatabase.h"
#include "PurchaseContext.h"
#include "PurchaseMath.h"
#include "PurchaseReturn.h"
#include "PurchaseSave.h"
#include "RemoteQueue.h"
#include "SalePricing.h"
#include "SaleReversal.h"
#include "SaleSave.h"
#include "SalesReturn.h"
#include "SaveRun.h"
#include "StationStreams.h"
#include "StockPosting.h"
#include "SupplierPayment.h"
#include "SupplierPayments.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <functional>

namespace {

// When queueUnsent is set, the pending queue is read at most once per this many milliseconds,
// checked between saves.
constexpr int PendingRecordsMs = 1000; // the main window's timer

using Quantities = QMap<QString, Money>;

// One station's connection, its random source and the documents of its own it may still
// change: sales by number with what they hold of each item.
class Station {
public:
    // The seed station*7919+1 differs for each station and stays the same between runs; station 2
    // gets 15839. Without run.sales, m_sales refers to this station's own m_ownSales.
    explicit Station(const StationRun &run)
        : m_run(run), m_db(u"station%1"_qs.arg(run.station)),
          m_random(quint32(run.station * 7919 + 1)), m_sales(run.sales ? *run.sales : m_ownSales)
    {
        m_db.open(run.settings);
    }

    StationTally work()
    {
        // The deadline counts from work(), not from construction. Once it passes, the loop still
        // goes on until leastSaves tries are counted, so a slow station contributes at least that
        // many.
        QDeadlineTimer deadline(m_run.milliseconds);
        m_started.start();
        QElapsedTimer sincePendingRecords;
        sincePendingRecords.start();
        const bool backOffice = m_run.role == StationRole::BackOffice;
        while (!deadline.hasExpired() || m_tally.saves < m_run.leastSaves) {
            if (m_run.queueUnsent && sincePendingRecords.elapsed() >= PendingRecordsMs) {
                sincePendingRecords.start();
                try {
                    // A failing read is swallowed and the timer has already been restarted, so the
                    // next try comes a full interval later.
                    queueState(m_db);
                } catch (const DbError &) {
                    // As the window's timer: the next tick tries again.
                }
            }
            // The roll runs from 0 to 99. The back office buys on 50%, returns on 20%, pays on 20%
            // and cancels a payment on 10%. A till sells on 80%, edits, cancels and takes back on
            // 10%, 5% and 5%. For example, a roll of 85 on a till edits.
            const int roll = int(m_random.bounded(100));
            if (backOffice && roll < 50)
                buy();
            else if (backOffice && roll < 70)
                giveBackToSupplier();
            else if (backOffice && roll < 90)
                paySupplier();
            else if (backOffice)
                cancelPayment();
            else if (roll < 80)
                sell();
            else if (roll < 90)
                edit();
            else if (roll < 95)
                cancel();
            else
                takeBack();
        }
        return m_tally;
    }

private:
    CentralCopy centralCopy()
    {
        // Without queueUnsent the statements meant for central are dropped. With it they are
        // queued against the .invalid address under this station's host id.
        if (!m_run.queueUnsent)
            return [](const QString &) {};
        return [this](const QString &statement) {
            queueRemoteSql(m_db, u"http://pusat.invalid/sync.php"_qs, statement, hostId());
        };
    }
    StockContext salesContext()
    {
        // Clock::now is read each time a context is made, so every save carries its own moment.
        return {m_db, centralCopy(), u"B1"_qs, u"kasir"_qs, hostId(), {}, Clock::now()};
    }
    PurchaseContext purchaseContext()
    {
        return {u"B1"_qs, u"gudang"_qs, hostId(), 0, {}, centralCopy()};
    }
    QString hostId() const { return u"station%1"_qs.arg(m_run.station); }
    int below(int n) { return int(m_random.bounded(quint32(n))); }
    // The code index runs from 0 to items-1, and the result of readItem is dereferenced without a
    // check.
    ItemRecord anyItem() { return *readItem(m_db, itemCode(below(m_run.shop.items))); }

    // Runs a save, counting the tries another station spoiled and what failed after them.
    bool save(const std::function<void()> &write)
    {
        // Every try is counted, failed or not. The conflicts are the growth of conflictsMet over
        // this one write.
        ++m_tally.saves;
        const int before = conflictsMet();
        bool stored = false;
        try {
            write();
            stored = true;
        } catch (const DbError &e) {
            // DbError counts as a failure with its message, while DocumentRefused and
            // PurchaseError count as refused documents. Any other exception leaves work().
            m_tally.fail(u"save failed: "_qs + e.message());
        } catch (const DocumentRefused &) {
            ++m_tally.refused;
        } catch (const PurchaseError &) {
            ++m_tally.refused;
        }
        m_tally.conflicts += conflictsMet() - before;
        return stored;
    }
    void move(const Quantities &quantities, int sign)
    {
        // A sign below zero takes the quantities off. Sales pass -1, and purchases and the stock
        // that comes back pass +1.
        for (auto it = quantities.begin(); it != quantities.end(); ++it)
            m_tally.stockMoved[it.key()] += sign < 0 ? -it.value() : it.value();
    }

    SaleDocument newSale(qint64 replacing, Quantities &sold)
    {
        SaleDocument doc;
        // Member 0 gives memberId "1". Otherwise it is M1 to Mmembers, the rows prepareStationShop
        // inserted.
        const int member = below(m_run.shop.members + 1);
        doc.memberId = member == 0 ? u"1"_qs : u"M%1"_qs.arg(member);
        doc.memberName = doc.memberId;
        doc.replacing = replacing;
        doc.saleDate = Clock::now();
        doc.dueDate = Clock::today();
        const int lines = 1 + below(5);
        for (int i = 0; i < lines; ++i) {
            const ItemRecord item = anyItem();
            // An item drawn twice is skipped, so a sale may have fewer lines than rolled. Rolling
            // 3 lines with one item repeated gives 2.
            if (sold.contains(item.kodebrg))
                continue;
            const Money quantity = 1 + below(3);
            sold[item.kodebrg] = quantity;
            doc.lines << newSaleLine(item, quantity, u"Harga 1"_qs, Money(), true, u'T');
        }
        TotalsInput in;
        in.memberId = doc.memberId;
        doc.totals = computeTotals(doc.lines, in);
        // There is a single cash line for exactly the amount due.
        doc.payment.lines = {{u"TUNAI"_qs, doc.amountDue()}};
        return doc;
    }
    void sell()
    {
        Quantities sold;
        const SaleDocument doc = newSale(0, sold);
        qint64 number = 0;
        QElapsedTimer timer;
        timer.start();
        if (!save([&] { number = saveSale(salesContext(), doc).number; }))
            return;
        // Only stored sales are timed, under the whole minute since work() began; a save 125 s in
        // goes under minute 2.
        m_tally.saleSaves.push_back(
            {int(m_started.elapsed() / 60000), double(timer.nsecsElapsed()) / 1e6});
        ++m_tally.sales;
        move(sold, -1);
        putSale(number, sold);
    }
    // A sale of any till, taken out of the shared ones while this till changes it.
    std::optional<std::pair<qint64, Quantities>> claimSale()
    {
        const std::lock_guard hold(m_sales.lock);
        if (m_sales.sales.isEmpty())
            return std::nullopt;
        const qint64 number = m_sales.sales.keys().at(below(int(m_sales.sales.size())));
        // take removes the sale from the shared map, so no other till can claim it until the
        // caller puts it back.
        return std::pair{number, m_sales.sales.take(number)};
    }
    void putSale(qint64 number, const Quantities &held)
    {
        const std::lock_guard hold(m_sales.lock);
        m_sales.sales.insert(number, held);
    }
    void edit()
    {
        const auto claimed = claimSale();
        if (!claimed)
            return sell();
        // On failure the old sale goes back unchanged. On success its quantities return to stock,
        // the new ones go out, and the new number takes its place.
        const auto &[old, held] = *claimed;
        Quantities sold;
        const SaleDocument doc = newSale(old, sold);
        qint64 number = 0;
        if (!save([&] { number = saveSale(salesContext(), doc).number; }))
            return putSale(old, held);
        move(held, 1);
        move(sold, -1);
        putSale(number, sold);
    }
    void cancel()
    {
        const auto claimed = claimSale();
        if (!claimed)
            return sell();
        const auto &[number, held] = *claimed;
        // A cancelled sale is not put back, so no till changes it again.
        if (save([&] { cancelSale(salesContext(), number); }))
            move(held, 1);
        else
            putSale(number, held);
    }
    // A piece of the sale's first line comes back; the sale is changed no more.
    void takeBack()
    {
        const auto claimed = claimSale();
        if (!claimed)
            return sell();
        const auto &[number, held] = *claimed;
        std::optional<SaleForReturn> sale = loadSaleForReturn(m_db, number);
        if (!sale || sale->lines.isEmpty())
            return putSale(number, held);
        // One piece of the first line comes back. After a stored return the sale is not put back.
        sale->lines[0].direturn = 1;
        const SalesReturnDocument doc{number, Clock::now(), u"Lunas"_qs, sale->lines};
        if (save([&] { saveSalesReturn(m_db, purchaseContext(), doc); }))
            m_tally.stockMoved[sale->lines[0].kodebrg] += Money(1);
        else
            putSale(number, held);
    }

    void buy()
    {
        PurchaseDocument doc;
        // Each line is 5 of the item's first unit at its buying price. Half the purchases are on
        // credit with nothing paid, and the rest pay the whole net total.
        doc.kodesupplier = u"SUP%1"_qs.arg(below(40));
        doc.nonota = u"NT-%1"_qs.arg(m_purchases.size());
        doc.tglbeli = Clock::today();
        doc.jatuhtempo = Clock::today();
        Quantities bought;
        const int lines = 1 + below(3);
        for (int i = 0; i < lines; ++i) {
            const ItemRecord item = anyItem();
            if (bought.contains(item.kodebrg))
                continue;
            PurchaseLine l;
            l.kodebrg = item.kodebrg;
            l.namabrg = item.namabrg;
            l.jumlah = 5;
            l.satuan = item.satuan[0];
            l.baseUnit = item.satuan[0];
            l.total = item.hargabeli * 5;
            l.stoklama = item.stokakhir;
            l.hpplama = item.hargabeli;
            l.hargajual = item.hargajual;
            recalcLine(l, doc.percent, false);
            bought[item.kodebrg] = 5;
            doc.lines << l;
        }
        const bool credit = below(2) == 0;
        doc.paid = credit ? Money() : purchaseTotals(doc.lines, doc.percent).net;
        qint64 number = 0;
        if (!save([&] { number = savePurchase(m_db, purchaseContext(), doc).number; }))
            return;
        move(bought, 1);
        m_purchases << number;
        if (credit)
            m_credit << number;
    }
    // A part of a credit purchase's total; one paid in full is refused.
    void paySupplier()
    {
        if (m_credit.isEmpty())
            return buy();
        const qint64 number = m_credit.at(below(int(m_credit.size())));
        // The amount runs from 1000 to 20000 in steps of 1000. The purchase stays in m_credit, so
        // a later payment may be refused once it is paid in full.
        const Money amount = Money(1000 * (1 + below(20)));
        qint64 id = 0;
        if (save([&] {
                id = savePayment(m_db, purchaseContext(), number, Clock::today(), amount).id;
            }))
            m_payments << id;
    }
    void cancelPayment()
    {
        if (m_payments.isEmpty())
            return paySupplier();
        // The id leaves the list before the save, so a cancel that fails is not tried again.
        const qint64 id = m_payments.takeAt(below(int(m_payments.size())));
        save([&] { cancelSupplierPayment(m_db, purchaseContext(), id); });
    }
    void giveBackToSupplier()
    {
        if (m_purchases.isEmpty())
            return buy();
        // The purchase leaves the list whatever happens next, so each purchase gets at most one
        // return try from here.
        const qint64 number = m_purchases.takeAt(below(int(m_purchases.size())));
        std::optional<PurchaseForReturn> purchase = loadPurchaseForReturn(m_db, number);
        if (!purchase || purchase->lines.isEmpty())
            return;
        purchase->lines[0].direturn = 1;
        const PurchaseReturnDocument doc{number, Clock::now(), purchase->lines};
        if (save([&] { savePurchaseReturn(m_db, purchaseContext(), doc); }))
            m_tally.stockMoved[purchase->lines[0].kodebrg] -= Money(1);
    }

    const StationRun &m_run;
    QElapsedTimer m_started;
    Database m_db;
    QRandomGenerator m_random;
    StationTally m_tally;
    TillSales m_ownSales;
    TillSales &m_sales;
    QList<qint64> m_purchases;
    QList<qint64> m_credit;   // purchases bought on credit
    QList<qint64> m_payments; // supplier payments not cancelled
};

} // namespace

void prepareStationShop(const ConnectionSettings &settings, const StationShop &shop)
{
    // Only items are filled, with no barcode or sale lines. Members are inserted as M1 to Mmembers
    // with zero points.
    createDatabase(settings, u"bench-admin"_qs, true);
    Database db(u"stationshop"_qs);
    db.open(settings);
    fillCatalogue(db, {shop.items, 0, 0, 0});
    // Enough stock that no sale of the run meets an empty shelf.
    db.execute(u"update tm_barang set stokakhir=100000,sg=0"_qs);
    for (int i = 1; i <= shop.members; ++i)
        db.execute(u"insert into tmember(idmember,namamember,poin,email,kelpoin) "
                   "values(:id,:n,0,0,0)"_qs,
                   {{u":id"_qs, u"M%1"_qs.arg(i)}, {u":n"_qs, u"MEMBER %1"_qs.arg(i)}});
}

StationTally runStation(const StationRun &run)
{
    // Message and restart stations run their own loops, and every other role runs a Station loop.
    if (run.role == StationRole::Messages)
        return takeStoreMessages(run);
    if (run.role == StationRole::Restarts)
        return restartNowAndThen(run);
    Station station(run);
    return station.work();
}
