/*
 * Computes the cigarette market figures of a period and category from sales lines. SalesScope
 * holds one from/where clause with its binds and is narrowed by copying, so every sum, count and
 * grouping over a company or brand reuses the same live-sales conditions. marketShares groups
 * sticks by sub-category and turns them into percentages of their total. analyseCompany first
 * classifies members by the packs they bought. It then walks the stock-by-brand rows, runs
 * brand-scoped queries for each, and finally builds the all-brands row from the company scope.
 * brandGrid lays the analysis out as text cells.
 */
#include "CigaretteShare.h"

#include "Database.h"

#include <QSqlQuery>

namespace {

// The live sales lines of the period and category, with their item and sticks row, narrowed
// to a company or a brand.
class SalesScope {
public:
    SalesScope(Database &db, const ReportPeriod &period, const QString &category)
    {
        // The first two bounds are bound as the start and end of the period, in the database's
        // dialect.
        const QVariantList bounds = period.bounds(db.dialect());
        m_where = QStringLiteral(
            " from tjual_d a join tjual_m b on a.nojual=b.nojual join tm_barang d on "
            "d.kodebrg=a.kodebrg left join tstik e on e.kodebrg=a.kodebrg where not "
            "b.sts='Diedit' and not b.sts='Dibatalkan' and b.tgljual between :d1 and :d2 and "
            "d.kategori=:k");
        m_binds = {{QStringLiteral(":d1"), bounds.at(0)},
                   {QStringLiteral(":d2"), bounds.at(1)},
                   {QStringLiteral(":k"), category}};
    }
    SalesScope company(const QString &company) const
    {
        // "Semua" returns the scope unchanged, so the company figures cover the whole category.
        if (company == semua())
            return *this;
        return narrowed(QStringLiteral(" and d.subkat=:c"), QStringLiteral(":c"), company);
    }
    SalesScope brand(const QString &brand) const
    {
        // Has no "Semua" case: the e.rokok condition is always added.
        return narrowed(QStringLiteral(" and e.rokok=:r"), QStringLiteral(":r"), brand);
    }
    Money sum(Database &db, const QString &expression) const
    {
        return Money::fromVariant(
            db.scalar(QStringLiteral("select sum(") + expression + u')' + m_where, m_binds));
    }
    int buyers(Database &db) const
    {
        return db.scalar(QStringLiteral("select count(distinct b.idmember)") + m_where, m_binds)
            .toInt();
    }
    QSqlQuery grouped(Database &db, const QString &column, const QString &expression,
                      const QString &order = {}) const
    {
        // `order` is appended verbatim after the group by, so it can carry a having clause as well
        // as an order by, as marketShares uses it.
        return db.exec(QStringLiteral("select %1,sum(%2) as jml").arg(column, expression) + m_where
                           + QStringLiteral(" group by ") + column + order,
                       m_binds);
    }

private:
    SalesScope narrowed(const QString &condition, const QString &name, const QString &value) const
    {
        // Each narrowing returns a copy with the extra condition and bind. The source scope is
        // left untouched, which is why analyseCompany can keep using categoryScope for the
        // category total.
        SalesScope scope = *this;
        scope.m_where += condition;
        scope.m_binds.append({name, value});
        return scope;
    }

    QString m_where;
    Binds m_binds;
};

// Units kept after returns: quantity less returned, times the unit multiplier, times sticks per
// unit from tstik. For example, 3 sold, 1 returned, kali 10 and stik 20 give 400 sticks. Lines
// without a tstik row give NULL, and sum() ignores them.
const QString sticksSold = QStringLiteral("(a.jumlah-a.direturn)*a.kali*e.stik");
const QString packsSold = QStringLiteral("(a.jumlah-a.direturn)*a.kali*e.pack");

// part x 100 / whole to two decimals; 0 of nothing.
Money percentOf(Money part, Money whole)
{
    // Example: 250 of 1000 gives 250 x 100 / 1000 = 25.00.
    return whole.isZero() ? Money() : (part * Money(100) / whole).rounded(2);
}

Money averageOf(Money packs, int buyers)
{
    // No buyers gives 0 instead of dividing by zero; the quotient is not rounded here.
    return buyers == 0 ? Money() : packs / Money(buyers);
}

Money packPrice(Database &db, const QString &brand)
{
    // Takes the lowest per-pack price, rounded to 4 places, among the brand's items that sell
    // above 5000. The a.pack>0 condition keeps zero packs out of the division.
    return Money::fromVariant(db.scalar(
        QStringLiteral("select min(round(b.hargajual/a.pack,4)) from tstik a join tm_barang b on "
                       "b.kodebrg=a.kodebrg where b.hargajual>5000 and a.pack>0 and a.rokok=:r"),
        {{QStringLiteral(":r"), brand}}));
}

// Stock in packs of the category's items by brand (all the company's items for nothing).
QSqlQuery stockByBrand(Database &db, const QString &category, const QString &company)
{
    QString sql = QStringLiteral("select a.rokok,sum(b.stokakhir*a.pack) from tstik a join "
                                 "tm_barang b on b.kodebrg=a.kodebrg where b.kategori=:k");
    Binds binds{{QStringLiteral(":k"), category}};
    // "Semua" adds no sub-category condition, so the stock covers every item of the category.
    if (company != semua()) {
        sql += QStringLiteral(" and b.subkat=:c");
        binds.append({QStringLiteral(":c"), company});
    }
    return db.exec(sql + QStringLiteral(" group by a.rokok order by a.rokok"), binds);
}

} // namespace

