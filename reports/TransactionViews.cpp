/*
 * Turns the filter controls of the "DETIL" and "GLOBAL" pages into edits of a numbered query. Each
 * setter rewrites only the line its spec names, and the combo setters skip a report whose line is
 * -1. Each view keeps its lines in a QueryLines, so sql() and binds() reflect the latest value
 * each setter wrote. The totals run a head statement followed by the same filter lines, so the
 * footer figures cover the rows the grid shows.
 */
#include "TransactionViews.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// A report without this control (line -1) keeps its lines as they are.
void setCombo(QueryLines &lines, int line, const QString &prefix, const QString &text)
{
    if (line >= 0)
        setComboLine(lines, line, prefix, text);
}

} // namespace

// m_lines is built from m_spec.lines after m_spec has been moved in. This works because m_spec is
// declared before m_lines.
DetailView::DetailView(DetailViewSpec spec) : m_spec(std::move(spec)), m_lines(m_spec.lines) {}

QStringList DetailView::searchFields()
{
    // The order matters: setSearch maps an entry by its index to the column at the same position
    // in its own list.
    return {QStringLiteral("Nama Barang"), QStringLiteral("Kode Barang"),
            QStringLiteral("Nama Member")};
}

void DetailView::setMember(const QString &text)
{
    setCombo(m_lines, m_spec.member, QStringLiteral("and b.idmember="), text);
}

void DetailView::setUser(const QString &text)
{
    setCombo(m_lines, m_spec.user, QStringLiteral("and b.userid="), text);
}

void DetailView::setSales(const QString &text)
{
    setCombo(m_lines, m_spec.sales, QStringLiteral("and c.kodesales="), text);
}

void DetailView::setCategory(const QString &text)
{
    setCombo(m_lines, m_spec.category, QStringLiteral("and d.kategori="), text);
}

void DetailView::setSubCategory(const QString &text)
{
    setCombo(m_lines, m_spec.subCategory, QStringLiteral("and d.subkat="), text);
}

void DetailView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, m_spec.period, m_spec.periodColumn, period, dialect);
}

void DetailView::setSearch(const QString &field, const QString &text)
{
    // Must stay parallel to searchFields(): "Nama Barang" maps to d.namabrg, "Kode Barang" to
    // d.kodebrg and "Nama Member" to c.namamember.
    static const QStringList columns{QStringLiteral("d.namabrg"), QStringLiteral("d.kodebrg"),
                                     QStringLiteral("c.namamember")};
    const qsizetype entry = searchFields().indexOf(field);
    // An unknown field gives -1, and the search line keeps the condition it already had.
    if (entry >= 0)
        m_lines.setContains(m_spec.search, columns[entry], text);
}

void DetailView::clearSearch()
{
    // Overwrites the search line with a single blank, which drops whatever condition setSearch
    // wrote.
    m_lines.setLine(m_spec.search, QStringLiteral(" "));
}

QList<Money> DetailView::totals(Database &db) const
{
    // Only the lines firstFilter..lastFilter are appended to totalsHead, so the totals statement
    // gets the same conditions and binds as the grid query.
    QSqlQuery q = db.exec(m_spec.totalsHead + u' ' + m_lines.text(m_spec.firstFilter, m_spec.lastFilter),
                          m_lines.binds(m_spec.firstFilter, m_spec.lastFilter));
    const bool found = q.next();
    QList<Money> sums;
    // The loop runs over the statement's columns even when no row came back. The list length
    // therefore always equals the column count, and a missing or NULL sum becomes a zero Money.
    for (int c = 0; c < q.record().count(); ++c) {
        const QVariant sum = found ? q.value(c) : QVariant();
        sums << (sum.isNull() ? Money() : Money::fromVariant(sum));
    }
    return sums;
}

GlobalView::GlobalView(GlobalViewSpec spec) : m_spec(std::move(spec)), m_lines(m_spec.lines) {}

void GlobalView::setCategory(const QString &text)
{
    setCombo(m_lines, m_spec.category, QStringLiteral("and b.kategori="), text);
}

void GlobalView::setSubCategory(const QString &text)
{
    setCombo(m_lines, m_spec.subCategory, QStringLiteral("and b.subkat="), text);
}

void GlobalView::setSales(const QString &text)
{
    setCombo(m_lines, m_spec.sales, QStringLiteral("and m.kodesales="), text);
}

void GlobalView::setUser(const QString &text)
{
    setCombo(m_lines, m_spec.user, QStringLiteral("and c.userid="), text);
}

void GlobalView::setName(const QString &typed)
{
    m_lines.setContains(m_spec.name, QStringLiteral("b.namabrg"), typed);
}

void GlobalView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // This page always filters c.tgljual as a range, unlike the detail page, which takes its
    // column from the spec.
    setPeriodLine(m_lines, m_spec.period, QStringLiteral("c.tgljual"), period, dialect,
                  PeriodForm::Range);
}

QList<int> GlobalView::filterLines() const
{
    QList<int> lines;
    // Only the lines the report has are kept; their order does not matter because total() takes
    // the minimum and maximum.
    for (int line : {m_spec.category, m_spec.subCategory, m_spec.sales, m_spec.user, m_spec.name,
                     m_spec.period}) {
        if (line >= 0)
            lines << line;
    }
    return lines;
}

Money GlobalView::total(Database &db) const
{
    const QList<int> lines = filterLines();
    const int first = *std::min_element(lines.begin(), lines.end());
    const int last = *std::max_element(lines.begin(), lines.end());
    return reportTotal(db, m_spec.totalHead + u' ' + m_lines.text(first, last),
                       m_lines.binds(first, last));
}
