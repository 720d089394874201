/*
 * Keeps the expected books of a shop day and prepares the station the day runs against. Effect
 * holds signed figures by key for stock, warehouse, points and deposit, and Books::apply adds or
 * subtracts one. Books::rename and Books::purge rewrite keys inside every live document, so a
 * later reversal still subtracts from the right item. Day reads costs and new pack splits from the
 * station's database, and m_lastSplit advances so that each split row joins the books once.
 * ShopDayTest::SetUp fixes the clock, builds the station state and stores the opening rows, then
 * starts the endpoint and copies the master tables to it; drain runs a sync until the queue
 * empties or time runs out.
 */
#include "ShopDay.h"

#include "BranchSync.h"
#include "BusyMachine.h"
#include "CentralRows.h"
#include "Clock.h"
#include "ItemRecord.h"
#include "RemoteQueue.h"
#include "SalePricing.h"
#include "SaleSave.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>

// Adds each figure of other into this effect key by key, negated when sign is negative. A key
// missing here starts from a default Money through operator[], so adding stock {SBN: -3} with sign
// -1 to an empty effect leaves SBN at 3.
void Effect::add(const Effect &other, int sign)
{
    const auto merge = [sign](QMap<QString, Money> &into, const QMap<QString, Money> &from) {
        for (auto it = from.begin(); it != from.end(); ++it)
            into[it.key()] += sign < 0 ? -it.value() : it.value();
    };
    // All four maps merge with the same sign, so apply and its reversal touch the same figures.
    merge(stock, other.stock);
    merge(warehouse, other.warehouse);
    merge(points, other.points);
    merge(deposit, other.deposit);
}

// Wraps the four book figures in a temporary Effect so that applying and reversing share one merge
// rule. Applying the same effect with sign -1 undoes an earlier apply with sign 1. The brace order
// relies on Effect declaring its members as stock, warehouse, points, deposit.
void Books::apply(const Effect &effect, int sign)
{
    Effect all{stock, warehouse, points, deposit};
    all.add(effect, sign);
    stock = all.stock;
    warehouse = all.warehouse;
    points = all.points;
    deposit = all.deposit;
}

namespace {

// Moves the figure stored under from to the key to, replacing any figure already under to. When
// from is missing, the map stays as it is.
void renameKey(QMap<QString, Money> &figures, const QString &from, const QString &to)
{
    if (figures.contains(from))
        figures.insert(to, figures.take(from));
}

} // namespace

// Only stock and warehouse are keyed by item; points and deposit are keyed by member and keep
// their keys.
void Effect::rename(const QString &from, const QString &to)
{
    renameKey(stock, from, to);
    renameKey(warehouse, from, to);
}

// Renames the item in the running totals, in the opening and in every live document's effect and
// lines. A cancel or edit made after the rename then reverses the figure under the new code.
void Books::rename(const QString &from, const QString &to)
{
    renameKey(stock, from, to);
    renameKey(warehouse, from, to);
    opening.rename(from, to);
    for (LiveSale &s : sales) {
        s.effect.rename(from, to);
        for (SaleLine &l : s.doc.lines)
            if (l.item.kodebrg == from)
                l.item.kodebrg = to;
    }
    for (LivePurchase &p : purchases) {
        p.effect.rename(from, to);
        for (PurchaseLine &l : p.doc.lines)
            if (l.kodebrg == from)
                l.kodebrg = to;
    }
    for (LiveTransfer &t : transfers) {
        t.effect.rename(from, to);
        for (TransferLine &l : t.doc.lines)
            if (l.kodebrg == from)
                l.kodebrg = to;
    }
    // Disposals, pack splits and manual returns keep only an effect and have no lines to rename.
    for (QMap<qint64, Effect> *effects : {&disposals, &packSplits, &manualReturns})
        for (Effect &e : *effects)
            e.rename(from, to);
    // Serial holders follow the rename so that serialsInStock still finds them under the new code.
    for (SerialHolder &h : serials)
        if (h.item == from)
            h.item = to;
}

// Removes the item from both item-keyed maps entirely, rather than setting it to zero.
void Effect::drop(const QString &item)
{
    stock.remove(item);
    warehouse.remove(item);
}

namespace {

// These overloads let dropItem reach the effect of a sale, a purchase or a bare effect map in the
// same way.
Effect &effectOf(LiveSale &sale)
{
    return sale.effect;
}

Effect &effectOf(LivePurchase &purchase)
{
    return purchase.effect;
}

Effect &effectOf(Effect &effect)
{
    return effect;
}

// Drops the item's figures only from documents whose numbers are in purged. A later reversal of
// such a document then gives back only the lines it still has.
template <typename Live>
void dropItem(QMap<qint64, Live> &documents, const QSet<qint64> &purged, const QString &item)
{
    for (auto it = documents.begin(); it != documents.end(); ++it)
        if (purged.contains(it.key()))
            effectOf(*it).drop(item);
}

} // namespace

