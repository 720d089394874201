/*
 * Builds the stock card query of one item as one select per kind of movement, each read from one
 * entry of Movements, joined with union all and sorted by idx and then number. Every select yields
 * the same columns: null where its movement has no value, and the stored stock of the line as sa.
 * Each select binds its own three parameters (the item code and the period's two bounds), and
 * their names end in the select's position so that no two clash. stockCardColumns maps the result
 * columns onto the grid.
 */
#include "KartuStokView.h"

#include <QSqlQuery>

namespace {

// One kind of movement: where its lines are, and what each result column reads there.
// `h` is the alias that holds the save time, the user and the station.
struct Movement {
    // Put into the SQL as a quoted literal for the transaksi column, so it must not contain a
    // quote.
    const char *word;
    // The FROM clause; every other field uses the aliases it defines.
    const char *from;
    const char *h;
    const char *number;
    const char *day;
    const char *item;
    // The in and out fields are SQL expressions for the quantity moved each way, and "null" where
    // the movement never goes that way.
    const char *in;
    const char *out;
    // Filled only for the stock count, with the counted stock and its difference; "null" for every
    // other movement.
    const char *counted;
    const char *difference;
    // The stock stored on the line, which is also multiplied by price to give tb.
    const char *stock;
    const char *price;
};

// Pack splits written before the split kept its prices carry none; they are shown at the
// item's cost.
const Movement Movements[] = {
    {"BELI", "tbeli_d a left join tbeli_m b on a.nobeli=b.nobeli", "b", "a.nobeli", "b.tglbeli",
     "a.kodebrg", "a.jumlah*a.kali", "null", "null", "null", "a.sa", "a.hargabeli"},
    {"JUAL", "tjual_d a left join tjual_m b on a.nojual=b.nojual", "b", "a.nojual", "b.tgljual",
     "a.kodebrg", "null", "a.jumlah*a.kali", "null", "null", "a.sa", "a.hargabeli"},
    {"RETURN BELI", "treturn_beli_d a left join treturn_beli_m b on a.noreturn=b.noreturn", "b",
     "a.noreturn", "b.tglreturn", "a.kodebrg", "null", "a.direturn*a.kali", "null", "null", "a.sa",
     "a.hargabeli"},
    {"RETURN JUAL", "treturn_jual_d a left join treturn_jual_m b on a.noreturn=b.noreturn", "b",
     "a.noreturn", "b.tglreturn", "a.kodebrg", "a.direturn*a.kali", "null", "null", "null", "a.sa",
     "a.hargabeli"},
    {"STOCK OPNAME", "topname_d a left join topname_m b on a.notrx=b.notrx", "b", "a.notrx",
     "b.tglopname", "a.kodebrg", "null", "null", "a.stoknyata", "a.selisih", "a.sa", "a.hargajual"},
    {"PEMBUANGAN", "tbuang_d a left join tbuang_m b on a.nobuang=b.nobuang", "b", "a.nobuang",
     "b.tglbuang", "a.kodebrg", "null", "a.jumlah", "null", "null", "a.sa", "a.hargajual"},
    {"PECAH BARANG", "tpecahbarang p left join tm_barang c on c.kodebrg=p.kodebrg", "p", "p.id",
     "p.tanggal", "p.kodebrg", "p.total", "null", "null", "null", "p.sa",
     "coalesce(p.hb,c.hargabeli)"},
    {"PECAH BARANG", "tpecahbarang p left join tm_barang c on c.kodebrg=p.kodemaster", "p", "p.id",
     "p.tanggal", "p.kodemaster", "null", "p.jumlah", "null", "null", "p.sa_m",
     "coalesce(p.hb_m,c.hargabeli)"},
    {"MANUAL RJ", "tmanualrj_d a left join tmanualrj_m b on a.noret=b.noret", "b", "a.noret",
     "b.tglret", "a.kodebrg", "a.jumlah*a.kali", "null", "null", "null", "a.sa", "a.hargabeli"},
    {"PEMINDAHAN", "tpindah_d a left join tpindah_m b on a.nojual=b.nojual", "b", "a.nojual",
     "b.tgljual", "a.kodebrg", "null", "a.jumlah*a.kali", "null", "null", "a.sa", "a.hargajual"},
};

// Produces one select whose parameter names end in n; for example, n=2 gives :k2, :a2 and :b2 for
// RETURN BELI. saldo is always 0 here, and tb is sa times the price expression, so a null price
// gives a null total.
QString select(const Movement &m, int n)
{
    return QStringLiteral("select %1.idx as idx,%1.tgledit as tgledit,%1.userid as userid,"
                          "%1.host as host,%2 as sa,%3 as nomor,%4 as tanggal,'%5' as transaksi,"
                          "%6 as masuk,%7 as keluar,%8 as so,%9 as selisih,0 as saldo,")
               .arg(QLatin1String(m.h), QLatin1String(m.stock), QLatin1String(m.number),
                    QLatin1String(m.day), QLatin1String(m.word), QLatin1String(m.in),
                    QLatin1String(m.out), QLatin1String(m.counted), QLatin1String(m.difference))
           + QStringLiteral(
                 "%1 as hargabeli,%2*%1 as tb from %3 where %4=:k%5 and %6 between :a%5 and :b%5")
                 .arg(QLatin1String(m.price), QLatin1String(m.stock), QLatin1String(m.from),
                      QLatin1String(m.item), QString::number(n), QLatin1String(m.day));
}

} // namespace

