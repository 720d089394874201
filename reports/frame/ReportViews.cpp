#include "ReportViews.h"

#include "SalesSummary.h"
#include "SalesSummaryRead.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

const FilterLine *find(const QList<FilterLine> &filters, Filter filter)
{
    const auto at = std::find_if(filters.begin(), filters.end(),
                                 [filter](const FilterLine &f) { return f.filter == filter; });
    return at == filters.end() ? nullptr : &*at;
}

void writeFilter(QueryLines &lines, const QList<FilterLine> &filters, Filter filter,
                 const QString &text)
{
    if (const FilterLine *f = find(filters, filter))
        setComboLine(lines, f->line, f->prefix, text, f->neutral);
}

// The count in the first column, then the sums; empty sums are 0.
DetailView::Totals totalsOf(Database &db, const ReportQuery &query)
{
    QSqlQuery q = db.exec(query.sql, query.binds);
    const bool found = q.next();
    DetailView::Totals totals;
    totals.rows = found ? q.value(0).toInt() : 0;
    for (int c = 1; c < q.record().count(); ++c) {
        const QVariant sum = found ? q.value(c) : QVariant();
        totals.sums << (sum.isNull() ? Money() : Money::fromVariant(sum));
    }
    return totals;
}

// The rows' sums per item over the summary's parts `s` that `from` reads.
QString summaryItemSums(const QString &from)
{
    return u"select s.kodebrg as kodebrg,max(s.lastid) as lastid,sum(s.jml) as jml,"
           "sum(s.rtr) as rtr,sum(s.jumlah) as jumlahjual,sum(s.totalnilai) as totalnilai from "_qs
           + from + u" group by s.kodebrg"_qs;
}

// The walk of the item table `alias` in the rows' order, on its index of names, over the
// items that meet `test`, after the last row shown.
struct ItemWalk {
    QString alias;
    QString next; // from the item table, the items left
    // Items no longer in the item table come last, all in the batch after the kept ones:
    // `gate`, one-row tables telling whether a kept item is left and whether the last row
    // shown was a kept item, read first in tables of their own that the rows are joined to
    // and tested by `gateOpen` (as a condition beside theirs, both databases would read the
    // period to test it on each).
    QString gate;
    QString gateOpen;
    Binds binds;

    // The codes of the next `rows` items, as "(select kodebrg ...)".
    QString first(int rows) const
    {
        return QStringLiteral("(select kodebrg from (select %1.kodebrg %2 order by %1.namabrg,"
                              "%1.kodebrg limit %3) k)")
            .arg(alias, next, QString::number(rows));
    }
};

ItemWalk walkItems(const QString &alias, const QString &test, const std::optional<QSqlRecord> &last)
{
    ItemWalk walk{alias, {}, {}, {}, {}};
    // After an item no longer kept (the last batch) nothing follows: the period is not read
    // again to find that out. The position comes before the test, which the items before it
    // then skip.
    QString after;
    QString lastKept;
    if (last) {
        const QVariant name = last->value(u"namabrg"_qs);
        walk.binds.append({u":aftercode"_qs, last->value(u"kodebrg"_qs)});
        after = u"exists(select 1 from tm_barang x where x.kodebrg=:aftercode) and "_qs;
        if (name.isNull()) {
            after += u"(%1.namabrg is not null or %1.kodebrg>:aftercode) and "_qs.arg(alias);
        } else {
            walk.binds.append({u":aftername"_qs, name});
            after += u"(%1.namabrg>:aftername or (%1.namabrg=:aftername and "
                     "%1.kodebrg>:aftercode)) and "_qs.arg(alias);
        }
        lastKept = u" cross join (select count(*) as kept from tm_barang x where "
                   "x.kodebrg=:aftercode) y"_qs;
    }
    walk.next = u"from tm_barang "_qs + alias + u" where "_qs + after + test;
    walk.gate = u"(select count(*) as kept from (select 1 "_qs + walk.next + u" limit 1) q) z"_qs
                + lastKept;
    walk.gateOpen = last ? u" and z.kept=0 and y.kept=1"_qs : u" and z.kept=0"_qs;
    return walk;
}

} // namespace

GridColumn column(const char *title, const char *field, int width, CellFormat format)
{
    return {QString::fromLatin1(title), QString::fromLatin1(field), width, format};
}

