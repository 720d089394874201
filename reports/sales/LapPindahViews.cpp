/*
 * Builds the transfer report's plans from the tpindah tables in the same shape as the sales plans,
 * with fewer columns and filters. In the detail plan, the line indices and the filter entries that
 * point at them must agree. The global plan is an item sum over tpindah_d priced at hargajual.
 */
#include "LapPindahViews.h"

#include "DocumentVersion.h"

namespace {

// Ends with the live test, so placeholder lines can append "and ..." conditions.
const QString MoveDetailFrom =
    QStringLiteral(
        "from tpindah_d a left join tpindah_m b on a.nojual=b.nojual left join tmember c on "
        "b.idmember = c.idmember left join tm_barang d on a.kodebrg=d.kodebrg "
        "where ")
    + notReplacedOrCancelled(u"sts"_qs);

const QString MoveGlobalFrom =
    QStringLiteral(
        "from tpindah_d a left join tm_barang b on a.kodebrg=b.kodebrg left join tpindah_m c on "
        "a.nojual=c.nojual where ")
    + notReplacedOrCancelled(u"c.sts"_qs);

} // namespace

// Lines: 0 is the select, 1 the from/where, 2 to 7 are placeholders, and 8 is the order. Search
// uses 2, member 3, user 4, sub category 5, period 6 and category 7.
DetailViewPlan transferDetailPlan()
{
    DetailViewPlan plan;
    plan.lines = {QStringLiteral("Select a.id,a.nojual,b.tgljual,b.idmember,c.namamember,b.userid,"
                                 "a.kodebrg,d.namabrg,a.jumlah,sat,a.hargajual,total"),
                  MoveDetailFrom,
                  noFilter(),
                  noFilter(),
                  noFilter(),
                  noFilter(),
                  noFilter(),
                  noFilter(),
                  QStringLiteral("order by a.nojual,a.id")};
    plan.searchLine = 2;
    plan.searchFields = itemAndMemberSearch();
    plan.filters = {{Filter::Member, 3, QStringLiteral("and b.idmember=")},
                    {Filter::User, 4, QStringLiteral("and b.userid=")},
                    {Filter::SubCategory, 5, QStringLiteral("and d.subkat=")},
                    {Filter::Category, 7, QStringLiteral("and d.kategori=")}};
    plan.periodLine = 6;
    plan.periodColumn = QStringLiteral("b.tgljual");
    plan.numbers = DocumentNumbers{QStringLiteral("a.nojual"), QStringLiteral("tpindah_m"),
                                   QStringLiteral("nojual"), QStringLiteral("tgljual")};
    // There is no quantity sum here, so the footer carries only a total.
    plan.totalsHead = QStringLiteral("Select sum(total) as total ") + MoveDetailFrom;
    plan.firstFilter = 2;
    // lastFilter 7 matches the last placeholder line, the category filter.
    plan.lastFilter = 7;
    plan.columns = {
        {QStringLiteral("ID"), QStringLiteral("id"), 50, CellFormat::Number},
        {QStringLiteral("No. Jual"), QStringLiteral("nojual"), 70, CellFormat::Number},
        {QStringLiteral("Tgl Jual"), QStringLiteral("tgljual"), 80, CellFormat::Date},
        {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
        {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 140},
        {QStringLiteral("User ID"), QStringLiteral("userid"), 70},
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 180},
        {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
        {QStringLiteral("Satuan"), QStringLiteral("sat"), 60},
        {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 90, CellFormat::Amount},
        {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
    };
    return plan;
}

GlobalViewPlan transferGlobalPlan()
{
    // Unlike the sales plan, this passes false and 5; the 5 is the same index as periodLine below.
    GlobalViewPlan plan =
        itemSumPlan({MoveGlobalFrom, QStringLiteral("tpindah_d"), QStringLiteral("hargajual"),
                     QStringLiteral("hargajual"), false, 5});
    // There is no sales person filter, as the from clause joins no member table; no summary flag
    // is set either.
    plan.filters = {{Filter::Category, 1, QStringLiteral("and b.kategori=")},
                    {Filter::SubCategory, 2, QStringLiteral("and b.subkat=")},
                    {Filter::User, 3, QStringLiteral("and c.userid=")}};
    plan.nameLine = 4;
    plan.periodLine = 5;
    return plan;
}
