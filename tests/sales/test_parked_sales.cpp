#include "CentralCopy.h"
#include "Clock.h"
#include "DbError.h"
#include "LockWaitWatch.h"
#include "ParkedSale.h"
#include "ReadBack.h"
#include "SalePricing.h"
#include "SaveAttemptsScope.h"
#include "SaveFixture.h"
#include "StartupDb.h"
#include "StationThread.h"
#include "Transaction.h"

#include <atomic>
#include <optional>

namespace {

class ParkedSales : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(u"update tm_barang set hargajual3=2200,satuan3='PAK',isi3=1 "
                     "where kodebrg='SBN'"_qs);
    }

    // A cart of two soap rows (one from the warehouse at price level 3 with a discount
    // and a note) and a water row, with a serial, discount, shipping and donation.
    ParkedSale cart()
    {
        SaleLine fromWarehouse = line(u"SBN"_qs, 2, u'G');
        fromWarehouse.item = *readItem(db(), u"SBN"_qs);
        EXPECT_TRUE(setPriceLevel(fromWarehouse, 3));
        fromWarehouse.discountPerUnit = 100;
        fromWarehouse.discountPercent = 5;
        fromWarehouse.note = u"bungkus kado"_qs;
        ParkedSale p;
        p.memberId = u"M01"_qs;
        p.saleDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        p.dueDate = QDate(2026, 3, 17);
        p.lines = {fromWarehouse, line(u"AIR"_qs, 3)};
        p.serials = {u"SN1=SBN"_qs};
        p.discount = 500;
        p.shipping = 9000;
        p.donation = 1000;
        p.courier = u"JNE"_qs;
        p.courierService = u"REG"_qs;
        TotalsInput in;
        in.memberId = p.memberId;
        in.discount = p.discount;
        in.shipping = p.shipping;
        p.totals = computeTotals(p.lines, in);
        return p;
    }
    qint64 park(const ParkedSale &p, const QList<qint64> &replaces = {})
    {
        return parkSale(context(), p, replaces);
    }
    ParkedSale load(qint64 number)
    {
        const std::optional<ParkedSale> p = loadParkedSale(context(), number, {u"SABUN=10"_qs});
        EXPECT_TRUE(p.has_value());
        return p.value_or(ParkedSale{});
    }
    QStringList numbers()
    {
        return figures(db(), u"select nojual from tpending_m order by nojual"_qs);
    }
};

// A parked cart comes back as it went: rows with their level, warehouse flag, discounts
// and note, the serials, the member, shipping, discount and donation; the central copies
// carry the branch's keys and the warehouse flag.
TEST_P(ParkedSales, ACartComesBackAsItWasParked)
{
    const ParkedSale parked = cart();
    EXPECT_EQ(park(parked), 1);
    const ParkedSale back = load(1);
    EXPECT_EQ(back.memberId, u"M01"_qs);
    EXPECT_EQ(back.shipping, Money(9000));
    EXPECT_EQ(back.discount, Money(500));
    EXPECT_EQ(back.donation, Money(1000));
    EXPECT_EQ(back.courier, u"JNE"_qs);
    EXPECT_EQ(back.serials, parked.serials);
    ASSERT_EQ(back.lines.size(), 2);
    const SaleLine &soap = back.lines[0];
    EXPECT_EQ(soap.level, 3);
    EXPECT_EQ(soap.source, u'G');
    EXPECT_EQ(soap.unit, u"PAK"_qs);
    EXPECT_EQ(soap.price, Money(2200));
    EXPECT_EQ(soap.discountPerUnit, Money(100));
    EXPECT_EQ(soap.discountTotal, Money(200));
    EXPECT_EQ(soap.discountPercent, 5);
    EXPECT_EQ(soap.vatPercent, Money(10));
    EXPECT_EQ(soap.note, u"bungkus kado"_qs);
    EXPECT_EQ(back.lines[1].source, u'T');
    EXPECT_EQ(back.lines[1].quantity, Money(3));

    const QStringList queued = queuedStatements();
    const QStringList header = queued.filter(u"insert into tpending_m"_qs);
    ASSERT_EQ(header.size(), 1);
    EXPECT_TRUE(header[0].contains(u"'B1-1'"_qs)) << header[0].toStdString();
    EXPECT_TRUE(header[0].contains(u"'B1-M01'"_qs));
    EXPECT_FALSE(header[0].contains(u"serial"_qs)) << "the serials stay local";
    const QStringList lines = queued.filter(u"insert into tpending_d"_qs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(u"'B1-1-2'"_qs)) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(u"'B1-AIR'"_qs));
    // The warehouse flag goes along: the central copy is taken up elsewhere too.
    EXPECT_TRUE(lines[0].contains(u",tg,"_qs) && lines[0].contains(u"'PAK','G'"_qs))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(u"'T'"_qs)) << lines[1].toStdString();
}

