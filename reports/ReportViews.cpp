/*
 * Turns report view specs into SQL over QueryLines. A DetailView or GlobalView starts from the
 * spec's query lines, its setters rewrite individual numbered lines for filters, period, search or
 * item name, and sql, binds and totals read the result. Filters are looked up by kind in the
 * spec's FilterLine list, and a setter for a filter the spec lacks does nothing. Totals reuse the
 * range of condition lines under a separate head query, so they cover the same rows as the grid.
 * itemSumSpec builds the per-item summary spec used by global views.
 */
#include "ReportViews.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Returns the first FilterLine of the requested kind, or null when the spec has none.
const FilterLine *find(const QList<FilterLine> &filters, Filter filter)
{
    const auto at = std::find_if(filters.begin(), filters.end(),
                                 [filter](const FilterLine &f) { return f.filter == filter; });
    return at == filters.end() ? nullptr : &*at;
}

void writeFilter(QueryLines &lines, const QList<FilterLine> &filters, Filter filter,
                 const QString &text)
{
    // A filter that the view does not have is ignored, so a page may set every filter regardless
    // of the spec.
    if (const FilterLine *f = find(filters, filter))
        setComboLine(lines, f->line, f->prefix, text, f->neutral);
}

} // namespace

QList<SearchField> itemAndMemberSearch()
{
    return {{QStringLiteral("Nama Barang"), QStringLiteral("d.namabrg")},
            {QStringLiteral("Kode Barang"), QStringLiteral("d.kodebrg")},
            {QStringLiteral("Nama Member"), QStringLiteral("c.namamember")}};
}

// The working lines start as a copy of the spec's lines, and the setters change only this copy.
DetailView::DetailView(DetailViewSpec spec) : m_spec(std::move(spec)), m_lines(m_spec.lines) {}

bool DetailView::has(Filter filter) const
{
    // The pointer converts to bool: true only when the spec lists this filter.
    return find(m_spec.filters, filter);
}

QStringList DetailView::searchFields() const
{
    QStringList captions;
    for (const SearchField &field : m_spec.searchFields)
        captions << field.caption;
    return captions;
}

void DetailView::setFilter(Filter filter, const QString &text)
{
    writeFilter(m_lines, m_spec.filters, filter, text);
}

void DetailView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, m_spec.periodLine, m_spec.periodColumn, period, dialect,
                  m_spec.periodForm);
}

void DetailView::setSearch(const QString &field, const QString &text)
{
    // The field is matched by its displayed caption. An unknown caption leaves the search line
    // unchanged.
    for (const SearchField &f : m_spec.searchFields) {
        if (f.caption == field)
            m_lines.setContains(m_spec.searchLine, f.column, text);
    }
}

void DetailView::clearSearch(const QString &neutral)
{
    // The search line is overwritten with the neutral text the caller passes.
    m_lines.setLine(m_spec.searchLine, neutral);
}

QList<Money> DetailView::totals(Database &db) const
{
    // Runs totalsHead followed by only the lines from firstFilter to lastFilter, so the sums see
    // the grid's conditions without its select list or ordering.
    QSqlQuery q =
        db.exec(m_spec.totalsHead + u' ' + m_lines.text(m_spec.firstFilter, m_spec.lastFilter),
                m_lines.binds(m_spec.firstFilter, m_spec.lastFilter));
    const bool found = q.next();
    QList<Money> sums;
    // Each result column becomes one Money, in column order. With no row, or a NULL sum, it is a
    // default Money: a period without sales therefore gives default sums rather than an error.
    for (int c = 0; c < q.record().count(); ++c) {
        const QVariant sum = found ? q.value(c) : QVariant();
        sums << (sum.isNull() ? Money() : Money::fromVariant(sum));
    }
    return sums;
}

