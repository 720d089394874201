/*
 * Tests the warning lists: items whose stock is at or below their minimum, and unpaid credit sales
 * and purchases due by the day after a fixed today. The fixture writes items, members, suppliers
 * and documents straight into the schema database, each document dated from its own number and due
 * on a date built by on(). Each test reads a list back and checks which documents appear and with
 * what fields, once for each protocol.
 */
#include "SchemaDatabase.h"
#include "Warnings.h"

#include <gtest/gtest.h>

namespace {

// A fixed today, so every date derived from it, and every expectation, is the same whatever the
// clock says.
const QDate today(2026, 12, 14);

class WarningLists : public SchemaDatabase {
protected:
    void addItem(const char *code, int stock, int minimum)
    {
        db().execute(
            u"insert into tm_barang(kodebrg,namabrg,stokakhir,stokmin,satuan) "
            "values(:k,'Barang',:s,:m,'PCS')"_qs,
            {{u":k"_qs, QString::fromLatin1(code)}, {u":s"_qs, stock}, {u":m"_qs, minimum}});
    }

    // A due date with a time of day is what a "sqlite-3" database may hold in seconds.
    QVariant dueValue(const QDateTime &due)
    {
        const Dialect &d = db().dialect();
        // Under MySQL only the due date is written and its hour is dropped; otherwise the full
        // time is kept, so a due of tomorrow 15:00 must still count as tomorrow.
        return d.isMySql() ? d.date(due.date()) : d.dateTime(due);
    }

    void addSale(int no, const QString &member, int value, int paid, const QDateTime &due)
    {
        // Documents are dated 30 days back plus their number: sale 2 falls on today minus 28, as
        // the test checks.
        db().execute(u"insert into tjual_m(nojual,idmember,tgljual,nilaijual,nilaibayar,tipebayar,"
                     "jatuhtempo) values(:n,:m,:t,:v,:p,'Tempo',:d)"_qs,
                     {{u":n"_qs, no},
                      {u":m"_qs, member},
                      {u":t"_qs, db().dialect().date(today.addDays(-30 + no))},
                      {u":v"_qs, value},
                      {u":p"_qs, paid},
                      {u":d"_qs, dueValue(due)}});
    }

    void addPurchase(int no, int value, int paid, const QDateTime &due)
    {
        db().execute(u"insert into tbeli_m(nobeli,kodesupplier,tglbeli,nilaibeli,nilaibayar,"
                     "tipebayar,jatuhtempo) values(:n,'S1',:t,:v,:p,'Tempo',:d)"_qs,
                     {{u":n"_qs, no},
                      {u":t"_qs, db().dialect().date(today.addDays(-30 + no))},
                      {u":v"_qs, value},
                      {u":p"_qs, paid},
                      {u":d"_qs, dueValue(due)}});
    }

    // on(1, 15) is tomorrow at 15:00; with no hour it is midnight of that day.
    static QDateTime on(int daysFromToday, int hour = 0)
    {
        return QDateTime(today.addDays(daysFromToday), QTime(hour, 0));
    }
};

TEST_P(WarningLists, StockAtOrBelowTheMinimum)
{
    addItem("BELOW", 2, 5);
    addItem("AT", 5, 5);
    addItem("ABOVE", 6, 5);
    // Zero stock against a zero minimum is still listed, since equal to the minimum counts.
    addItem("NONE", 0, 0);
    QStringList codes;
    for (const LowStockItem &i : lowStockItems(db()))
        codes << i.code;
    codes.sort();
    EXPECT_EQ(codes, (QStringList{u"AT"_qs, u"BELOW"_qs, u"NONE"_qs}));
    for (const LowStockItem &i : lowStockItems(db())) {
        if (i.code == u"BELOW") {
            EXPECT_EQ(i.stock, Money(2));
            EXPECT_EQ(i.minimum, Money(5));
            EXPECT_EQ(i.unit, u"PCS"_qs);
        }
    }
}

TEST_P(WarningLists, UnpaidSalesDueByTomorrow)
{
    db().execute(u"insert into tmember(idmember,namamember,telp) values('M1','Budi','0812')"_qs);
    addSale(1, u"M1"_qs, 100000, 0, on(-3));     // overdue
    addSale(2, u"M1"_qs, 100000, 40000, on(0));  // due today, part paid
    addSale(3, u"M1"_qs, 100000, 0, on(1, 15));  // tomorrow afternoon
    addSale(4, u"M1"_qs, 100000, 0, on(2));      // the day after: not yet
    addSale(5, u"M1"_qs, 100000, 0, on(9));      // later
    addSale(6, u"M1"_qs, 100000, 100000, on(0)); // paid
    addSale(7, u"GONE"_qs, 50000, 0, on(1));     // member no longer exists
    QStringList numbers;
    const QList<DueDocument> due = dueSales(db(), today);
    for (const DueDocument &d : due)
        numbers << d.number;
    // The sale due the day after, the later one and the one fully paid are left out; part payment
    // does not remove a sale.
    EXPECT_EQ(numbers, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"7"_qs}));
    ASSERT_EQ(due.size(), 4);
    EXPECT_EQ(due[1].partyName, u"Budi"_qs);
    EXPECT_EQ(due[1].phone, u"0812"_qs);
    EXPECT_EQ(due[1].value, Money(100000));
    EXPECT_EQ(due[1].paid, Money(40000));
    EXPECT_EQ(due[1].due, today);
    EXPECT_EQ(due[1].date, today.addDays(-28));
    // A sale whose member row is missing still appears, with an empty name and phone.
    EXPECT_EQ(due[3].partyId, u"GONE"_qs);
    EXPECT_TRUE(due[3].partyName.isEmpty());
    EXPECT_TRUE(due[3].phone.isEmpty());
}

TEST_P(WarningLists, UnpaidPurchasesDueByTomorrow)
{
    db().execute(u"insert into tsupplier(kodesupplier,namasupplier) values('S1','Pemasok')"_qs);
    addPurchase(1, 500000, 0, on(1));
    addPurchase(2, 500000, 0, on(2));
    addPurchase(3, 500000, 500000, on(-1));
    // Paid 100 of 500000 and due yesterday at 23:00, so it is listed; purchase 3, fully paid, is
    // not.
    addPurchase(4, 500000, 100, on(-1, 23));
    const QList<DueDocument> due = duePurchases(db(), today);
    ASSERT_EQ(due.size(), 2);
    EXPECT_EQ(due[0].number, u"1"_qs);
    EXPECT_EQ(due[0].partyName, u"Pemasok"_qs);
    EXPECT_EQ(due[1].number, u"4"_qs);
    EXPECT_EQ(due[1].due, today.addDays(-1));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(WarningLists);

} // namespace
