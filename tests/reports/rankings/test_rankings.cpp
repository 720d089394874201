/*
 * Checks the ranking and balance reports: parsing of the ranking count, the fast-moving and
 * member-rating views, the debt and receivable views on the credit data set by addCredit, and the
 * TFFastMoving and TFdataUtang windows. Each view is set up through setPeriod and its other
 * setters, and rows() runs its statement to compare chosen columns as text. Every fixture test
 * runs once for each database protocol.
 */
#include "FileReadBack.h"
#include "RankingViews.h"
#include "ReportRows.h"
#include "ReportsFixture.h"
#include "UtangViews.h"
#include "udatautang.h"
#include "ufastmoving.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;

class Rankings : public ReportsFixture {
protected:
    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 31)};

    Rows rows(const QString &sql, const Binds &binds, const QStringList &columns)
    {
        return reportRows(db(), sql, binds, columns);
    }

    // Credit documents: purchase 3 of SP2 paid in part, purchase 1 of SP1 paid in full;
    // sale 3 of M2 partly from the deposit, sale 5 of the walk-in member "1" whose member
    // record is missing, sale 1 of M1 paid in full.
    void addCredit()
    {
        db().execute(u"update tbeli_m set tipebayar='Tempo',ttl=32050,nilaibayar=32050 where nobeli=1"_qs);
        db().execute(u"update tbeli_m set tipebayar='Tempo',ttl=16450,nilaibayar=10000 where nobeli=3"_qs);
        db().execute(u"update tbeli_m set tipebayar='Tempo',ttl=8000,nilaibayar=0 where nobeli=2"_qs);
        db().execute(u"update tjual_m set tipebayar='Tempo',nilaibayar=15000,nilaisaldo=5000,"
                     "nilaiongkir=2000 where nojual=3"_qs);
        db().execute(u"update tjual_m set tipebayar='Tempo',nilaibayar=0,denda=500 where nojual=5"_qs);
        db().execute(u"update tjual_m set tipebayar='Tempo',nilaibayar=34000 where nojual=1"_qs);
        db().execute(u"delete from tmember where idmember='1'"_qs);
    }
};

TEST(RankingCount, AWholeNumberAboveZero)
{
    EXPECT_EQ(rankingCount(u"100"_qs), 100);
    // Only a whole number above zero passes. Empty text, zeros even with extra digits, signs,
    // decimals and letters all give nullopt.
    for (const char *refused : {"", "0", "00", "-3", "2.5", "abc"})
        EXPECT_EQ(rankingCount(QString::fromLatin1(refused)), std::nullopt) << refused;
}

TEST_P(Rankings, FastMovingCountsBaseUnitsOfEverySaleWithTiesInCodeOrder)
{
    FastMovingView view;
    view.setPeriod(March, db().dialect());
    view.setCount(2);
    // Lines of every status count as stored: A1 2 + 3 + 4 + 1 + 1, B1 a box of 12 and 2.
    const Rows top = rows(view.sql(), view.binds(), {u"kodebrg"_qs, u"jumlahjual"_qs});
    ASSERT_EQ(top.size(), 2);
    // B1's box of 12 plus 2 more gives 14, ahead of A1's 11.
    EXPECT_EQ(top[0], (QStringList{u"B1"_qs, u"14"_qs}));
    EXPECT_EQ(top[1], (QStringList{u"A1"_qs, u"11"_qs}));

    // Equal quantities keep the code order, so the limit cuts the same way every time.
    db().execute(u"update tjual_d set jumlah=0 where kodebrg in ('A1','B1')"_qs);
    db().execute(u"insert into tm_barang(kodebrg,namabrg) values('A0','ZZ')"_qs);
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,kali,hargaakhir,total) "
                 "values(1,'A0','1.5',1,1,1)"_qs);
    view.setCount(1);
    // With A1 and B1 at zero, A0's 1.5 is the only sale left with a quantity, and the count of 1
    // keeps only A0.
    EXPECT_EQ(rows(view.sql(), view.binds(), {u"kodebrg"_qs}), (Rows{{u"A0"_qs}}));
}

