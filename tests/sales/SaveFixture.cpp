/*
 * Adds a chain of packed items and a member, then builds whole sale documents for saveSale. line
 * reads the item back from the database. sale adds fixed dates, the payment lines and totals
 * worked out by computeTotals. money reads one scalar query as Money.
 */
#include "SaveFixture.h"

#include "ItemRecord.h"
#include "SalePricing.h"

void SaveFixture::SetUp()
{
    SalesFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Fields go in declaration order (code, cost, price, stock, pack, yield, category). So "AIR"
    // costs 3000, sells at 5000, has no stock, and has pack "DUS" with yield 12.
    storeItem({u"SBN"_qs, 2000, 2500, 10});
    storeItem({u"AIR"_qs, 3000, 5000, 0, u"DUS"_qs, 12});
    storeItem({u"DUS"_qs, 36000, 60000, 0, u"PLT"_qs, 10});
    storeItem({u"PLT"_qs, 360000, 600000, 2});
    storeItem({u"ONGKIR"_qs, 0, 7000, 0, {}, {}, u"JASA"_qs});
    db().execute(u"update tm_barang set sg=4 where kodebrg='SBN'"_qs);
    db().execute(u"insert into tmember(idmember,namamember,telp,kelpoin,email,poin) "
                 "values('M01','Ani','081234567890',10000,50000,10)"_qs);
}

SaleLine SaveFixture::line(const QString &code, Money quantity, QChar source)
{
    const std::optional<ItemRecord> item = readItem(db(), code);
    EXPECT_TRUE(item.has_value()) << code.toStdString();
    // The boolean argument is false only for "JASA" items.
    return newSaleLine(*item, quantity, u"Harga 1"_qs, Money(), item->kategori != u"JASA"_qs,
                       source);
}

SaleDocument SaveFixture::sale(QList<SaleLine> lines, QList<PaymentLine> payment,
                               const QString &member)
{
    SaleDocument doc;
    doc.memberId = member;
    // Any member other than "1" gets the name SetUp stores for "M01".
    doc.memberName = member == u"1"_qs ? u"UMUM"_qs : u"Ani"_qs;
    doc.saleDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    doc.dueDate = QDate(2026, 3, 17);
    TotalsInput in;
    in.memberId = member;
    in.pointMultiple = 10000;
    in.pointCondition = 2;
    doc.totals = computeTotals(lines, in);
    doc.lines = lines;
    doc.payment.lines = payment;
    doc.payment.waNumber = u"081234567890"_qs;
    return doc;
}

Money SaveFixture::money(const QString &sql)
{
    return Money::fromVariant(db().scalar(sql));
}
