/*
 * Checks the turnover queries against seeded rows. They cover the daily cash breakdown per user
 * and part, sales per sales person, payment methods, payment lines and the per-day sales chart.
 * Each fixture seeds its rows in SetUp once the base database is up. Tests read query results
 * through rowsOf as joined text, with amounts normalised by Money. The last test checks the
 * chart's percentage rounding without a database.
 */
#include "DailyCash.h"
#include "SalesChart.h"
#include "SchemaDatabase.h"
#include "TurnoverRows.h"
#include "TurnoverViews.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

const QDate Day(2026, 3, 10);

QDateTime at(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0));
}

// Rows of a query as "text|text|amount", in the query's order: the columns from first on,
// the last of them an amount.
QStringList rowsOf(Database &db, const QString &sql, const Binds &binds, int amountColumn,
                   int first = 0)
{
    QStringList rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QStringList row;
        // Columns before first are skipped, and those from first up to the amount column are kept
        // as text.
        for (int c = first; c < amountColumn; ++c)
            row << q.value(c).toString();
        // The amount is normalised through Money, so a stored 100000 prints as 100000 whatever
        // type the driver returns.
        row << Money::fromVariant(q.value(amountColumn)).toSqlText();
        rows << row.join(u'|');
    }
    return rows;
}

// A day of every part of the drawer's cash for kasir1 and kasir2, with what must not count:
// other days, replaced and cancelled documents, a return on credit, a zero opening balance
// and the monthly deposit payout.
class DailyCash : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        TurnoverRows rows(db());
        auto add = [&](const char *table, const char *user, Values values) {
            values.append({u"userid"_qs, QString::fromLatin1(user)});
            rows.insert(QString::fromLatin1(table), values);
        };
        // number gives each seeded document its own key, counting up from 1 across all tables.
        int number = 0;
        auto sawal = [&](const char *user, const QDate &day, int amount) {
            add("tsawal", user, {{u"tgl"_qs, day}, {u"sawal"_qs, amount}});
        };
        auto document = [&](const char *table, const char *key, const char *dayColumn,
                            const char *user, const QDate &day, Values values) {
            values.append({QString::fromLatin1(key), ++number});
            values.append({QString::fromLatin1(dayColumn), at(day, 9)});
            add(table, user, values);
        };
        sawal("kasir1", Day, 500000);
        sawal("kasir1", Day, 100000);
        // A zero opening balance and one on the day before must both stay out of the results.
        sawal("kasir2", Day, 0);
        sawal("kasir2", Day.addDays(-1), 300000);
        document("tbeli_m", "nobeli", "tglbeli", "kasir1", Day,
                 {{u"bayarnett"_qs, 200000}, {u"sts"_qs, u"Asli"_qs}});
        // A purchase with no status counts like Asli, giving 200000 + 10000 = 210000 bought, while
        // the Diedit one is left out.
        document("tbeli_m", "nobeli", "tglbeli", "kasir1", Day,
                 {{u"bayarnett"_qs, 10000}, {u"sts"_qs, QVariant()}});
        document("tbeli_m", "nobeli", "tglbeli", "kasir1", Day,
                 {{u"bayarnett"_qs, 50000}, {u"sts"_qs, u"Diedit"_qs}});
        document("tbayarbeli", "id", "tglbayar", "kasir2", Day, {{u"bayar"_qs, 70000}});
        document("treturn_beli_m", "noreturn", "tglreturn", "kasir1", Day,
                 {{u"nilaireturn"_qs, 15000}});
        document("tjual_m", "nojual", "tgljual", "kasir1", Day,
                 {{u"bayarnett"_qs, 400000}, {u"sts"_qs, u"Asli"_qs}});
        // For sales, Editan counts, while Dibatalkan and another day's sale do not.
        document("tjual_m", "nojual", "tgljual", "kasir2", Day,
                 {{u"bayarnett"_qs, 250000}, {u"sts"_qs, u"Editan"_qs}});
        document("tjual_m", "nojual", "tgljual", "kasir2", Day,
                 {{u"bayarnett"_qs, 99999}, {u"sts"_qs, u"Dibatalkan"_qs}});
        document("tjual_m", "nojual", "tgljual", "kasir1", Day.addDays(1),
                 {{u"bayarnett"_qs, 88888}, {u"sts"_qs, u"Asli"_qs}});
        document("tbayarjual", "id", "tglbayar", "kasir1", Day, {{u"bayar"_qs, 30000}});
        document("treturn_jual_m", "noreturn", "tglreturn", "kasir2", Day,
                 {{u"nilaireturn"_qs, 20000}, {u"tb"_qs, u"Lunas"_qs}});
        // The Tempo return is left out; only the 20000 Lunas return is paid back.
        document("treturn_jual_m", "noreturn", "tglreturn", "kasir2", Day,
                 {{u"nilaireturn"_qs, 5000}, {u"tb"_qs, u"Tempo"_qs}});
        document("tpengeluaran", "id", "tanggal", "kasir1", Day, {{u"nilai"_qs, 25000}});
        // Deposit in and deposit out each get a row per user, even when the user has 0 for that
        // side.
        add("thistorydep", "kasir1", {{u"tgl"_qs, Day}, {u"masuk"_qs, 60000}});
        add("thistorydep", "kasir2", {{u"tgl"_qs, Day}, {u"keluar"_qs, 40000}});
        // The admin row with nominal is the deposit payout that must not count.
        add("thistorydep", "admin", {{u"tgl"_qs, Day}, {u"nominal"_qs, 10000}});
    }

    QStringList shown(const DailyCashFilter &filter)
    {
        const CashQuery query = dailyCashQuery(db().dialect(), filter);
        // Column 0 is skipped, so rows read user|part|amount from columns 1 to 3.
        return rowsOf(db(), query.sql, query.binds, 3, 1);
    }

    // All eight parts, used where every part is switched on.
    const std::set<CashPart> every{CashPart::TotalBeli,          CashPart::PelunasanPembelian,
                                   CashPart::ReturnBeli,         CashPart::TotalJual,
                                   CashPart::PelunasanPenjualan, CashPart::ReturnJual,
                                   CashPart::Pengeluaran,        CashPart::Deposit};
};

