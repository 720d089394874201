/*
 * Tests two edits that reach into an item's past documents: purging every line of one item, and
 * rewriting the cost on its sales lines over a period. Lines lists the line tables with their
 * document number column; addLine puts one row per item into each, and addSale builds sale headers
 * and lines. itemsOf and costs read the outcome back. GULA and TEH are both stored, so a purge of
 * one can be checked to leave the other alone.
 */
#include "ItemsFixture.h"

#include "ItemPurge.h"
#include "SalesCostCorrection.h"

#include <gtest/gtest.h>

namespace {

// Documents naming two items, for the edits that reach into an item's history.
class ItemHistoryEdits : public ItemsFixture {
protected:
    struct LineTable {
        const char *table;
        const char *number; // the document number column, empty for none
    };
    // tjual_d sits at index 5, which the quote test uses.
    static constexpr LineTable Lines[] = {
        {"topname_d", "notrx"},   {"treturn_beli_d", "noreturn"}, {"treturn_jual_d", "noreturn"},
        {"tbeli_d", "nobeli"},    {"tbuang_d", "nobuang"},        {"tjual_d", "nojual"},
        {"tmanualrj_d", "noret"}, {"tpending_d", "nojual"},       {"tpo_d", ""},
    };

    // The writers' connection, on which their central copies are queued too.
    Database &cn() { return state().CN1; }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"GULA"_qs, u"GULA"_qs});
        storeItem({u"TEH"_qs, u"TEH"_qs});
    }
    void addLine(const LineTable &t, const QString &code)
    {
        // For tpo_d the number is empty, so only kodebrg is inserted; the other tables also get
        // document number 7.
        const QString number = QLatin1StringView(t.number);
        db().execute(u"insert into "_qs + QLatin1StringView(t.table) + u"(kodebrg"_qs
                         + (number.isEmpty() ? QString() : u',' + number) + u") values(:k"_qs
                         + (number.isEmpty() ? QString() : u",7"_qs) + u')',
                     {{u":k"_qs, code}});
    }
    QStringList itemsOf(const char *table, const char *field = "kodebrg")
    {
        return column(db(), u"select "_qs + QLatin1StringView(field) + u" from "_qs
                                + QLatin1StringView(table) + u" order by 1"_qs);
    }
    void addSale(int nojual, const QDate &day, const QString &code, Money kali, Money cost)
    {
        // The header is inserted only when scalar finds no row for nojual, so the two lines of
        // sale 11 share one header stamped 19:30 on the given day.
        if (!db().scalar(u"select 1 from tjual_m where nojual=:n"_qs, {{u":n"_qs, nojual}})
                 .isValid())
            db().execute(u"insert into tjual_m(nojual,tgljual,nilaijual) values(:n,:d,100)"_qs,
                         {{u":n"_qs, nojual},
                          {u":d"_qs, db().dialect().dateTime(QDateTime(day, QTime(19, 30)))}});
        db().execute(u"insert into tjual_d(nojual,kodebrg,kali,hargabeli) values(:n,:k,:x,:h)"_qs,
                     {{u":n"_qs, nojual},
                      {u":k"_qs, code},
                      {u":x"_qs, kali.toVariant()},
                      {u":h"_qs, cost.toVariant()}});
    }
    QStringList costs()
    {
        QStringList lines;
        // Each line reads as nojual, kodebrg and cost separated by spaces, with the cost in
        // Money's SQL text form.
        QSqlQuery q =
            db().exec(u"select nojual,kodebrg,hargabeli from tjual_d order by nojual,kodebrg"_qs);
        while (q.next())
            lines << q.value(0).toString() + u' ' + q.value(1).toString() + u' '
                         + Money::fromVariant(q.value(2)).toSqlText();
        return lines;
    }
};

