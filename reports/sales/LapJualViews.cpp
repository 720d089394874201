/*
 * Defines the SQL plans behind the sales report's pages. The detail and global plans are filled-in
 * records: the query is a list of lines, and each search, filter and period entry names the index
 * of the line it writes into. Those indices must therefore match the positions of the noFilter()
 * placeholders. SalesPerNotaView keeps its own QueryLines, with a Period line and a Group line,
 * and adds batched reading and a totals query on top of them.
 */
#include "LapJualViews.h"

#include "DocumentVersion.h"

#include <QSqlQuery>

namespace {

// Sales neither replaced by an edit nor cancelled, as header `c`.
const QString LiveSales = notReplacedOrCancelled(u"c.sts"_qs);

// Joins detail lines to their sale header, member, item and the member's sales person. It ends in
// the liveness test, so placeholder lines after it can append "and ..." conditions.
const QString SaleDetailFrom =
    QStringLiteral("from tjual_d a left join tjual_m b on a.nojual=b.nojual left join tmember c on "
                   "b.idmember = c.idmember left join tm_barang d on a.kodebrg=d.kodebrg left join "
                   "tsales e on "
                   "c.kodesales=e.kodesales where ")
    + notReplacedOrCancelled(u"sts"_qs);

// The lines a GLOBAL row sums: the same joins for the rows and for the page's total.
const QString SaleGlobalFrom =
    QStringLiteral(
        "from tjual_d a left join tm_barang b on a.kodebrg=b.kodebrg left join tjual_m c on "
        "a.nojual=c.nojual left join tmember m on c.idmember=m.idmember "
        "where ")
    + LiveSales;

} // namespace

// Lines: 0 is the select, 1 the from/where, 2 to 8 are placeholders, and 9 is the order. Search
// goes in 2, member in 3, user in 4, sales person in 5, period in 6, category in 7 and sub
// category in 8. firstFilter and lastFilter span 2 to 8.
DetailViewPlan salesDetailPlan()
{
    DetailViewPlan plan;
    plan.lines = {
        QStringLiteral("Select a.id,a.nojual,b.tgljual,b.tipebayar,b.idmember,c.namamember,"
                       "e.namasales,b.userid,a.kodebrg,d.namabrg,a.jumlah,direturn,sat,"
                       "a.hargaakhir,ppn,total,a.hargajual,a.disk,a.disc"),
        SaleDetailFrom,
        noFilter(),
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
                    {Filter::Sales, 5, QStringLiteral("and c.kodesales=")},
                    {Filter::Category, 7, QStringLiteral("and d.kategori=")},
                    {Filter::SubCategory, 8, QStringLiteral("and d.subkat=")}};
    plan.periodLine = 6;
    plan.periodColumn = QStringLiteral("tgljual");
    plan.numbers = DocumentNumbers{QStringLiteral("a.nojual"), QStringLiteral("tjual_m"),
                                   QStringLiteral("nojual"), QStringLiteral("tgljual")};
    // The totals query reuses the same from clause, so the footer sums cover exactly the listed
    // lines; jml subtracts the returned quantity from the sold quantity.
    plan.totalsHead =
        QStringLiteral("Select sum(total) as total, sum(jumlah-direturn) as jml ") + SaleDetailFrom;
    // A month's footer would read every line of it.
    plan.summaryTotals = QStringLiteral("sum(p.totalnilai),sum(p.jmlsat)");
    plan.firstFilter = 2;
    plan.lastFilter = 8;
    // The display order differs from the select order; the second string of each column names the
    // field it shows.
    plan.columns = {
        {QStringLiteral("ID"), QStringLiteral("id"), 50, CellFormat::Number},
        {QStringLiteral("No. Jual"), QStringLiteral("nojual"), 70, CellFormat::Number},
        {QStringLiteral("Tgl Jual"), QStringLiteral("tgljual"), 80, CellFormat::Date},
        {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
        {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 140},
        {QStringLiteral("Nama Sales"), QStringLiteral("namasales"), 110},
        {QStringLiteral("Tipe Bayar"), QStringLiteral("tipebayar"), 70},
        {QStringLiteral("User ID"), QStringLiteral("userid"), 70},
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 180},
        {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
        {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Quantity},
        {QStringLiteral("Satuan"), QStringLiteral("sat"), 60},
        {QStringLiteral("Harga Awal"), QStringLiteral("hargajual"), 90, CellFormat::Amount},
        {QStringLiteral("Disc Rp"), QStringLiteral("disc"), 80, CellFormat::Amount},
        {QStringLiteral("Disk %"), QStringLiteral("disk"), 60, CellFormat::Number},
        {QStringLiteral("Harga Jual"), QStringLiteral("hargaakhir"), 90, CellFormat::Amount},
        {QStringLiteral("PPN(%)"), QStringLiteral("ppn"), 60, CellFormat::Number},
        {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
    };
    return plan;
}

GlobalViewPlan salesGlobalPlan()
{
    // Sums per item over tjual_d with the shared from clause, priced at hargaakhir; the trailing 6
    // is the same index as periodLine below.
    GlobalViewPlan plan =
        itemSumPlan({SaleGlobalFrom, QStringLiteral("tjual_d"), QStringLiteral("hargaakhir"),
                     QStringLiteral("hargaakhir"), true, 6});
    plan.filters = {{Filter::Category, 1, QStringLiteral("and b.kategori=")},
                    {Filter::SubCategory, 2, QStringLiteral("and b.subkat=")},
                    {Filter::Sales, 3, QStringLiteral("and m.kodesales=")},
                    {Filter::User, 4, QStringLiteral("and c.userid=")}};
    plan.nameLine = 5;
    plan.periodLine = 6;
    // Sales person and user are not kept by the summary: with them the lines are read.
    plan.salesSummary = true;
    plan.summaryFilters = {Filter::Category, Filter::SubCategory};
    return plan;
}

SalesPerNotaView::SalesPerNotaView()
    : m_lines({QStringLiteral(
                   "select c.nojual as nojual,c.tgljual as tgljual,"
                   "sum(case when b.pkp='YA' then a.total else 0 end) as nilaibayar,"
                   "sum(case when b.pkp='TIDAK' then a.total else 0 end) as nilaibeli,"
                   "c.nilaijual as nilaijual from tjual_m c left join tjual_d a on a.nojual=c.nojual "
                   "left join tm_barang b on a.kodebrg=b.kodebrg where ")
                   + LiveSales,
               noFilter(), QStringLiteral("group by c.nojual,c.tgljual,c.nilaijual order by c.nojual")})
{
}

QList<GridColumn> SalesPerNotaView::columns()
{
    return {
        {QStringLiteral("TANGGAL"), QStringLiteral("tgljual"), 90, CellFormat::Date},
        {QStringLiteral("NO. NOTA"), QStringLiteral("nojual"), 90, CellFormat::Amount},
        {QStringLiteral("BKP"), QStringLiteral("nilaibayar"), 110, CellFormat::Amount},
        {QStringLiteral("BTKP"), QStringLiteral("nilaibeli"), 110, CellFormat::Amount},
        {QStringLiteral("JUMLAH"), QStringLiteral("nilaijual"), 110, CellFormat::Amount},
    };
}

void SalesPerNotaView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, Period, QStringLiteral("c.tgljual"), period, dialect, PeriodForm::Range);
    m_hasPeriod = true;
}