TEST_P(DailyCash, EveryPartOfTheDayPerUserSumsToTheDrawersCash)
{
    const DailyCashFilter all{Day, u"Semua"_qs, every};
    QStringList rows = shown(all);
    // The two opening balances of kasir1 come in either order.
    ASSERT_GE(rows.size(), 2);
    // Only the first two rows are sorted, since only their order between themselves is free.
    std::sort(rows.begin(), rows.begin() + 2);
    EXPECT_EQ(rows, (QStringList{
                        u"kasir1|Saldo Awal|100000"_qs,
                        u"kasir1|Saldo Awal|500000"_qs,
                        u"kasir1|Total Beli|-210000"_qs,
                        u"kasir2|Pelunasan Pembelian|-70000"_qs,
                        u"kasir1|Return Beli|15000"_qs,
                        u"kasir1|Total Jual|400000"_qs,
                        u"kasir2|Total Jual|250000"_qs,
                        u"kasir1|Pelunasan Penjualan|30000"_qs,
                        u"kasir2|Return Jual|-20000"_qs,
                        u"kasir1|Pengeluaran|-25000"_qs,
                        u"kasir1|Deposit Masuk|60000"_qs,
                        u"kasir2|Deposit Masuk|0"_qs,
                        u"kasir1|Deposit Keluar|0"_qs,
                        u"kasir2|Deposit Keluar|-40000"_qs,
                    }));
    // Traced: 600000 opening, -210000, -70000, +15000, +650000 sold, +30000, -20000, -25000,
    // +60000 and -40000 give 990000.
    EXPECT_EQ(dailyCashTotal(db(), all), Money(990000));
}