QList<SearchField> itemAndMemberSearch()
{
    return {{QStringLiteral("Nama Barang"), QStringLiteral("d.namabrg")},
            {QStringLiteral("Kode Barang"), QStringLiteral("d.kodebrg")},
            {QStringLiteral("Nama Member"), QStringLiteral("c.namamember")}};
}

DetailView::DetailView(DetailViewPlan plan) : m_plan(std::move(plan)), m_lines(m_plan.lines) {}

bool DetailView::has(Filter filter) const
{
    return find(m_plan.filters, filter);
}

QStringList DetailView::searchFields() const
{
    QStringList captions;
    for (const SearchField &field : m_plan.searchFields)
        captions << field.caption;
    return captions;
}

void DetailView::setFilter(Filter filter, const QString &text)
{
    writeFilter(m_lines, m_plan.filters, filter, text);
}

void DetailView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, m_plan.periodLine, m_plan.periodColumn, period, dialect,
                  m_plan.periodForm);
    m_period = period;
    m_protocol = dialect.protocol();
}

std::optional<BatchedQuery> DetailView::batches(const Dialect &dialect, int rows) const
{
    if (!m_plan.numbers || !m_period)
        return std::nullopt;
    const int order = int(m_plan.lines.size()) - 1;
    const auto among = [&](const QString &documents) {
        return m_lines.sql(order) + u'\n' + documents + u'\n' + m_lines.line(order);
    };
    // Documents without a row among the filtered lines are passed over: an empty batch is
    // the end.
    const QString withRows =
        QStringLiteral("(select 1 %1 and %2=t.%3 limit 1) is not null")
            .arg(m_lines.text(1, order - 1), m_plan.numbers->listed, m_plan.numbers->number);
    return batchesAfter(
        [&](bool afterLast) {
            return ReportQuery{
                among(amongDocuments(*m_plan.numbers, m_plan.periodLine, m_plan.periodForm, dialect,
                                     rows, afterLast, withRows)),
                m_lines.binds()};
        },
        m_plan.numbers->number);
}

std::optional<std::function<ReportQuery(const QSqlRecord &last)>> DetailView::rowsAfter() const
{
    if (!m_plan.numbers || !m_period)
        return std::nullopt;
    // The order's first key is the document's number, and a batch holds whole documents.
    const int order = int(m_plan.lines.size()) - 1;
    const ReportQuery rest{
        m_lines.sql(order) + QStringLiteral("\nand %1 > %2\n").arg(m_plan.numbers->listed, AfterRow)
            + m_lines.line(order),
        m_lines.binds()};
    return afterRow(rest, m_plan.numbers->number);
}

void DetailView::setSearch(const QString &field, const QString &text)
{
    for (const SearchField &f : m_plan.searchFields) {
        if (f.caption == field)
            m_lines.setContains(m_plan.searchLine, f.column, text);
    }
}

void DetailView::clearSearch(const QString &neutral)
{
    m_lines.setLine(m_plan.searchLine, neutral);
}

std::optional<ReportQuery> DetailView::summaryTotals() const
{
    if (m_plan.summaryTotals.isEmpty() || !m_period)
        return std::nullopt;
    // Filters and searches bind what they look for: a line without a value holds none.
    for (int line = m_plan.firstFilter; line <= m_plan.lastFilter; ++line)
        if (line != m_plan.periodLine && !m_lines.binds(line, line).isEmpty())
            return std::nullopt;
    const std::optional<ReportQuery> parts =
        summedSalesParts(*m_period, Dialect(*m_protocol), u"s"_qs, false);
    if (!parts)
        return std::nullopt;
    return ReportQuery{u"select sum(p.baris),"_qs + m_plan.summaryTotals + u" from ("_qs
                           + parts->sql + u") p"_qs,
                       parts->binds};
}

DetailView::Totals DetailView::totals(Database &db) const
{
    if (const std::optional<ReportQuery> summary = summaryTotals())
        return totalsOf(db, *summary);
    return linesTotals(db);
}

DetailView::Totals DetailView::linesTotals(Database &db) const
{
    // The count rides on the totals' own reading of the lines.
    static const QString Select = QStringLiteral("select ");
    Q_ASSERT(m_plan.totalsHead.startsWith(Select, Qt::CaseInsensitive));
    return totalsOf(db, {Select + u"count(*),"_qs + m_plan.totalsHead.mid(Select.size()) + u' '
                             + m_lines.text(m_plan.firstFilter, m_plan.lastFilter),
                         m_lines.binds(m_plan.firstFilter, m_plan.lastFilter)});
}