// A line whose price matches none of the item's levels 2 to 5 comes back at level 1 with
// its parked price; a line whose item was deleted is left out.
TEST_P(ParkedSales, PricesThatNoLongerMatchComeBackAtLevelOne)
{
    park(cart());
    db().execute(u"update tm_barang set hargajual3=2300 where kodebrg='SBN'"_qs);
    db().execute(u"delete from tm_barang where kodebrg='AIR'"_qs);
    const ParkedSale back = load(1);
    ASSERT_EQ(back.lines.size(), 1);
    EXPECT_EQ(back.lines[0].level, 1);
    EXPECT_EQ(back.lines[0].price, Money(2200));
    EXPECT_FALSE(loadParkedSale(context(), 5, {}).has_value());
}

// Parking a cart that took up parked sales writes it back under the first of them and
// deletes them all in the same transaction; once the first is gone (taken up elsewhere) a
// new number is taken. Merging appends the second sale's rows and serials.
TEST_P(ParkedSales, ParkingAgainReplacesWhatTheCartTookUp)
{
    EXPECT_EQ(park(cart()), 1);
    ParkedSale other = cart();
    other.lines = {line(u"SBN"_qs, 1)};
    other.serials = {u"SN2=SBN"_qs};
    EXPECT_EQ(park(other), 2);
    EXPECT_EQ(park(other), 3);

    SaleCart merged;
    ParkedSale first = load(1);
    addParkedLines(merged, first);
    addParkedLines(merged, load(2));
    EXPECT_EQ(merged.lines().size(), 3);
    EXPECT_EQ(merged.serials(), (QStringList{u"SN1=SBN"_qs, u"SN2=SBN"_qs}));
    first.lines = merged.lines();
    first.serials = merged.serials();
    EXPECT_EQ(park(first, {1, 2}), 1);
    EXPECT_EQ(numbers(), (QStringList{u"1"_qs, u"3"_qs}));
    EXPECT_EQ(load(1).lines.size(), 3);
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_d where nojual=2"_qs),
              QStringList{u"0"_qs});
    EXPECT_EQ(queuedStatements().filter(u"delete from tpending_m where nojual='B1-2'"_qs).size(),
              1);

    db().execute(u"delete from tpending_m where nojual=1"_qs);
    EXPECT_EQ(park(first, {1, 3}), 4) << "the next number, never one parked elsewhere";
    EXPECT_EQ(numbers(), QStringList{u"4"_qs});
}

// A park that fails late (the last line's central copy) leaves the parked sales it was
// to replace, the counter and the queue as they were.
TEST_P(ParkedSales, AFailedParkLosesNothing)
{
    park(cart());
    const QStringList queuedBefore = queuedStatements();
    StockContext ctx = context();
    const CentralCopy queue = ctx.copy;
    ctx.copy = [queue](const QString &sql) {
        if (sql.contains(u"'B1-1-2'"_qs))
            throw DbError(u"injected"_qs, sql);
        queue(sql);
    };
    EXPECT_THROW(parkSale(ctx, cart(), {1}), DbError);
    EXPECT_EQ(numbers(), QStringList{u"1"_qs});
    EXPECT_EQ(load(1).lines.size(), 2);
    EXPECT_EQ(queuedStatements(), queuedBefore);
    EXPECT_EQ(park(cart()), 2) << "the counter is untouched";
}

// Deleting a parked sale removes its rows here and queues both central deletes.
TEST_P(ParkedSales, DeletingRemovesHeaderAndLinesWithTheirCopies)
{
    park(cart());
    deleteParkedSale(context(), 1);
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_d"_qs), QStringList{u"0"_qs});
    const QStringList queued = queuedStatements();
    EXPECT_TRUE(queued.contains(u"delete from tpending_d where nojual='B1-1'"_qs));
    EXPECT_TRUE(queued.contains(u"delete from tpending_m where nojual='B1-1'"_qs));
}