StockCardQuery stockCardQuery(const QString &code, const ReportPeriod &period,
                              const Dialect &dialect)
{
    // The code reads two values from bounds: index 0 is bound to each :a parameter and index 1 to
    // each :b parameter.
    const QVariantList bounds = period.bounds(dialect);
    StockCardQuery query;
    QStringList selects;
    int n = 0;
    // The two PECAH BARANG entries read the same split table, the first as the split item coming
    // in and the second as its master going out, so one split gives the card two rows.
    for (const Movement &m : Movements) {
        selects << select(m, n);
        // n counts across all ten entries, so the suffixes run from 0 to 9 and the query carries
        // thirty binds.
        const QString suffix = QString::number(n++);
        query.binds << std::pair{u":k"_qs + suffix, QVariant(code)}
                    << std::pair{u":a"_qs + suffix, bounds.at(0)}
                    << std::pair{u":b"_qs + suffix, bounds.at(1)};
    }
    // Ordered by the stored save time under both protocols, not by a formatted text.
    query.sql = selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by idx,nomor");
    return query;
}

// Each column maps a caption to an alias from select. Tanggal Simpan shows idx as a date-time, so
// the value the card sorts by is also what it shows as the save time; tanggal and saldo are not
// shown.
QList<GridColumn> stockCardColumns()
{
    return {{u"Tanggal Simpan"_qs, u"idx"_qs, 130, CellFormat::DateTime},
            {u"Tanggal Edit"_qs, u"tgledit"_qs, 130, CellFormat::DateTime},
            {u"No. Transaksi"_qs, u"nomor"_qs, 80, CellFormat::Number},
            {u"Transaksi"_qs, u"transaksi"_qs, 100},
            {u"Masuk"_qs, u"masuk"_qs, 70, CellFormat::Number},
            {u"Keluar"_qs, u"keluar"_qs, 70, CellFormat::Number},
            {u"Stock Opname"_qs, u"so"_qs, 80, CellFormat::Number},
            {u"Selisih"_qs, u"selisih"_qs, 70, CellFormat::Number},
            {u"Stok"_qs, u"sa"_qs, 70, CellFormat::Number},
            {u"Harga Beli"_qs, u"hargabeli"_qs, 90, CellFormat::Amount},
            {u"Total"_qs, u"tb"_qs, 100, CellFormat::Amount},
            {u"User ID"_qs, u"userid"_qs, 80},
            {u"Host"_qs, u"host"_qs, 90}};
}