std::optional<BatchedQuery> SalesPerNotaView::batches(const Dialect &dialect, int rows) const
{
    // Without a period there is no batched query, so the caller must set the period first.
    if (!m_hasPeriod)
        return std::nullopt;
    // A row per sale: the period's next live sales by number, and their lines alone.
    const DocumentNumbers numbers{QStringLiteral("c.nojual"), QStringLiteral("tjual_m"),
                                  QStringLiteral("nojual"), QStringLiteral("tgljual")};
    const QString live = notReplacedOrCancelled(u"sts"_qs);
    // Inserts the given restriction on sales just before the group line, keeping the grouping and
    // order after it.
    const auto among = [this](const QString &sales) {
        return m_lines.sql(Group) + u'\n' + sales + u'\n' + m_lines.line(Group);
    };
    // Batches are keyed on nojual, the column the grouped query is ordered by; each batch takes up
    // to `rows` live sales of the period.
    return batchesAfter(
        [&](bool afterLast) {
            return ReportQuery{among(amongDocuments(numbers, Period, PeriodForm::Range, dialect,
                                                    rows, afterLast, live)),
                               m_lines.binds()};
        },
        u"nojual"_qs);
}

SalesPerNotaView::Totals SalesPerNotaView::totals(Database &db) const
{
    // Counts sale headers rather than grouped rows, using the same live test and only the Period
    // line's text and binds.
    QSqlQuery q = db.exec(QStringLiteral("select count(*),sum(c.nilaijual) from tjual_m c where ")
                              + LiveSales + u' ' + m_lines.text(Period, Period),
                          m_lines.binds(Period, Period));
    // With no result row the totals are zero rows and an empty total; a null sum, as when no sale
    // matches, also gives an empty Money.
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).isNull() ? Money() : Money::fromVariant(q.value(1))};
}