GlobalViewPlan itemSumPlan(const ItemSum &sum)
{
    const QString kept =
        sum.withReturns ? QStringLiteral("(a.jumlah-a.direturn)") : QStringLiteral("a.jumlah");
    GlobalViewPlan plan;
    plan.rowsHead = QStringLiteral("select g.kodebrg as kodebrg,b.namabrg as namabrg,b.kategori as "
                                   "kategori,l.%1 as %2,g.jml as jml,b.subkat as subkat,%3"
                                   "g.jumlahjual as jumlahjual,b.satuan as satuan,g.totalnilai as "
                                   "totalnilai from (")
                        .arg(sum.priceColumn, sum.priceAlias,
                             sum.withReturns ? QStringLiteral("g.rtr as rtr,") : QString());
    plan.lines << plan.rowsHead
                      + QStringLiteral("select a.kodebrg as kodebrg,max(a.id) as lastid,"
                                       "sum(a.jumlah*a.kali) as jml,%1sum(%2*a.kali) as jumlahjual,"
                                       "sum(a.total) as totalnilai ")
                            .arg(sum.withReturns ? QStringLiteral("sum(a.direturn*a.kali) as rtr,")
                                                 : QString(),
                                 kept)
                      + sum.from;
    for (int i = 0; i < sum.filterLines; ++i)
        plan.lines << noFilter();
    // The price shown is the one of the item's latest line among those summed.
    plan.rowsTail = QStringLiteral(") g left join tm_barang b on g.kodebrg=b.kodebrg "
                                   "left join %1 l on l.id=g.lastid "
                                   "order by b.kodebrg is null,b.namabrg,b.kodebrg,g.kodebrg")
                        .arg(sum.lineTable);
    plan.lines << u"group by a.kodebrg"_qs + plan.rowsTail;
    plan.totalHead = QStringLiteral("select sum(a.total) ") + sum.from;
    plan.linesFrom = sum.from;
    plan.lineTable = sum.lineTable;
    plan.columns = {
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 200},
        {QStringLiteral("Kategori"), QStringLiteral("kategori"), 110},
        {QStringLiteral("Sub Kategori"), QStringLiteral("subkat"), 110},
        {QStringLiteral("Harga Jual"), sum.priceAlias, 90, CellFormat::Amount},
        {QStringLiteral("Jml Awal"), QStringLiteral("jml"), 70, CellFormat::Number},
    };
    if (sum.withReturns)
        plan.columns << GridColumn{QStringLiteral("Direturn"), QStringLiteral("rtr"), 70,
                                   CellFormat::Number};
    plan.columns << GridColumn{QStringLiteral("Total Jml"), QStringLiteral("jumlahjual"), 70,
                               CellFormat::Number}
                 << GridColumn{QStringLiteral("Satuan"), QStringLiteral("satuan"), 60}
                 << GridColumn{QStringLiteral("Total Nilai"), QStringLiteral("totalnilai"), 110,
                               CellFormat::Amount};
    return plan;
}

GlobalView::GlobalView(GlobalViewPlan plan) : m_plan(std::move(plan)), m_lines(m_plan.lines) {}

bool GlobalView::has(Filter filter) const
{
    return find(m_plan.filters, filter);
}

void GlobalView::setFilter(Filter filter, const QString &text)
{
    writeFilter(m_lines, m_plan.filters, filter, text);
}

void GlobalView::setName(const QString &typed)
{
    m_lines.setContains(m_plan.nameLine, QStringLiteral("b.namabrg"), typed);
}

void GlobalView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, m_plan.periodLine, m_plan.periodColumn, period, dialect,
                  PeriodForm::Range);
    m_period = period;
    m_protocol = dialect.protocol();
}

std::pair<int, int> GlobalView::filterRange() const
{
    QList<int> lines{m_plan.nameLine, m_plan.periodLine};
    for (const FilterLine &f : m_plan.filters)
        lines << f.line;
    lines.removeAll(-1);
    return {*std::min_element(lines.begin(), lines.end()),
            *std::max_element(lines.begin(), lines.end())};
}

