/*
 * Tests the cigarette reports on both protocols against CigaretteFixture's data. The tests cover
 * brand and stick counts derived from item names, and tstik rows added from names, corrected by
 * hand and imported from a spreadsheet with a per-row log. They also check company market shares,
 * one company's member and brand figures with its grid, and member order grids by quantity and by
 * frequency. Each TEST_P starts from freshly written fixture data; the name-parsing test needs no
 * database.
 */
#include "CigaretteFixture.h"
#include "CigaretteShare.h"
#include "CigaretteSticks.h"
#include "MemberOrders.h"
#include "Schema.h"
#include "WorkbookFixture.h"

#include <gtest/gtest.h>

namespace {

// Expected figures are written as decimal text so that they compare exactly with Money.
Money amount(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// The period read by most tests: 1 to 31 March 2026.
const ReportPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};

TEST(CigaretteSticks, TheBrandAndSticksComeFromTheItemName)
{
    struct Case {
        const char *name, *brand, *sticks;
    };
    // Only a trailing number counts as sticks ("GG  12" gives GG and 12); text or a slash after
    // the number gives 0 sticks ("Marlboro 12 merah" gives MARLBORO); spaces around the name are
    // trimmed.
    for (const Case &c :
         {Case{"SURYA 16", "SURYA", "16"}, Case{"Sampoerna Mild 16", "Sampoerna Mild", "16"},
          Case{"GUDANG GARAM 12", "GUDANG GARAM", "12"}, Case{"LA BOLD 20", "LA BOLD", "20"},
          Case{"A MILD 16 ", "A MILD", "16"}, Case{"Marlboro 12 merah", "MARLBORO", "0"},
          Case{"Djarum 76/Filter", "DJARUM 76", "0"}, Case{"Dunhill/Hitam", "DUNHILL", "0"},
          Case{"Surya slop", "SURYA", "0"}, Case{" Dji Sam Soe ", "Dji Sam Soe", "0"},
          Case{"GG  12", "GG", "12"}}) {
        const BrandAndSticks derived = brandAndSticksOf(QString::fromUtf8(c.name));
        EXPECT_EQ(derived.brand, QString::fromUtf8(c.brand)) << c.name;
        EXPECT_EQ(derived.sticks, QString::fromUtf8(c.sticks)) << c.name;
    }
}

class Cigarettes : public CigaretteFixture {
protected:
    // Each tstik row is formatted as code|brand|sticks|pack, with "-" for a missing pack, so tests
    // can check rows with contains.
    QStringList sticksRows()
    {
        QStringList rows;
        for (const SticksRow &r : readSticks(db()))
            rows << QStringList{r.kodebrg, r.rokok, r.stik.toSqlText(),
                                r.pack ? r.pack->toSqlText() : u"-"_qs}
                        .join(u'|');
        return rows;
    }
};

TEST_P(Cigarettes, ItemsWithoutARowAreAddedFromTheirNamesOnce)
{
    // Deleting these rows leaves S12 and X1 of GUDANG and M16 of SAMPOERNA without a sticks row;
    // the first call adds the two GUDANG rows, and the second finds nothing left to add.
    db().execute(u"delete from tstik where kodebrg in ('S12','X1','M16')"_qs);
    EXPECT_EQ(addSticksFromNames(db(), u"ROKOK"_qs, u"GUDANG"_qs), 2);
    EXPECT_EQ(addSticksFromNames(db(), u"ROKOK"_qs, u"GUDANG"_qs), 0);
    const QStringList rows = sticksRows();
    EXPECT_TRUE(rows.contains(u"S12|SURYA|12|-"_qs)) << rows.join(u' ').toStdString();
    // KOREK ends in no number, so it is added with 0 sticks.
    EXPECT_TRUE(rows.contains(u"X1|KOREK|0|-"_qs)) << rows.join(u' ').toStdString();
    // "Semua" spans every company, so only M16 is still missing.
    EXPECT_EQ(addSticksFromNames(db(), u"ROKOK"_qs, u"Semua"_qs), 1);
    EXPECT_TRUE(sticksRows().contains(u"M16|MILD|16|-"_qs));
}

TEST_P(Cigarettes, ACorrectedRowIsCheckedAndBound)
{
    // "12,5" is read with the comma as the decimal point, giving 12.5, and the brand keeps its
    // apostrophe.
    saveSticksRow(db(), u"S12"_qs, u"SURYA'S"_qs, u"12,5"_qs, QString());
    EXPECT_TRUE(sticksRows().contains(u"S12|SURYA'S|12.5|-"_qs));
    // SQL text in the sticks, empty sticks and words as packs are each refused with StickRefused.
    for (const auto &[sticks, packs] :
         {std::pair{u"12 or 1=1"_qs, u"1"_qs}, std::pair{QString(), u"1"_qs},
          std::pair{u"12"_qs, u"satu"_qs}})
        EXPECT_THROW(saveSticksRow(db(), u"S12"_qs, u"X"_qs, sticks, packs), StickRefused)
            << sticks.toStdString();
    // A brand one character longer than the rokok column is refused as well.
    const QString tooLong(columnLength(u"tstik", u"rokok") + 1, u'A');
    EXPECT_THROW(saveSticksRow(db(), u"S12"_qs, tooLong, u"12"_qs, {}), StickRefused);
    // After all the refusals the corrected row is unchanged.
    EXPECT_TRUE(sticksRows().contains(u"S12|SURYA'S|12.5|-"_qs));
}

TEST_P(Cigarettes, TheImportReadsCodeBrandSticksAndPacksAndLogsEachRow)
{
    db().execute(u"delete from tstik where kodebrg in ('S12','X1')"_qs);
    const QString path = workFolder() + u"/stik.xlsx"_qs;
    // After the header come: S12 new, S16 already having a row, NOPE not an item, X1 with sticks
    // "dua", an empty code, and then a valid X1.
    writeFixtureXlsx(path, {textRow({u"Kode"_qs, u"Nama"_qs, u"Alias"_qs, u"Stik"_qs, u"Pack"_qs}),
                            FixtureRow{u"S12"_qs, u"SURYA 12"_qs, u"SURYA"_qs, 12.0, 1.0},
                            FixtureRow{u"S16"_qs, u"SURYA 16"_qs, u"LAIN"_qs, 16.0, 1.0},
                            textRow({u"NOPE"_qs, u"-"_qs, u"X"_qs, u"12"_qs, u"1"_qs}),
                            textRow({u"X1"_qs, u"KOREK"_qs, u"KOREK"_qs, u"dua"_qs, u""_qs}),
                            textRow({u""_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs}),
                            textRow({u"X1"_qs, u"KOREK"_qs, u"KOREK"_qs, u"0"_qs, u""_qs})});
    QStringList log;
    SheetImport run(db(), Workbook::open(path), importSticksRow,
                    [&log](const QString &line) { log << line; });
    run.runAll();
    EXPECT_TRUE(log.contains(u"Kode Barang : S12 berhasil diimport!"_qs))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(u"Kode Barang : S16 sudah ada!"_qs));
    EXPECT_TRUE(log.contains(u"Kode Barang : NOPE tidak terdaftar!"_qs));
    // X1's bad-number message appears exactly once.
    EXPECT_TRUE(log.filter(u"Kode Barang : X1, Jml Stik harus berupa angka!"_qs).size() == 1)
        << log.join(u'\n').toStdString();
    const QStringList rows = sticksRows();
    EXPECT_TRUE(rows.contains(u"S12|SURYA|12|1"_qs)) << rows.join(u' ').toStdString();
    // S16 keeps its earlier row, so the import's alias LAIN was not written.
    EXPECT_TRUE(rows.contains(u"S16|SURYA|16|1"_qs));
    // The row after the empty code is not read.
    EXPECT_FALSE(rows.join(u' ').contains(u"X1|"_qs));
}

