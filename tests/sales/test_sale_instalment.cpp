#include "CreditFixture.h"

#include "CollectionDelete.h"
#include "SaleInstalment.h"
#include "SaleMember.h"

namespace {

class SaleInstalment : public CreditFixture {
protected:
    PaidSale pay(qint64 number, Money amount, Money percent = 0)
    {
        return payInstalment(context(), number, today, amount, percent);
    }
    // The member's open sales as the settlement list finds them.
    QStringList openSales()
    {
        return column(db(), u"select nojual from tjual_m where idmember='M01' and "_qs
                                + owedExpression() + u">0 order by nojual"_qs);
    }
    const QDate today{2026, 3, 10};
};

// A sale of 100,000 paid 40,000 before and due later: what is left settles it exactly,
// one rupiah less leaves it owing, one more is refused with nothing written.
TEST_P(SaleInstalment, TheBalanceDecidesThePaymentType)
{
    const struct {
        Money amount;
        const char *sale;    // nilaibayar|tipebayar|denda
        const char *payment; // hutang|bayar|sisa|idbayar
    } cases[] = {
        {60000, "100000|Lunas|0", "60000|60000|0|1"},
        {59999, "99999|Tempo|0", "60000|59999|1|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sale);
        addCreditSale(7, 100000, 40000, QDate(2026, 3, 20));
        const PaidSale paid = pay(7, c.amount);
        EXPECT_EQ(paid.paymentId, 1);
        EXPECT_EQ(saleFigures(7), QLatin1String(c.sale));
        EXPECT_EQ(figures(db(), u"select hutang,bayar,sisa,idbayar from tbayarjual"_qs),
                  QStringList{QLatin1String(c.payment)});
        EXPECT_EQ(figures(db(), u"select nojual,ket,nilai,idbayar from tjualbayar"_qs),
                  QStringList{u"7|Angsuran|"_qs + c.amount.toSqlText() + u"|1"_qs});
        EXPECT_EQ(db().dialect().readDate(db().scalar(u"select tglbayar from tbayarjual"_qs)),
                  today);
        for (const char *table : {"tjual_m", "tjualbayar", "tbayarjual", "tantrian"})
            db().execute(u"delete from "_qs + QLatin1StringView(table));
    }
    addCreditSale(7, 100000, 40000, QDate(2026, 3, 20));
    try {
        pay(7, 60001);
        ADD_FAILURE() << "overpayment taken";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(),
                  u"Nilai Bayar Rp 60,001 melebihi sisa piutang Nomor Jual 7 (Rp 60,000)!"_qs);
    }
    EXPECT_THROW(pay(7, 0), DocumentRefused);
    EXPECT_THROW(pay(7, -5), DocumentRefused);
    EXPECT_THROW(pay(99, 10), DocumentRefused);
    EXPECT_EQ(saleFigures(7), u"40000|Tempo|0"_qs);
    EXPECT_EQ(column(db(), u"select count(*) from tbayarjual"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(column(db(), u"select count(*) from tantrian"_qs), QStringList{u"0"_qs});
}

// The fee starts at 00:00 of the due date, on the charge without a stored fee, in whole
// rupiah.
TEST_P(SaleInstalment, TheLateFeeStartsOnTheDueDate)
{
    const struct {
        QDate due;
        bool overdue;
        Money fine;
    } cases[] = {
        {QDate(2026, 3, 11), false, 0},
        {QDate(2026, 3, 10), true, 309},
        {QDate(2026, 2, 1), true, 309},
        {QDate(), false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.due.toString().toStdString());
        CreditSale sale;
        sale.charged = 12345;
        sale.fine = 500; // an earlier fee is replaced, not added to
        sale.paid = 1000;
        sale.dueDate = c.due;
        const InstalmentTerms terms = instalmentTerms(sale, Money::fromRaw(25000), today);
        EXPECT_EQ(terms.overdue, c.overdue);
        EXPECT_EQ(terms.fine, c.fine);
        EXPECT_EQ(terms.owed, Money(12345) + c.fine - Money(1000));
    }
}

// A second instalment on an overdue sale stores the fee again in place of the first.
TEST_P(SaleInstalment, ASecondInstalmentKeepsOneFee)
{
    addCreditSale(3, 100000, 0, QDate(2026, 3, 1));
    const PaidSale first = pay(3, 50000, 10);
    EXPECT_EQ(first.owedBefore, Money(110000));
    EXPECT_EQ(saleFigures(3), u"50000|Tempo|10000"_qs);
    const PaidSale second = pay(3, 60000, 10);
    EXPECT_EQ(second.paymentId, 2);
    EXPECT_EQ(saleFigures(3), u"110000|Lunas|10000"_qs);
    EXPECT_EQ(figures(db(), u"select id,hutang,bayar,sisa,idbayar from tbayarjual order by id"_qs),
              (QStringList{u"1|110000|50000|60000|1"_qs, u"2|60000|60000|0|2"_qs}));
    EXPECT_THROW(pay(3, 1, 10), DocumentRefused) << "paid up";
}

// Two stations opened the same sale; each save reads the paid amount again, so both
// count, and the central copy carries the absolute figure.
TEST_P(SaleInstalment, TwoStationsPayingTheSameSaleBothCount)
{
    addCreditSale(5, 100000, 0, QDate(2026, 3, 20));
    Database other(u"other"_qs);
    other.open(settings());
    QStringList queued2;
    StockContext station2 = context();
    StockContext second{other,           [&](const QString &s) { queued2 << s; },
                        station2.branch, station2.userId,
                        station2.hostId, {},
                        station2.now};
    pay(5, 30000);
    const PaidSale paid = payInstalment(second, 5, today, 45000, 0);
    EXPECT_EQ(paid.owedBefore, Money(70000));
    EXPECT_EQ(paid.paymentId, 2);
    EXPECT_EQ(saleFigures(5), u"75000|Tempo|0"_qs);
    EXPECT_TRUE(queued2.first().contains(u"nilaibayar='75000'"_qs))
        << queued2.first().toStdString();
}

// Deleting the only payment puts the sale back among the member's open sales, with its
// payment line and their central copies found by the collection id.
TEST_P(SaleInstalment, DeletingTheOnlyPaymentReopensTheSale)
{
    addCreditSale(4, 80000, 0, QDate(2026, 3, 20));
    pay(4, 80000);
    EXPECT_EQ(openSales(), QStringList{});
    db().execute(u"delete from tantrian"_qs);
    deleteCollection(context(), 1);
    EXPECT_EQ(saleFigures(4), u"0|Tempo|0"_qs);
    EXPECT_EQ(openSales(), QStringList{u"4"_qs});
    EXPECT_EQ(column(db(), u"select count(*) from tjualbayar"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(column(db(), u"select count(*) from tbayarjual"_qs), QStringList{u"0"_qs});
    const QString central = queuedStatements().join(u'\n');
    EXPECT_TRUE(central.contains(u"delete from tjualbayar where idbayar='B1-1'"_qs))
        << central.toStdString();
    EXPECT_TRUE(central.contains(u"delete from tbayarjual where idbayar='B1-1'"_qs));
    EXPECT_TRUE(central.contains(u"update tjual_m set nilaibayar='0' where nojual='B1-4'"_qs));
    EXPECT_THROW(deleteCollection(context(), 1), DocumentRefused) << "gone already";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleInstalment);

} // namespace