std::optional<ReportQuery> GlobalView::summaryItemFilters() const
{
    if (!m_plan.salesSummary || !m_period)
        return std::nullopt;
    for (const FilterLine &f : m_plan.filters)
        if (!m_plan.summaryFilters.contains(f.filter) && m_lines.line(f.line) != noFilter())
            return std::nullopt;
    // The filters without the period: those of the item `b` alone are set.
    const auto [first, last] = filterRange();
    ReportQuery filters;
    for (int line = first; line <= last; ++line) {
        if (line == m_plan.periodLine)
            continue;
        filters.sql += u' ' + m_lines.text(line, line);
        filters.binds << m_lines.binds(line, line);
    }
    return filters;
}

std::optional<ReportQuery> GlobalView::summaryParts(bool perItem) const
{
    const std::optional<ReportQuery> filters = summaryItemFilters();
    if (!filters)
        return std::nullopt;
    const std::optional<ReportQuery> parts =
        summedSalesParts(*m_period, Dialect(*m_protocol), u"s"_qs, perItem);
    if (!parts)
        return std::nullopt;
    return ReportQuery{u"select p.kodebrg as kodebrg,p.lastid as lastid,p.jml as jml,p.rtr as rtr,"
                       "p.jumlah as jumlah,p.totalnilai as totalnilai from ("_qs
                           + parts->sql
                           + u") p left join tm_barang b on b.kodebrg=p.kodebrg where 1=1"_qs
                           + filters->sql,
                       parts->binds + filters->binds};
}

ReportQuery GlobalView::query() const
{
    const std::optional<ReportQuery> parts = summaryParts();
    if (!parts)
        return linesQuery();
    return {m_plan.rowsHead + summaryItemSums(u'(' + parts->sql + u") s"_qs) + m_plan.rowsTail,
            parts->binds};
}

std::optional<BatchedQuery> GlobalView::batches(int rows) const
{
    if (m_plan.linesFrom.isEmpty() || !m_protocol)
        return std::nullopt;
    return BatchedQuery{
        itemsAfter(std::nullopt, rows),
        [view = *this, rows](const QSqlRecord &last) { return view.itemsAfter(last, rows); }};
}

ReportQuery GlobalView::itemsAfter(const std::optional<QSqlRecord> &last, int rows) const
{
    if (const std::optional<ReportQuery> summary = summaryItemsAfter(last, rows))
        return *summary;
    const int group = int(m_plan.lines.size()) - 1;
    const QString filters = m_lines.text(1, group - 1);
    // The items that have a line among the rows. (A scalar subquery, not EXISTS: MariaDB
    // would turn EXISTS into a semi-join over every line of the period.)
    const ItemWalk walk =
        walkItems(u"i"_qs,
                  QStringLiteral("(select 1 %1 %2 and a.kodebrg=i.kodebrg limit 1) is not null")
                      .arg(m_plan.linesFrom, filters),
                  last);
    const QString kept = m_lines.sql(group) + u"\nand a.kodebrg in "_qs + walk.first(rows)
                         + u"\ngroup by a.kodebrg"_qs;
    const QString sums = m_lines.line(0).mid(m_plan.rowsHead.size());
    const QString table = u"from "_qs + m_plan.lineTable + u" a "_qs;
    Q_ASSERT(sums.endsWith(m_plan.linesFrom) && m_plan.linesFrom.startsWith(table));
    // Their lines are found by their codes on the lines' index of codes: the codes the lines
    // hold, each read once, that the item table lacks (and lines without a code); not the
    // period's lines tested one by one.
    const Dialect dialect(*m_protocol);
    const auto orphans = [&](const QString &codes, const QString &condition) {
        return sums.left(sums.size() - m_plan.linesFrom.size())
               + QStringLiteral("from %1 cross join %2%3 a%4 %5 %6%7%8 group by a.kodebrg")
                     .arg(walk.gate, codes, m_plan.lineTable,
                          dialect.byIndex(m_plan.lineTable + u"_kodebrg"_qs),
                          m_plan.linesFrom.mid(table.size()), filters, walk.gateOpen, condition);
    };
    const QString goneCodes =
        u'('
        + dialect.distinctValues(m_plan.lineTable, u"kodebrg"_qs,
                                 u"not exists(select 1 from tm_barang x where "
                                 "x.kodebrg=o.kodebrg)"_qs)
        + u") o "_qs + dialect.joinInOrder() + u' ';
    const QString gone = orphans(goneCodes, u" and a.kodebrg=o.kodebrg"_qs) + u"\nunion all\n"_qs
                         + orphans({}, u" and a.kodebrg is null"_qs);
    return {kept + u"\nunion all\n"_qs + gone + m_plan.rowsTail, walk.binds + m_lines.binds()};
}