// The back office deletes a parked sale while a till completes it as a sale, each on its own
// connection. Under MariaDB the till holds the counter row and waits for its member's row,
// which a third connection holds, when the deletion starts; under SQLite both wait for the
// writer the third holds. Neither meets a deadlock nor a try rolled back: the sale is saved at
// most once (under MariaDB, where the till goes first, once), the parked rows are gone, and the
// central copies follow the commits, the deletion's last.
TEST_P(ParkedSales, DeletingAParkedSaleWhileATillCompletesItMeetsNoDeadlock)
{
    const bool mysql = protocol() == Protocol::MySql;
    const qint64 parked = park(cart());
    SaleDocument doc = sale({line(u"SBN"_qs, 1)}, {{u"TUNAI"_qs, 2500}});
    doc.parkedSales = {parked};
    const CentralCopyOn queueOn = requestQueueBeside();
    const auto on = [&](Database &db) {
        const MainState &s = state();
        return StockContext{db,       queueOn(db),         s.BranchCode, s.UserId,
                            s.HostId, s.NoStockCategories, Clock::now()};
    };

    Database holder(u"holder"_qs);
    holder.open(settings());
    // Under MariaDB the member's row alone, under SQLite the file's writer.
    std::optional<Transaction> held(std::in_place, holder, Transaction::Counter::AtFirstCopy);
    holder.exec(u"select idmember from tmember where idmember='M01'"_qs
                + holder.dialect().forUpdate());
    // One try: a try rolled back for the other station reaches the till as it is.
    const SaveAttemptsScope oneTry(1);
    QString tillRefusal;
    LockWaitWatch tillWatch(settings());
    std::atomic<bool> tillEnded = false;
    StationThread till(settings(), [&](Database &db) {
        tillWatch.watch(db);
        try {
            saveSale(on(db), doc);
        } catch (const DocumentRefused &refused) {
            tillRefusal = refused.message();
        }
        tillEnded = true;
    });
    EXPECT_TRUE(tillWatch.untilWaiting([&] { return tillEnded.load(); }));
    LockWaitWatch officeWatch(settings());
    std::atomic<bool> officeEnded = false;
    StationThread office(settings(), [&](Database &db) {
        officeWatch.watch(db);
        deleteParkedSale(on(db), parked);
        officeEnded = true;
    });
    EXPECT_TRUE(officeWatch.untilWaiting([&] { return officeEnded.load(); }));
    held.reset();
    till.join();
    office.join();

    EXPECT_EQ(till.failure(), QString());
    EXPECT_EQ(office.failure(), QString());
    const bool sold = tillRefusal.isEmpty();
    if (!sold) {
        EXPECT_FALSE(mysql) << "under MariaDB the till, first to the counter, sells";
        EXPECT_EQ(tillRefusal, u"Penjualan tertunda nomor 1 sudah diambil atau dihapus di "
                               "komputer lain!"_qs);
    }
    EXPECT_EQ(figures(db(), u"select count(*) from tjual_m"_qs),
              QStringList{sold ? u"1"_qs : u"0"_qs});
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_d"_qs), QStringList{u"0"_qs});
    const QStringList queued = queuedStatements();
    EXPECT_EQ(queued.filter(u"insert into tjual_m"_qs).size(), sold ? 1 : 0);
    EXPECT_EQ(queued.mid(queued.size() - 2),
              (QStringList{u"delete from tpending_d where nojual='B1-1'"_qs,
                           u"delete from tpending_m where nojual='B1-1'"_qs}));
}

// A database made before parked sales kept serials and each row's stock source gains the
// columns at start-up.
TEST_P(ParkedSales, StartUpAddsTheColumnsAnOlderDatabaseLacks)
{
    db().execDirect(u"alter table tpending_m drop column serial"_qs);
    db().execDirect(u"alter table tpending_d drop column tg"_qs);
    ensureSaleLineColumns(db());
    ensureSaleLineColumns(db());
    park(cart());
    EXPECT_EQ(load(1).lines[0].source, u'G');
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ParkedSales);

} // namespace
