/*
 * Builds the daily cash query from the Parts table: one select of the day's signed amount per user
 * for each part that is switched on, joined with union all and ordered by part and then by user.
 * The opening balance entry has no part, so it is always included. It is also not grouped, so each
 * stored opening balance above zero becomes a row of its own. dailyCashTotal wraps the same SQL
 * and binds in an outer sum, so the total is taken over exactly the rows of the grid.
 */
#include "DailyCash.h"

#include "ReportFilters.h"

#include <optional>

namespace {

// Sales and purchases replaced by an edit, or cancelled, are cancelled out by their
// reversals elsewhere; here the cash of the documents that stand is summed.
const char *const Standing = " and not coalesce(sts,'') in ('Diedit','Dibatalkan')";

// One row of the cash report: how its amount is read, and what switches it on or off.
struct Part {
    std::optional<CashPart> part; // none: always shown
    const char *ket;
    const char *amount; // summed per user, except the opening balances
    const char *table;
    // The date column that is compared with the day's two bounds.
    const char *day;
    // Text appended to the WHERE clause; it begins with " and" whenever it is not empty.
    const char *condition;
};

// Each sign is part of the amount: money paid out is a negated sum, so adding every row gives the
// cash. Both Deposit entries share one part, so a single switch adds or drops them both.
const Part Parts[] = {
    {std::nullopt, "Saldo Awal", "sawal", "tsawal", "tgl", " and sawal > 0"},
    {CashPart::TotalBeli, "Total Beli", "-sum(bayarnett)", "tbeli_m", "tglbeli", Standing},
    {CashPart::PelunasanPembelian, "Pelunasan Pembelian", "-sum(bayar)", "tbayarbeli", "tglbayar",
     ""},
    {CashPart::ReturnBeli, "Return Beli", "sum(nilaireturn)", "treturn_beli_m", "tglreturn", ""},
    {CashPart::TotalJual, "Total Jual", "sum(bayarnett)", "tjual_m", "tgljual", Standing},
    {CashPart::PelunasanPenjualan, "Pelunasan Penjualan", "sum(bayar)", "tbayarjual", "tglbayar",
     ""},
    {CashPart::ReturnJual, "Return Jual", "-sum(nilaireturn)", "treturn_jual_m", "tglreturn",
     " and tb='Lunas'"},
    {CashPart::Pengeluaran, "Pengeluaran", "-sum(nilai)", "tpengeluaran", "tanggal", ""},
    // The monthly payout writes only `nominal`: a credit to members, no cash in the drawer.
    {CashPart::Deposit, "Deposit Masuk", "sum(masuk)", "thistorydep", "tgl",
     " and coalesce(nominal,0)=0"},
    {CashPart::Deposit, "Deposit Keluar", "-sum(keluar)", "thistorydep", "tgl",
     " and coalesce(nominal,0)=0"},
};

} // namespace

CashQuery dailyCashQuery(const Dialect &dialect, const DailyCashFilter &filter)
{
    const QVariantList bounds = ReportPeriod{filter.day, filter.day}.bounds(dialect);
    // Any choice other than semua() limits every select to that user.
    const bool oneUser = filter.user != semua();
    CashQuery query;
    QStringList selects;
    int n = 0;
    for (const Part &p : Parts) {
        // n is counted before the skip, so a part keeps its number when others are off. For
        // example, with only Total Jual on, its select has urut 5 and binds :a5 and :b5; urut also
        // sorts the rows in table order.
        ++n;
        if (p.part && !filter.parts.contains(*p.part))
            continue;
        const QString suffix = QString::number(n);
        QString select =
            QStringLiteral("select %1 as urut,userid,'%2' as ket,%3 as nilai from %4 "
                           "where %5 between :a%1 and :b%1%6")
                .arg(suffix, QLatin1String(p.ket), QLatin1String(p.amount), QLatin1String(p.table),
                     QLatin1String(p.day), QLatin1String(p.condition));
        query.binds << std::pair{u":a"_qs + suffix, bounds.at(0)}
                    << std::pair{u":b"_qs + suffix, bounds.at(1)};
        if (oneUser) {
            // userid is compared through the dialect's sameText, not with a plain equals sign.
            select += QStringLiteral(" and ")
                      + dialect.sameText(QStringLiteral("userid"), u":u"_qs + suffix);
            query.binds << std::pair{u":u"_qs + suffix, QVariant(filter.user)};
        }
        // Summed parts are grouped per user. The opening balance selects the raw sawal, so it
        // stays ungrouped, with one row per stored balance.
        if (p.part)
            select += QStringLiteral(" group by userid");
        selects << select;
    }
    // Even with every switch off, the opening balance select remains, so the SQL is never empty.
    query.sql =
        selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by urut,userid");
    return query;
}

Money dailyCashTotal(Database &db, const DailyCashFilter &filter)
{
    const CashQuery query = dailyCashQuery(db.dialect(), filter);
    // The outer sum runs over the same union with the same binds, so the total matches the grid
    // for one filter.
    return reportTotal(
        db, QStringLiteral("select sum(nilai) from (") + query.sql + QStringLiteral(") t"),
        query.binds);
}

QList<GridColumn> dailyCashColumns()
{
    return {{QStringLiteral("User ID"), QStringLiteral("userid"), 110},
            {QStringLiteral("Keterangan"), QStringLiteral("ket"), 180},
            {QStringLiteral("Nilai"), QStringLiteral("nilai"), 130, CellFormat::Amount}};
}