std::optional<ReportQuery> GlobalView::summaryItemsAfter(const std::optional<QSqlRecord> &last,
                                                         int rows) const
{
    // SQLite keeps no month rows: its day rows are as many as the lines.
    const std::optional<ReportQuery> filters = summaryItemFilters();
    const Dialect dialect(*m_protocol);
    if (!filters || !keepsMonthRows(dialect))
        return std::nullopt;
    const std::optional<ReportQuery> whole = summedSalesParts(*m_period, dialect);
    if (!whole)
        return std::nullopt;
    // The items `b` that meet the page's filters of the item (tested first) and have a row.
    const ReportQuery sold = *soldInPeriod(*m_period, dialect, u"=b.kodebrg"_qs);
    const ItemWalk walk =
        walkItems(u"b"_qs, u"1=1"_qs + filters->sql + u" and "_qs + sold.sql, last);
    // Every part is bound as the whole period's parts are.
    const auto parts = [&](const QString &items) {
        return u'(' + summedSalesParts(*m_period, dialect, u"s"_qs, true, items)->sql + u") s"_qs;
    };
    const QString kept = summaryItemSums(parts(u" in "_qs + walk.first(rows)));
    // Those no longer kept pass the item's filters as the whole read's rows do.
    const auto gone = [&](const QString &items) {
        return summaryItemSums(walk.gate + u" cross join "_qs + parts(items)
                               + u" left join tm_barang b on b.kodebrg=s.kodebrg where 1=1"_qs
                               + walk.gateOpen + filters->sql);
    };
    // The codes the day rows hold that the item table lacks, by a join: MariaDB fails to run
    // again a kept statement whose IN subquery tests its codes with a subquery.
    const QString goneCodes =
        u" in (select o.kodebrg from ("_qs
        + dialect.distinctValues(SalesSummaryTable, u"kodebrg"_qs)
        + u") o left join tm_barang x on x.kodebrg=o.kodebrg where x.kodebrg is null)"_qs;
    return ReportQuery{m_plan.rowsHead + kept + u"\nunion all\n"_qs + gone(goneCodes)
                           + u"\nunion all\n"_qs + gone(u" is null"_qs) + m_plan.rowsTail,
                       walk.binds + sold.binds + filters->binds + whole->binds};
}

Money GlobalView::total(Database &db) const
{
    QList<int> itemLines{m_plan.nameLine};
    for (const FilterLine &f : m_plan.filters)
        itemLines << f.line;
    const bool filtered = std::any_of(itemLines.begin(), itemLines.end(), [this](int line) {
        return line >= 0 && m_lines.line(line) != noFilter();
    });
    if (const std::optional<ReportQuery> parts = summaryParts(filtered))
        return reportTotal(db, u"select sum(s.totalnilai) from ("_qs + parts->sql + u") s"_qs,
                           parts->binds);
    return linesTotal(db);
}

int GlobalView::items(Database &db) const
{
    if (const std::optional<ReportQuery> filters = summaryItemFilters()) {
        if (const std::optional<ReportQuery> codes =
                soldItemCodes(*m_period, Dialect(*m_protocol))) {
            return db
                .scalar(u"select count(*) from ("_qs + codes->sql
                            + u") p left join tm_barang b on b.kodebrg=p.kodebrg where 1=1"_qs
                            + filters->sql,
                        codes->binds + filters->binds)
                .toInt();
        }
    }
    const auto [first, last] = filterRange();
    return db
        .scalar(u"select count(*) from (select a.kodebrg "_qs + m_plan.linesFrom + u' '
                    + m_lines.text(first, last) + u" group by a.kodebrg) c"_qs,
                m_lines.binds(first, last))
        .toInt();
}

Money GlobalView::linesTotal(Database &db) const
{
    const auto [first, last] = filterRange();
    return reportTotal(db, m_plan.totalHead + u' ' + m_lines.text(first, last),
                       m_lines.binds(first, last));
}