// Each kind is matched to the purged numbers recorded under its header table. A kind with nothing
// purged gets an empty set from value() and is left as it is.
void Books::purge(const QString &item)
{
    dropItem(sales, purged.value(u"tjual_m"_qs), item);
    dropItem(purchases, purged.value(u"tbeli_m"_qs), item);
    dropItem(disposals, purged.value(u"tbuang_m"_qs), item);
    dropItem(manualReturns, purged.value(u"tmanualrj_m"_qs), item);
}

// Lists the serial keys of the item whose holder still counts as in stock, in the key order of the
// serial map.
QStringList Books::serialsInStock(const QString &item) const
{
    QStringList free;
    for (auto it = serials.begin(); it != serials.end(); ++it)
        if (it->item == item && it->inStock())
            free << it.key();
    return free;
}

StockContext Day::context()
{
    return StockContext::of(state);
}

PurchaseContext Day::purchaseContext()
{
    return PurchaseContext::ofStation();
}

QStringList Day::codes(const QStringList &items) const
{
    QStringList current;
    for (const QString &item : items)
        current << code(item);
    return current;
}

// Reads one scalar with the named binds and converts it, so a count or a sum can be compared as
// Money.
Money Day::money(const QString &sql, const Binds &binds)
{
    return Money::fromVariant(db().scalar(sql, binds));
}

Money Day::cost(const QString &item)
{
    return money(QStringLiteral("select hargabeli from tm_barang where kodebrg=:k"),
                 {{QStringLiteral(":k"), item}});
}

// Reads the split rows newer than the last one taken, in id order, so each row joins the books
// once across calls. Each row adds total under the broken-out item and subtracts jumlah under its
// pack. For example, a row with total 12 and jumlah 1 adds 12 under AIR and subtracts 1 under DUS.
void Day::takeNewPackSplits()
{
    QSqlQuery q = db().exec(QStringLiteral("select id,kodebrg,total,kodemaster,jumlah from "
                                           "tpecahbarang where id>:i order by id"),
                            {{QStringLiteral(":i"), m_lastSplit}});
    while (q.next()) {
        // Advances with every row, so the next call starts after the last row seen.
        m_lastSplit = q.value(0).toLongLong();
        Effect split;
        split.stock[q.value(1).toString()] += Money::fromVariant(q.value(2));
        split.stock[q.value(3).toString()] -= Money::fromVariant(q.value(4));
        books.apply(split);
        // Kept by id so that an item purge can drop the splits whose row no longer exists.
        books.packSplits.insert(m_lastSplit, split);
    }
}

void ShopDayTest::SetUp()
{
    // The central database is MariaDB whatever the branch's protocol.
    VERDAN_SKIP_WITHOUT_MARIADB();
    // A skipped or failed base setup ends SetUp here, before any state is built.
    SchemaDatabase::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // A fixed clock keeps document dates, due dates and queries bound to today the same on every
    // run.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    m_state = std::make_unique<MainState>();
    MainState &s = *m_state;
    s.CN1.open(settings());
    s.Protocol = db().dialect().name();
    s.DbReady = true;
    s.InternetOnline = true;
    s.OnlineSync = true;
    s.StationRole = QStringLiteral("Server");
    s.BranchCode = QStringLiteral("B1");
    s.SourceId = QStringLiteral("5d0a0000000000000000000000000056");
    s.UserId = QStringLiteral("kasir1");
    s.HostId = QStringLiteral("10.0.0.5-v1.0.0");
    s.NoStockCategories = {QStringLiteral("JASA")};
    s.OptPurchasePriceUpdate = 1; // moving average: an edit must not move it
    // The opening rows go in before the endpoint exists and before seedCentral copies them, so the
    // central copies start equal to the branch.
    storeOpening();
    m_endpoint = std::make_unique<CentralEndpoint>();
    s.WebUrl = m_endpoint->webUrl();
    s.BaseUrl = m_endpoint->baseUrl();
    seedCentral();
}

void ShopDayTest::TearDown()
{
    Clock::reset();
    m_endpoint.reset();
    m_state.reset();
    SchemaDatabase::TearDown();
}