TEST_P(Rankings, MemberRatingRanksBySalesValueWithinItsFilters)
{
    MemberRatingView view;
    view.setPeriod(March, db().dialect());
    // Members rank by sales value, highest first.
    EXPECT_EQ(rows(view.sql(), view.binds(), {u"idmember"_qs, u"totalnilai"_qs}),
              (Rows{{u"M2"_qs, u"52000"_qs}, {u"M1"_qs, u"45000"_qs}, {u"1"_qs, u"5000"_qs}}));
    view.setItem(u"B1"_qs);
    view.setCount(1);
    // The item filter and the count together leave only M1 and its B1 sales.
    EXPECT_EQ(rows(view.sql(), view.binds(), {u"idmember"_qs, u"totalnilai"_qs}),
              (Rows{{u"M1"_qs, u"24000"_qs}}));
}

TEST_P(Rankings, DebtsAndReceivablesShowWhatIsStillOwedAsNegativeBalances)
{
    addCredit();
    DebtsView debts;
    debts.setPeriod(March, db().dialect());
    EXPECT_EQ(rows(debts.sql(), debts.binds(), {u"kodesupplier"_qs, u"sisa"_qs}),
              (Rows{{u"SP2"_qs, u"-6450"_qs}, {u"SP1"_qs, u"0"_qs}}));
    EXPECT_EQ(debts.total(db()), Money(-6450));

    ReceivablesView receivables;
    receivables.setPeriod(March, db().dialect());
    // Sale 3: 37,000 + 2,000 shipping less 15,000 paid, 5,000 of it from the deposit (counted once).
    EXPECT_EQ(rows(receivables.sql(), receivables.binds(), {u"idmember"_qs, u"sisa"_qs}),
              (Rows{{u"1"_qs, u"-5500"_qs}, {u"M2"_qs, u"-24000"_qs}, {u"M1"_qs, u"0"_qs}}));
    // The total is −5,500 − 24,000 = −29,500.
    EXPECT_EQ(receivables.total(db()), Money(-29500));
    receivables.setSales(u"S2"_qs);
    EXPECT_EQ(receivables.total(db()), Money(-24000));
    receivables.setSales(u"S2' or '1'='1"_qs);
    // The quoted text is matched as a sales code, finds no one, and the total is zero.
    EXPECT_EQ(receivables.total(db()), Money());
}

TEST_P(Rankings, WindowsRefuseAnEmptyCountAndShowTheirTotals)
{
    TFFastMoving fast;
    fast.show();
    fast.EJumlah->setText(u"00"_qs);
    fast.BitBtn1->click();
    // "00" counts as an empty count and is refused with a warning.
    EXPECT_EQ(dialog().last(), u"warning: Jumlah Item Terlaris tidak boleh kosong!"_qs);
    fast.EJumlah->setText(u"5"_qs);
    fast.BitBtn1->click();
    EXPECT_EQ(fast.model().rowCount(), 3);

    const QString book = workFolder() + u"/fast.xlsx"_qs;
    dialog().answerFile(book);
    fast.BitBtn6->click();
    const WorkbookContents cells = readWorkbook(book);
    // The export puts the title in row 0, column 2, and the top item, B1, in row 3.
    EXPECT_EQ(cells.cells.value({0, 2}), u"Fast Moving"_qs);
    EXPECT_EQ(cells.cells.value({3, 0}), u"B1"_qs);

    addCredit();
    TFdataUtang balances;
    balances.show();
    balances.BitBtn1->click();
    // Each button fills its own status bar: BitBtn1 the debt total and BitBtn4 the receivable
    // total.
    EXPECT_EQ(balances.StatusBar1->currentMessage(), u"Total = -6,450"_qs);
    balances.BitBtn4->click();
    EXPECT_EQ(balances.StatusBar2->currentMessage(), u"Total Rp -29,500"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Rankings);

} // namespace