// A code read in another letter case is the item's: its row is stored under the item's code.
TEST_P(Cigarettes, TheImportTakesACodeInAnyLetterCase)
{
    db().execute(u"delete from tstik where kodebrg='S12'"_qs);
    const QString path = workFolder() + u"/stik.xlsx"_qs;
    writeFixtureXlsx(path, {textRow({u"Kode"_qs, u"Nama"_qs, u"Alias"_qs, u"Stik"_qs, u"Pack"_qs}),
                            FixtureRow{u"s12"_qs, u"SURYA 12"_qs, u"SURYA"_qs, 12.0, 1.0},
                            FixtureRow{u"s16"_qs, u"SURYA 16"_qs, u"LAIN"_qs, 16.0, 1.0}});
    QStringList log;
    SheetImport run(db(), Workbook::open(path), importSticksRow,
                    [&log](const QString &line) { log << line; });
    run.runAll();
    // The log repeats the code as it was read, in lower case.
    EXPECT_TRUE(log.contains(u"Kode Barang : s12 berhasil diimport!"_qs))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(u"Kode Barang : s16 sudah ada!"_qs));
    EXPECT_TRUE(sticksRows().contains(u"S12|SURYA|12|1"_qs)) << sticksRows().join(u' ').toStdString();
}

TEST_P(Cigarettes, SharesCountTheSticksOfLiveSalesLessReturns)
{
    const QList<CompanyShare> shares = marketShares(db(), march, u"ROKOK"_qs);
    // Three companies, with the largest first.
    ASSERT_EQ(shares.size(), 3);
    // GUDANG: 3x12 + 6x120 + (2-1)x16 + 1441x120 + 12 + 2x12; DJARUM 20x12; SAMPOERNA 10x16.
    const std::vector<std::tuple<QString, int, const char *>> expected{
        {u"GUDANG"_qs, 173728, "99.77"},
        {u"DJARUM"_qs, 240, "0.14"},
        {u"SAMPOERNA"_qs, 160, "0.09"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto &[company, sticks, percent] = expected[i];
        EXPECT_EQ(shares[int(i)].company, company);
        EXPECT_EQ(shares[int(i)].sticks, Money(sticks)) << company.toStdString();
        EXPECT_EQ(shares[int(i)].percent, amount(percent)) << company.toStdString();
    }
    // A period without sales gives no companies at all, not rows of zeros.
    EXPECT_TRUE(marketShares(db(), {QDate(2026, 1, 1), QDate(2026, 1, 31)}, u"ROKOK"_qs).isEmpty());
}

TEST_P(Cigarettes, ACompanysMembersAndBrands)
{
    const CompanyAnalysis a = analyseCompany(db(), march, u"ROKOK"_qs, u"GUDANG"_qs);
    // 5 members, of which 3 bought in March and 2 did not.
    EXPECT_EQ(a.members, 5);
    EXPECT_EQ(a.active, 3);
    EXPECT_EQ(a.inactive, 2);
    // M1 6 packs, M2 61, M3 14,410.
    EXPECT_EQ(a.consumers, 1);
    EXPECT_EQ(a.retailers, 1);
    EXPECT_EQ(a.wholesalers, 1);
    ASSERT_EQ(a.brands.size(), 2);
    struct Expected {
        const char *brand, *stock, *sales, *share, *penetration, *average, *price;
    };
    // All Brand sums stock to 3 + 35 = 38 and sales to 2 + 14475 = 14477, and averages over the 3
    // active members: 14477 / 3 = 4825.6667; penetration 20 and 60 are 1 and 3 of the 5 members.
    const std::vector<Expected> expected{
        {"FILTER", "3", "2", "0.01", "20", "2", "0"},
        {"SURYA", "35", "14475", "99.76", "60", "4825", "25000"},
        {"All Brand", "38", "14477", "99.77", "60", "4825.6667", "0"}};
    QList<BrandFigures> rows = a.brands;
    rows.append(a.allBrands);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected &e = expected[i];
        const BrandFigures &b = rows[int(i)];
        EXPECT_EQ(b.brand, QString::fromLatin1(e.brand));
        EXPECT_EQ(b.stockPacks, amount(e.stock)) << e.brand;
        EXPECT_EQ(b.salesPacks, amount(e.sales)) << e.brand;
        EXPECT_EQ(b.sharePercent, amount(e.share)) << e.brand;
        EXPECT_EQ(b.penetrationPercent, amount(e.penetration)) << e.brand;
        EXPECT_EQ(b.averagePacks, amount(e.average)) << e.brand;
        EXPECT_EQ(b.packPrice, amount(e.price)) << e.brand;
    }
    // The grid holds a title row, the two brands and the All Brand row, whose second cell names
    // the company and whose seventh cell shows the average with 2 decimals.
    const GridCells grid = brandGrid(a, u"GUDANG"_qs);
    ASSERT_EQ(grid.size(), 4);
    EXPECT_EQ(grid.first().first(), u"Brand"_qs);
    EXPECT_EQ(grid.last().mid(0, 2), (QStringList{u"All Brand"_qs, u"GUDANG"_qs}));
    EXPECT_EQ(grid.last().at(6), amount("4825.6667").toDisplay(2));
}