void ShopDayTest::storeOpening()
{
    Database &d = state().CN1;
    struct Row {
        QString code;
        Money cost, price, shop, warehouse;
        QString category, pack;
        Money yield;
    };
    // Water keeps no stock of its own and breaks out of Carton with a yield of 12. Delivery sits
    // in the no-stock category set above.
    const Row rows[] = {
        {shop::Soap, 2000, 2500, 40, 20, u"SABUN"_qs, {}, 1},
        {shop::Rice, 11000, 13000, 60, 30, u"SEMBAKO"_qs, {}, 1},
        {shop::Oil, 15500, 18000, 30, 10, u"SEMBAKO"_qs, {}, 1},
        {shop::Phone, 900000, 1250000, 5, 0, u"HP"_qs, {}, 1},
        {shop::Water, 3000, 5000, 0, 0, u"MINUMAN"_qs, shop::Carton, 12},
        {shop::Carton, 36000, 60000, 40, 0, u"MINUMAN"_qs, {}, 1},
        {shop::Delivery, 0, 7000, 0, 0, u"JASA"_qs, {}, 1},
    };
    for (const Row &r : rows)
        d.execute(
            u"insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,ht,hargajual,"
            "stokakhir,sg,kodemaster,pecahan) values(:k,:n,:c,'PCS',:b,:b,:j,:s,:g,:m,:p)"_qs,
            {{u":k"_qs, r.code},
             {u":n"_qs, u"Barang "_qs + r.code},
             {u":c"_qs, r.category},
             {u":b"_qs, r.cost.toVariant()},
             {u":j"_qs, r.price.toVariant()},
             {u":s"_qs, r.shop.toVariant()},
             {u":g"_qs, r.warehouse.toVariant()},
             {u":m"_qs, r.pack},
             {u":p"_qs, r.yield.toVariant()}});
    d.execute(u"insert into tmember(idmember,namamember,telp,kelpoin,email,poin) values "
              "('M01','Ani','081234567890',10000,200000,10),"
              "('M02','Budi','081298765432',20000,0,0)"_qs);
    // Sets kelpoin of the walk-in member, whose id is shop::WalkIn.
    d.execute(u"update tmember set kelpoin=10000 where idmember='1'"_qs);
    d.execute(u"insert into tsupplier(kodesupplier,namasupplier,alamat) "
              "values('S1','PT SUMBER','Jl. Pasar 1')"_qs);
    d.execute(u"insert into tpegawai(kodepegawai,namapegawai,jabatan) values "
              "('P1','Sari','KASIR'),('P2','Joko','GUDANG')"_qs);
    // Adds five phone serials, IMEI-01 to IMEI-05, with no purchase number and no sale number.
    for (int i = 1; i <= 5; ++i)
        d.execute(u"insert into tbarcode(barcode,kodebrg,nobeli,nojual) values(:b,'HP',0,0)"_qs,
                  {{u":b"_qs, QStringLiteral("IMEI-0%1").arg(i)}});
}

void ShopDayTest::seedCentral()
{
    // Copies the four master tables to the central database under the branch code.
    for (const char *table : {"tm_barang", "tmember", "tsupplier", "tpegawai"})
        copyToCentral(state().CN1, endpoint().central(), QString::fromLatin1(table),
                      state().BranchCode);
}

// Builds one line at price level Harga 1 from the item as it reads now, computes the totals for
// the walk-in member and pays amountDue in cash, so the sale owes nothing. The code must name an
// existing item, because readItem's result is dereferenced.
qint64 sellForCash(const StockContext &ctx, const QString &code, Money quantity, qint64 replacing)
{
    SaleDocument doc;
    doc.memberId = shop::WalkIn;
    doc.memberName = u"UMUM"_qs;
    doc.replacing = replacing;
    doc.saleDate = Clock::now();
    doc.dueDate = Clock::today();
    doc.lines << newSaleLine(*readItem(ctx.db, code), quantity, u"Harga 1"_qs, Money(), true, u'T');
    TotalsInput in;
    in.memberId = doc.memberId;
    doc.totals = computeTotals(doc.lines, in);
    doc.payment.lines = {{u"TUNAI"_qs, doc.amountDue()}};
    return saveSale(ctx, doc).number;
}

bool ShopDayTest::drain()
{
    // Uses short send and resend timers so the queue moves within the test. The transfer timeout
    // equals the drain deadline.
    BranchSync sync(state(), SyncTimings{.sendMs = 1,
                                         .progressMs = 5,
                                         .resendMs = 60,
                                         .pollMs = 60000,
                                         .transferTimeoutMs = BusyMachineMs,
                                         .retryCapMs = 240});
    sync.start();
    // Counts the rows still queued in tantrian, which is the figure that decides when the loop
    // stops.
    const auto queued = [this] {
        return state().CN1.scalar(u"select count(*) from tantrian"_qs).toLongLong();
    };
    const QDeadlineTimer deadline(BusyMachineMs);
    QEventLoop loop;
    QTimer check;
    // Polls every 5 ms inside a local event loop, so the sync's own timers keep running. The loop
    // ends when the queue is empty or BusyMachineMs has passed.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (queued() == 0 || deadline.hasExpired())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    // A fresh count decides the result, so a deadline that expired just after the last row was
    // sent still returns true.
    return queued() == 0;
}