TEST_P(DailyCash, SwitchedOffPartsAndOtherUsersAreLeftOut)
{
    const DailyCashFilter kasir2{Day, u"kasir2"_qs, {CashPart::TotalJual, CashPart::ReturnJual}};
    EXPECT_EQ(shown(kasir2),
              (QStringList{u"kasir2|Total Jual|250000"_qs, u"kasir2|Return Jual|-20000"_qs}));
    // kasir2 with two parts gives 250000 - 20000 = 230000.
    EXPECT_EQ(dailyCashTotal(db(), kasir2), Money(230000));

    const DailyCashFilter nothingOn{Day, u"Semua"_qs, {}};
    // With every part off, the opening balances stay listed, so the total is kasir1's 500000 +
    // 100000.
    EXPECT_EQ(shown(nothingOn).size(), 2) << "the opening balances stay";
    EXPECT_EQ(dailyCashTotal(db(), nothingOn), Money(600000));

    const DailyCashFilter emptyDay{Day.addDays(5), u"Semua"_qs, every};
    // Nothing was seeded five days on, so the list is empty and the total is 0.
    EXPECT_TRUE(shown(emptyDay).isEmpty());
    EXPECT_EQ(dailyCashTotal(db(), emptyDay), Money(0));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DailyCash);

// Five sales by two members, one with sales person S1 and one without, each with a matching
// payment line.
class SalesTurnover : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        TurnoverRows rows(db());
        rows.insert(u"tsales"_qs, {{u"kodesales"_qs, u"S1"_qs}, {u"namasales"_qs, u"Budi"_qs}});
        rows.insert(u"tmember"_qs, {{u"idmember"_qs, u"M1"_qs}, {u"kodesales"_qs, u"S1"_qs}});
        // M2 has an empty sales code, so its sales group under an empty code and name.
        rows.insert(u"tmember"_qs, {{u"idmember"_qs, u"M2"_qs}, {u"kodesales"_qs, QString()}});
        struct Sale {
            int number;
            const char *member;
            QDateTime when;
            int value;
            const char *type;
            const char *user;
            const char *sts;
        };
        // Sales 1 to 3 fall on Day and 4 and 5 on the day after; sale 5 is cancelled.
        const Sale sales[] = {
            {1, "M1", at(Day, 8), 100000, "Lunas", "kasir1", "Asli"},
            {2, "M1", at(Day, 20), 50000, "Tempo", "kasir2", "Asli"},
            {3, "M2", at(Day, 9), 30000, "Lunas", "kasir1", "Asli"},
            {4, "M2", at(Day.addDays(1), 9), 60000, "Lunas", "kasir1", "Asli"},
            {5, "M2", at(Day.addDays(1), 10), 45000, "Lunas", "kasir1", "Dibatalkan"},
        };
        for (const Sale &s : sales) {
            rows.insert(u"tjual_m"_qs, {{u"nojual"_qs, s.number},
                                        {u"idmember"_qs, QString::fromLatin1(s.member)},
                                        {u"tgljual"_qs, s.when},
                                        {u"nilaijual"_qs, s.value},
                                        {u"tipebayar"_qs, QString::fromLatin1(s.type)},
                                        {u"userid"_qs, QString::fromLatin1(s.user)},
                                        {u"sts"_qs, QString::fromLatin1(s.sts)}});
            rows.insert(u"tjualbayar"_qs, {{u"nojual"_qs, s.number},
                                           {u"nilai"_qs, s.value},
                                           {u"ket"_qs, s.number % 2 ? u"TUNAI"_qs : u"DEBIT"_qs},
                                           {u"ts"_qs, s.when}});
        }
    }
};

