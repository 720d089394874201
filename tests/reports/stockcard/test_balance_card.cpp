/*
 * Tests recalculateBalances and balanceCardQuery over one day with one document of each
 * stock-changing kind. The setup writes the documents out of their save order, numbered 1 to 11,
 * each saved at 08:00 plus its minute offset with a snapshot of 1, except the 08:00 purchase with
 * 5000. One sale falls before that purchase and one falls on the next day. The tests recalculate
 * from a start value and read the card back as "ket:snapshot" pairs in card order.
 */
#include "BalanceCard.h"
#include "SchemaDatabase.h"
#include "TurnoverRows.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

const QDate BalanceDay(2026, 3, 10);

// One document of every stock-changing kind, written out of their save order, each with a
// stale snapshot; the purchase saved at 08:00 holds the snapshot to start from.
class BalanceCard : public SchemaDatabase {
protected:
    struct Document {
        const char *table;
        const char *key;
        // Minutes are added to 08:00, so -60 gives 07:00 and 24 * 60 gives the next day, outside
        // the period.
        int minute; // save time after 08:00
        QList<std::pair<QString, QVariant>> amounts;
    };

    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const Document documents[] = {
            {"tbeli_m", "nobeli", 80, {{u"ttl"_qs, 500}}},
            {"tjual_m", "nojual", 20, {{u"nilaibeli"_qs, 300}}},
            {"tbeli_m", "nobeli", 0, {{u"ttl"_qs, 1000}}},
            {"topname_m", "notrx", 10, {{u"nilai"_qs, -200}, {u"nn"_qs, 9999}}},
            {"tbuang_m", "nobuang", 30, {{u"nilaibuang"_qs, 50}}},
            {"treturn_jual_m", "noreturn", 40, {{u"nilaibeli"_qs, 70}}},
            {"treturn_beli_m", "noreturn", 50, {{u"nilaireturn"_qs, 20}}},
            {"tmanualrj_m", "noret", 60, {{u"nilaibeli"_qs, 10}}},
            {"tpindah_m", "nojual", 70, {{u"nilaijual"_qs, 100}}},
            {"tjual_m", "nojual", -60, {{u"nilaibeli"_qs, 999}}},     // before the start
            {"tjual_m", "nojual", 24 * 60, {{u"nilaibeli"_qs, 999}}}, // after the period
        };
        TurnoverRows rows(db());
        int number = 0;
        for (const Document &d : documents) {
            auto values = d.amounts;
            // Keys are numbered in array order, so the later of the two 999 sales is document 11.
            values << std::pair{QString::fromLatin1(d.key), QVariant(++number)}
                   << std::pair{u"idx"_qs,
                                QVariant(QDateTime(BalanceDay, QTime(8, 0)).addSecs(d.minute * 60))}
                   << std::pair{u"ss"_qs, QVariant(d.minute == 0 ? 5000 : 1)}
                   << std::pair{u"userid"_qs, QVariant(u"admin"_qs)};
            rows.insert(QString::fromLatin1(d.table), values);
        }
    }

    // "ket:snapshot" of every row of the card, in its order.
    QStringList card()
    {
        const BalanceCardQuery query = balanceCardQuery({BalanceDay, BalanceDay}, db().dialect());
        QSqlQuery q = db().exec(query.sql, query.binds);
        QStringList rows;
        while (q.next())
            rows << q.value(3).toString() + u':' + Money::fromVariant(q.value(7)).toSqlText();
        return rows;
    }
};

TEST_P(BalanceCard, RecalculationCarriesTheValueThroughEveryKindInSaveOrder)
{
    const std::optional<int> rewritten =
        recalculateBalances(db(), {BalanceDay, BalanceDay}, Money(5000));
    ASSERT_TRUE(rewritten);
    // The eight documents after the starting purchase are rewritten.
    EXPECT_EQ(*rewritten, 8);
    // From the 5000 purchase the value carries in time order: 5000 - 200 = 4800, - 300 = 4500, -
    // 50 = 4450, + 70 = 4520, - 20 = 4500, + 10 = 4510, - 100 = 4410, + 500 = 4910; the 07:00 sale
    // keeps its 1.
    EXPECT_EQ(card(), (QStringList{
                          u"Penjualan:1"_qs,
                          u"Pembelian:5000"_qs,
                          u"Stok Opname:4800"_qs,
                          u"Penjualan:4500"_qs,
                          u"Pembuangan:4450"_qs,
                          u"Return Jual:4520"_qs,
                          u"Return Beli:4500"_qs,
                          u"Manual Return Jual:4510"_qs,
                          u"Pemindahan:4410"_qs,
                          u"Pembelian:4910"_qs,
                      }));
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select ss from tjual_m where nojual=11"_qs)),
              Money(1))
        << "a document after the period keeps its snapshot";
}

TEST_P(BalanceCard, AStartNoRowHoldsChangesNothing)
{
    const QStringList before = card();
    // No snapshot holds 4999, so nothing is rewritten and the card stays as it was.
    EXPECT_FALSE(recalculateBalances(db(), {BalanceDay, BalanceDay}, Money(4999)));
    EXPECT_EQ(card(), before);
    // The 07:00 sale is the first row holding 1; the nine rows after it are rewritten.
    EXPECT_EQ(recalculateBalances(db(), {BalanceDay, BalanceDay}, Money(1)), 9)
        << "several rows hold 1: the first of them starts";
    // No document falls three days later, so no start is found.
    EXPECT_EQ(
        recalculateBalances(db(), {BalanceDay.addDays(3), BalanceDay.addDays(3)}, Money(5000)),
        std::nullopt);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BalanceCard);

} // namespace