TEST_P(Cigarettes, SemuaIsEveryCompanyAndAnEmptyPeriodGivesZeros)
{
    // With every company, four members are active and the brands together hold the whole 100%.
    const CompanyAnalysis all = analyseCompany(db(), march, u"ROKOK"_qs, u"Semua"_qs);
    EXPECT_EQ(all.active, 4);
    EXPECT_EQ(all.consumers, 2);
    EXPECT_EQ(all.brands.size(), 4);
    EXPECT_EQ(all.allBrands.sharePercent, Money(100));

    const CompanyAnalysis none =
        analyseCompany(db(), {QDate(2026, 1, 1), QDate(2026, 1, 31)}, u"ROKOK"_qs, u"GUDANG"_qs);
    EXPECT_EQ(none.active, 0);
    EXPECT_EQ(none.inactive, 5);
    for (const BrandFigures &b : none.brands + QList<BrandFigures>{none.allBrands}) {
        EXPECT_EQ(b.sharePercent, Money()) << b.brand.toStdString();
        EXPECT_EQ(b.penetrationPercent, Money()) << b.brand.toStdString();
        EXPECT_EQ(b.averagePacks, Money()) << b.brand.toStdString();
    }
}

TEST_P(Cigarettes, MemberOrderListsOfLiveSales)
{
    // Three member columns come first, followed by one column per item name in alphabetical order.
    const QStringList titles{u"ID Member"_qs, u"Nama Member"_qs, u"Alamat"_qs,   u"FILTER 12"_qs,
                             u"KOREK"_qs,     u"MILD 16"_qs,     u"SUPER 12"_qs, u"SURYA 12"_qs,
                             u"SURYA 16"_qs,  u"SURYA SLOP"_qs};
    const GridCells quantities =
        memberOrderGrid(db(), march, u"ROKOK"_qs, u"Semua"_qs, OrderFigure::Quantity);
    // Empty cells mean no quantity; member "1" is the walk-in with no name or address.
    const GridCells expectedQuantities{
        titles,
        {u"1"_qs, QString(), QString(), {}, {}, u"10"_qs, {}, {}, {}, {}},
        {u"M1"_qs, u"Ani"_qs, u"Jl. Satu"_qs, u"2"_qs, u"5"_qs, {}, u"20"_qs, u"4"_qs, {}, {}},
        {u"M2"_qs, u"Budi"_qs, u"Jl. Dua"_qs, {}, {}, {}, {}, {}, u"2"_qs, u"6"_qs},
        {u"M3"_qs, u"Citra"_qs, u"Jl. Tiga"_qs, {}, {}, {}, {}, {}, {}, u"1441"_qs}};
    EXPECT_EQ(quantities.size(), expectedQuantities.size());
    // Rows are compared from the fourth column on, up to the shorter grid, so a count mismatch is
    // reported without reading past the end.
    for (int row = 0; row < std::min(quantities.size(), expectedQuantities.size()); ++row)
        EXPECT_EQ(quantities[row].mid(3), expectedQuantities[row].mid(3)) << "row " << row;
    EXPECT_EQ(quantities[2].mid(0, 3), expectedQuantities[2].mid(0, 3));

    // Each sales line counts, also two lines of one item in one sale.
    const GridCells frequencies =
        memberOrderGrid(db(), march, u"ROKOK"_qs, u"GUDANG"_qs, OrderFigure::Frequency);
    // Only GUDANG's items have columns; the walk-in has no GUDANG line and is absent, and a
    // missing count shows as "0" where the quantity grid leaves the cell empty.
    const GridCells expectedFrequencies{
        {u"ID Member"_qs, u"Nama Member"_qs, u"Alamat"_qs, u"FILTER 12"_qs, u"KOREK"_qs,
         u"SURYA 12"_qs, u"SURYA 16"_qs, u"SURYA SLOP"_qs},
        {u"M1"_qs, u"Ani"_qs, u"Jl. Satu"_qs, u"2"_qs, u"1"_qs, u"2"_qs, u"0"_qs, u"0"_qs},
        {u"M2"_qs, u"Budi"_qs, u"Jl. Dua"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"1"_qs, u"1"_qs},
        {u"M3"_qs, u"Citra"_qs, u"Jl. Tiga"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"1"_qs}};
    EXPECT_EQ(frequencies, expectedFrequencies);

    const GridCells empty = memberOrderGrid(db(), {QDate(2026, 1, 1), QDate(2026, 1, 31)},
                                            u"ROKOK"_qs, u"Semua"_qs, OrderFigure::Quantity);
    // A period without sales still gives the full title row, and only that row.
    EXPECT_EQ(empty, GridCells{titles});
}

// Each TEST_P of Cigarettes runs once for each protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(Cigarettes);

} // namespace