TEST_P(ItemHistoryEdits, PurgeDeletesTheItemsLinesEverywhereAndKeepsHeadersAndOtherItems)
{
    for (const LineTable &t : Lines) {
        addLine(t, u"GULA"_qs);
        addLine(t, u"TEH"_qs);
    }
    db().execute(u"insert into tjual_m(nojual,nilaijual) values(7,5000)"_qs);
    // One pack row has GULA as kodemaster and one has it as kodebrg; the purge removes only the
    // first.
    db().execute(u"insert into tpecahbarang(kodemaster,kodebrg) values('GULA','TEH'),"
                 "('TEH','GULA')"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg,xpr) values('SN1','GULA','2027/01/01')"_qs);

    purgeItemTransactions(cn(), u"GULA"_qs);

    for (const LineTable &t : Lines)
        EXPECT_EQ(itemsOf(t.table), QStringList{u"TEH"_qs}) << t.table;
    EXPECT_EQ(itemsOf("tpecahbarang", "kodemaster"), QStringList{u"TEH"_qs});
    // The header total stays 5000: headers are not recomputed by the purge.
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select nilaijual from tjual_m"_qs)), Money(5000));
    // The item's barcode and its item row survive the purge.
    EXPECT_EQ(itemsOf("tbarcode"), QStringList{u"GULA"_qs});
    EXPECT_EQ(itemsOf("tm_barang"), (QStringList{u"GULA"_qs, u"TEH"_qs}));
    QStringList central;
    // Central deletes cover these seven tables in this order, then tpecahbarang and tpending_d;
    // tpo_d loses its line locally but queues no copy.
    for (const char *table : {"topname_d", "treturn_beli_d", "treturn_jual_d", "tbeli_d",
                              "tbuang_d", "tjual_d", "tmanualrj_d"})
        central << u"delete from "_qs + QLatin1StringView(table) + u" where kodebrg='B1-GULA'"_qs;
    central << u"delete from tpecahbarang where kodemaster='B1-GULA'"_qs
            << u"delete from tpending_d where kodebrg='B1-GULA'"_qs;
    EXPECT_EQ(queuedStatements(), central);
}

TEST_P(ItemHistoryEdits, PurgeOfACodeWithAQuoteStaysLiteral)
{
    storeItem({u"O'NEIL"_qs, u"KAOS"_qs});
    addLine(Lines[5], u"O'NEIL"_qs);
    addLine(Lines[5], u"TEH"_qs);
    purgeItemTransactions(cn(), u"O'NEIL"_qs);
    EXPECT_EQ(itemsOf("tjual_d"), QStringList{u"TEH"_qs});
    // The quote in the code is doubled inside the queued literal.
    EXPECT_TRUE(queuedStatements().contains(u"delete from tjual_d where kodebrg='B1-O''NEIL'"_qs));
}

TEST_P(ItemHistoryEdits, CostCorrectionRewritesTheItemsLinesOfSalesDatedInThePeriod)
{
    // The rewritten hargabeli is the new cost times kali: sale 10 with kali 12 becomes 1500 x 12 =
    // 18000, and sale 9 with kali 0.5 (raw 5000) becomes 750.
    addSale(10, QDate(2026, 3, 1), u"GULA"_qs, 12, 1000);
    // The end date covers the whole day, so a sale at 19:30 on 31 March is rewritten.
    addSale(11, QDate(2026, 3, 31), u"GULA"_qs, 1, 1000); // last day, late evening
    addSale(11, QDate(2026, 3, 31), u"TEH"_qs, 1, 700);
    // Sales are picked by date, not by number: 12 lies between 10 and 13 but is dated February, so
    // it keeps 1000, while 9 is dated inside the period and changes.
    addSale(12, QDate(2026, 2, 27), u"GULA"_qs, 1, 1000); // back-dated, numbered inside
    addSale(9, QDate(2026, 3, 15), u"GULA"_qs, Money::fromRaw(5000), 1000); // numbered before
    addSale(13, QDate(2026, 4, 1), u"GULA"_qs, 1, 1000);

    // The code is given in lower case and still matches GULA.
    ASSERT_TRUE(correctSalesCost(cn(), u"gula"_qs, 1500, QDate(2026, 3, 1), QDate(2026, 3, 31)));

    EXPECT_EQ(costs(), (QStringList{u"9 GULA 750"_qs, u"10 GULA 18000"_qs, u"11 GULA 1500"_qs,
                                    u"11 TEH 700"_qs, u"12 GULA 1000"_qs, u"13 GULA 1000"_qs}));
    // The cost correction queues nothing centrally.
    EXPECT_EQ(queuedStatements(), QStringList{});
}

TEST_P(ItemHistoryEdits, CostCorrectionWithoutSalesInThePeriodWritesNothing)
{
    addSale(10, QDate(2026, 3, 1), u"GULA"_qs, 1, 1000);
    // False comes back when no sale of the item falls in the period, and no line is touched.
    EXPECT_FALSE(correctSalesCost(cn(), u"GULA"_qs, 1500, QDate(2026, 2, 1), QDate(2026, 2, 28)));
    EXPECT_EQ(costs(), QStringList{u"10 GULA 1000"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemHistoryEdits);

} // namespace