// With withReturns, the kept quantity is jumlah minus direturn, an rtr sum is selected, and a
// Direturn column is added. For example, 10 sold and 2 returned with kali 1 give jml 10, rtr 2 and
// jumlahjual 8. The inner query groups by item and keeps max(id) so that the price can be joined
// from the latest line.
GlobalViewSpec itemSumSpec(const ItemSum &sum)
{
    const QString kept =
        sum.withReturns ? QStringLiteral("(a.jumlah-a.direturn)") : QStringLiteral("a.jumlah");
    GlobalViewSpec spec;
    spec.lines << QStringLiteral("select g.kodebrg as kodebrg,b.namabrg as namabrg,b.kategori as "
                                 "kategori,l.%1 as %2,g.jml as jml,b.subkat as subkat,%3"
                                 "g.jumlahjual as jumlahjual,b.satuan as satuan,g.totalnilai as "
                                 "totalnilai from (select a.kodebrg as kodebrg,max(a.id) as lastid,"
                                 "sum(a.jumlah*a.kali) as jml,%4sum(%5*a.kali) as jumlahjual,"
                                 "sum(a.total) as totalnilai ")
                          .arg(sum.priceColumn, sum.priceAlias,
                               sum.withReturns ? QStringLiteral("g.rtr as rtr,") : QString(),
                               sum.withReturns ? QStringLiteral("sum(a.direturn*a.kali) as rtr,")
                                               : QString(),
                               kept)
                      + sum.from;
    // Neutral lines sit between the from part and the group by, giving the filter setters numbered
    // lines to rewrite.
    for (int i = 0; i < sum.filterLines; ++i)
        spec.lines << noFilter();
    // The price shown is the one of the item's latest line among those summed.
    spec.lines << QStringLiteral(
                      "group by a.kodebrg) g left join tm_barang b on g.kodebrg=b.kodebrg "
                      "left join %1 l on l.id=g.lastid order by b.namabrg,g.kodebrg")
                      .arg(sum.lineTable);
    // The total uses sum.from without the grouping, so it sums a.total over the same filtered
    // rows.
    spec.totalHead = QStringLiteral("select sum(a.total) ") + sum.from;
    spec.columns = {
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 200},
        {QStringLiteral("Kategori"), QStringLiteral("kategori"), 110},
        {QStringLiteral("Sub Kategori"), QStringLiteral("subkat"), 110},
        {QStringLiteral("Harga Jual"), sum.priceAlias, 90, CellFormat::Amount},
        {QStringLiteral("Jml Awal"), QStringLiteral("jml"), 70, CellFormat::Number},
    };
    if (sum.withReturns)
        spec.columns << GridColumn{QStringLiteral("Direturn"), QStringLiteral("rtr"), 70,
                                   CellFormat::Number};
    spec.columns << GridColumn{QStringLiteral("Total Jml"), QStringLiteral("jumlahjual"), 70,
                               CellFormat::Number}
                 << GridColumn{QStringLiteral("Satuan"), QStringLiteral("satuan"), 60}
                 << GridColumn{QStringLiteral("Total Nilai"), QStringLiteral("totalnilai"), 110,
                               CellFormat::Amount};
    return spec;
}

GlobalView::GlobalView(GlobalViewSpec spec) : m_spec(std::move(spec)), m_lines(m_spec.lines) {}

bool GlobalView::has(Filter filter) const
{
    return find(m_spec.filters, filter);
}

void GlobalView::setFilter(Filter filter, const QString &text)
{
    writeFilter(m_lines, m_spec.filters, filter, text);
}

void GlobalView::setName(const QString &typed)
{
    m_lines.setContains(m_spec.nameLine, QStringLiteral("b.namabrg"), typed);
}

void GlobalView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, m_spec.periodLine, m_spec.periodColumn, period, dialect,
                  PeriodForm::Range);
}

Money GlobalView::total(Database &db) const
{
    QList<int> lines{m_spec.nameLine, m_spec.periodLine};
    for (const FilterLine &f : m_spec.filters)
        lines << f.line;
    lines.removeAll(-1);
    const int first = *std::min_element(lines.begin(), lines.end());
    const int last = *std::max_element(lines.begin(), lines.end());
    return reportTotal(db, m_spec.totalHead + u' ' + m_lines.text(first, last),
                       m_lines.binds(first, last));
}