TEST_P(SalesTurnover, PerSalesPersonAndPerPaymentMethod)
{
    const Dialect &d = db().dialect();
    SalesTurnoverView sales;
    sales.setPaymentType(u"Semua"_qs);
    sales.setPeriod({Day, Day}, d);
    QStringList rows = rowsOf(db(), sales.sql(), sales.binds(), 2);
    rows.sort();
    // On the day, sales 1 and 2 of M1 give S1 150000, and sale 3 of M2 gives 30000.
    EXPECT_EQ(rows, (QStringList{u"S1|Budi|150000"_qs, u"||30000"_qs}))
        << "a member without a sales person adds to the row with an empty code";
    sales.setPaymentType(u"Tempo"_qs);
    // Only sale 2 is on Tempo.
    EXPECT_EQ(rowsOf(db(), sales.sql(), sales.binds(), 2), QStringList{u"S1|Budi|50000"_qs});

    PaymentMethodView methods;
    methods.setUser(u"kasir1"_qs);
    methods.setPeriod({Day, Day}, d);
    // kasir1's sales on the day are 1 and 3, both odd, so TUNAI is 100000 + 30000.
    EXPECT_EQ(rowsOf(db(), methods.sql(), methods.binds(), 1), QStringList{u"TUNAI|130000"_qs});
    methods.setUser(u"Semua"_qs);
    EXPECT_EQ(rowsOf(db(), methods.sql(), methods.binds(), 1),
              (QStringList{u"DEBIT|50000"_qs, u"TUNAI|130000"_qs}));

    PaymentLinesView lines;
    lines.setPeriod({Day, Day}, d);
    QSqlQuery q = db().exec(lines.sql(), lines.binds());
    QList<int> numbers;
    while (q.next())
        numbers << q.value(1).toInt();
    // Lines cover whole days, so sale 2 at 20:00 is included and every user counts.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3})) << "the whole last day, whoever sold";
}

TEST_P(SalesTurnover, TheChartHasOneBarPerDay)
{
    const QList<ChartDay> days = salesChartDays(db(), {Day, Day.addDays(3)});
    // Only days with sales appear, and the cancelled sale 5 leaves the next day at 60000 from sale
    // 4.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].day, Day);
    EXPECT_EQ(days[0].total, Money(180000));
    EXPECT_EQ(days[0].percent, 100);
    EXPECT_EQ(days[1].day, Day.addDays(1));
    EXPECT_EQ(days[1].total, Money(60000));
    // 60000 of 180000 is 33.3%, rounded to 33.
    EXPECT_EQ(days[1].percent, 33);
    // The cells start with a header row, and the Grafik column holds no text.
    EXPECT_EQ(salesChartCells(days),
              (GridCells{{u"No."_qs, u"Tanggal"_qs, u"Omset"_qs, u"Prosentase"_qs, u"Grafik"_qs},
                         {u"1"_qs, u"10/03/2026"_qs, u"180,000"_qs, u"100%"_qs, QString()},
                         {u"2"_qs, u"11/03/2026"_qs, u"60,000"_qs, u"33%"_qs, QString()}}));
    EXPECT_TRUE(salesChartDays(db(), {Day.addDays(5), Day.addDays(9)}).isEmpty());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesTurnover);

TEST(SalesChartPercents, ShareOfTheBestDayRoundedHalfToEven)
{
    struct Case {
        QList<int> totals;
        QList<int> percents;
    };
    // When the largest total is zero or below, every percent is 0 and no division happens. A
    // negative day under a positive best also shows 0, and no days leaves the list empty.
    const Case cases[] = {
        {{200, 1, 3, 5}, {100, 0, 2, 2}}, // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
        {{0, 0}, {0, 0}},                 // no sales anywhere: no division
        {{-50, 0}, {0, 0}},
        {{-50, 100}, {0, 100}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        QList<ChartDay> days;
        for (int total : c.totals)
            days.append({Day, Money(total)});
        // setChartPercents fills in percent on each day in place.
        setChartPercents(days);
        QList<int> percents;
        for (const ChartDay &d : days)
            percents << d.percent;
        EXPECT_EQ(percents, c.percents);
    }
}

} // namespace
