/*
 * Builds the query plans for the two pages of the purchase report. The detail plan lists each
 * purchase line with its supplier and item, and the per-item plan comes from itemSumPlan. Each
 * plan is a list of SQL lines in which some slots start as noFilter() and are named by index as
 * the search, filter or period line, so a page can replace one slot without touching the rest. The
 * two shared FROM clauses use different aliases, so each plan's filter prefixes must use the
 * aliases of its own clause.
 */
#include "LapBeliViews.h"

#include "DocumentVersion.h"

namespace {

// Joins each purchase line to its header b, supplier c and item d, and ends the where clause with
// a condition on b.sts, so every filter prefix can start with "and".
const QString DetailFrom = QStringLiteral(
    "from tbeli_d a left join tbeli_m b on a.nobeli=b.nobeli left join tsupplier c on "
    "b.kodesupplier = c.kodesupplier left join tm_barang d on a.kodebrg=d.kodebrg "
    "where ")
    + notReplacedOrCancelled(u"b.sts"_qs);

// Here the item is b and the header is c, the reverse of DetailFrom, which is why the global
// filters read b.kategori and c.userid.
const QString GlobalFrom = QStringLiteral(
    "from tbeli_d a left join tm_barang b on a.kodebrg=b.kodebrg left join tbeli_m c on "
    "a.nobeli=c.nobeli where ")
    + notReplacedOrCancelled(u"c.sts"_qs);

} // namespace

DetailViewPlan purchaseDetailPlan()
{
    DetailViewPlan plan;
    // Nine lines: the select at 0, the joins at 1, six slots from 2 to 7 and the order at 8. The
    // search uses slot 2, the filters use 3, 4, 6 and 7, and the period uses 5. Total is the price
    // times the kept quantity times kali: jumlah 10, direturn 2, kali 12 and hargabeli 500 give
    // 500*(8*12) = 48000.
    plan.lines = {
        QStringLiteral("Select a.id,a.nobeli,nonota,b.tglbeli,b.tipebayar,b.kodesupplier,"
                       "c.namasupplier,b.userid,a.kodebrg,d.namabrg,a.jumlah,direturn,sat,"
                       "a.hargabeli,a.hargabeli*((jumlah-direturn)*kali) as total,"
                       "a.keterangan"),
        DetailFrom,
        noFilter(),
        noFilter(),
        noFilter(),
        noFilter(),
        noFilter(),
        noFilter(),
        QStringLiteral("order by a.nobeli,a.id")};
    plan.searchLine = 2;
    plan.searchFields = {{QStringLiteral("Nama Barang"), QStringLiteral("d.namabrg")},
                         {QStringLiteral("Kode Barang"), QStringLiteral("d.kodebrg")},
                         {QStringLiteral("Nama Supplier"), QStringLiteral("c.namasupplier")},
                         {QStringLiteral("Keterangan"), QStringLiteral("a.keterangan")}};
    plan.filters = {{Filter::Supplier, 3, QStringLiteral("and b.kodesupplier=")},
                    {Filter::User, 4, QStringLiteral("and b.userid=")},
                    {Filter::SubCategory, 6, QStringLiteral("and d.subkat=")},
                    {Filter::Category, 7, QStringLiteral("and d.kategori=")}};
    plan.periodLine = 5;
    plan.periodColumn = QStringLiteral("b.tglbeli");
    plan.periodForm = PeriodForm::Range;
    plan.numbers = DocumentNumbers{QStringLiteral("a.nobeli"), QStringLiteral("tbeli_m"),
                                   QStringLiteral("nobeli"), QStringLiteral("tglbeli")};
    // Built on the same joins and base condition as the list, so the sums use the same expression
    // as its Total column.
    plan.totalsHead = QStringLiteral("Select sum(a.hargabeli*((a.jumlah-a.direturn)*a.kali)), "
                                     "sum(a.jumlah) ")
                      + DetailFrom;
    // The range 2 to 7 spans the search slot and every filter and period slot.
    plan.firstFilter = 2;
    plan.lastFilter = 7;
    plan.columns = {
        {QStringLiteral("ID"), QStringLiteral("id"), 50, CellFormat::Number},
        {QStringLiteral("No. Beli"), QStringLiteral("nobeli"), 70, CellFormat::Number},
        {QStringLiteral("No. Nota"), QStringLiteral("nonota"), 90},
        {QStringLiteral("Tgl Beli"), QStringLiteral("tglbeli"), 80, CellFormat::Date},
        {QStringLiteral("Kode Supplier"), QStringLiteral("kodesupplier"), 90},
        {QStringLiteral("Nama Supplier"), QStringLiteral("namasupplier"), 140},
        {QStringLiteral("Tipe Bayar"), QStringLiteral("tipebayar"), 70},
        {QStringLiteral("User ID"), QStringLiteral("userid"), 70},
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 180},
        {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Number},
        {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Number},
        {QStringLiteral("Satuan"), QStringLiteral("sat"), 60},
        {QStringLiteral("Harga Beli"), QStringLiteral("hargabeli"), 90, CellFormat::Amount},
        {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
        {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 140},
    };
    return plan;
}

GlobalViewPlan purchaseGlobalPlan()
{
    GlobalViewPlan plan =
        itemSumPlan({GlobalFrom, QStringLiteral("tbeli_d"), QStringLiteral("hargabeli"),
                     QStringLiteral("hargaakhir"), true, 4});
    plan.filters = {{Filter::Category, 1, QStringLiteral("and b.kategori=")},
                    {Filter::SubCategory, 2, QStringLiteral("and b.subkat=")},
                    {Filter::User, 3, QStringLiteral("and c.userid=")}};
    plan.periodLine = 4;
    plan.periodColumn = QStringLiteral("c.tglbeli");
    return plan;
}