QList<CompanyShare> marketShares(Database &db, const ReportPeriod &period, const QString &category)
{
    QList<CompanyShare> shares;
    Money total;
    // The having clause drops sub-categories whose lines all lack stick data. Ties in jml are
    // ordered by sub-category.
    QSqlQuery q = SalesScope(db, period, category)
                      .grouped(db, QStringLiteral("d.subkat"), sticksSold,
                               QStringLiteral(" having sum(") + sticksSold
                                   + QStringLiteral(") is not null order by jml desc,d.subkat"));
    while (q.next()) {
        shares.append({q.value(0).toString(), Money::fromVariant(q.value(1)), {}});
        total += shares.last().sticks;
    }
    // Percentages can only be computed after the loop, once total holds every company's sticks.
    for (CompanyShare &share : shares)
        share.percent = percentOf(share.sticks, total);
    return shares;
}

CompanyAnalysis analyseCompany(Database &db, const ReportPeriod &period, const QString &category,
                               const QString &company)
{
    CompanyAnalysis a;
    // Counts every member, not only those with sales, so inactive is members minus active.
    a.members = db.scalar(QStringLiteral("select count(*) from tmember")).toInt();
    const SalesScope categoryScope(db, period, category);
    const SalesScope companyScope = categoryScope.company(company);
    // Each group is one member with sales of the company's items in the period. Exactly 56 packs
    // is still a consumer and exactly 14400 still a retailer.
    for (QSqlQuery q = companyScope.grouped(db, QStringLiteral("b.idmember"), packsSold);
         q.next();) {
        const Money packs = Money::fromVariant(q.value(1));
        ++a.active;
        if (packs > Money(14400))
            ++a.wholesalers;
        else if (packs > Money(56))
            ++a.retailers;
        else
            ++a.consumers;
    }
    a.inactive = a.members - a.active;

    // Taken once from the unnarrowed scope; it is the denominator of every brand share and of the
    // all-brands share.
    const Money categorySticks = categoryScope.sum(db, sticksSold);
    for (QSqlQuery q = stockByBrand(db, category, company); q.next();) {
        BrandFigures brand;
        brand.brand = q.value(0).toString();
        brand.stockPacks = Money::fromVariant(q.value(1));
        // Narrows the category scope, not the company scope, so a brand's sales, buyers and share
        // are counted over the whole category.
        const SalesScope brandScope = categoryScope.brand(brand.brand);
        const int buyers = brandScope.buyers(db);
        brand.salesPacks = brandScope.sum(db, packsSold);
        brand.sharePercent = percentOf(brandScope.sum(db, sticksSold), categorySticks);
        // Example: 30 buyers among 600 members gives 5.00.
        brand.penetrationPercent = percentOf(Money(buyers), Money(a.members));
        brand.averagePacks = averageOf(brand.salesPacks, buyers);
        brand.packPrice = packPrice(db, brand.brand);
        a.brands.append(brand);
        // Only stock is summed across brands. The all-brands sales and share are queried from the
        // company scope below, and its pack price keeps its default.
        a.allBrands.stockPacks += brand.stockPacks;
    }
    a.allBrands.brand = QStringLiteral("All Brand");
    a.allBrands.salesPacks = companyScope.sum(db, packsSold);
    a.allBrands.sharePercent = percentOf(companyScope.sum(db, sticksSold), categorySticks);
    a.allBrands.penetrationPercent = percentOf(Money(a.active), Money(a.members));
    a.allBrands.averagePacks = averageOf(a.allBrands.salesPacks, a.active);
    return a;
}

GridCells brandGrid(const CompanyAnalysis &analysis, const QString &company)
{
    GridCells cells{{QStringLiteral("Brand"), QStringLiteral("Company"),
                     QStringLiteral("Stock(Pack)"), QStringLiteral("Sell Out(Pack)"),
                     QStringLiteral("SOM(%)"), QStringLiteral("Penetrasi(%)"),
                     QStringLiteral("Avg(Pack)"), QStringLiteral("Price(Pack)")}};
    // The all-brands row is appended to a copy so it is printed last; every row carries the same
    // company text.
    QList<BrandFigures> rows = analysis.brands;
    rows.append(analysis.allBrands);
    // Percentages and averages show two decimals; stock, sales and price use toDisplay's default.
    for (const BrandFigures &b : rows)
        cells.append({b.brand, company, b.stockPacks.toDisplay(), b.salesPacks.toDisplay(),
                      b.sharePercent.toDisplay(2), b.penetrationPercent.toDisplay(2),
                      b.averagePacks.toDisplay(2), b.packPrice.toDisplay()});
    return cells;
}
