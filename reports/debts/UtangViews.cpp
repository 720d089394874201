/*
 * Builds the SQL for the supplier debts view and the member receivables view. Each view holds
 * QueryLines whose numbered lines the filter setters replace. Each total reuses the view's FROM
 * and WHERE clause and its filter lines but drops the grouping, so the total sums the same
 * documents the grid lists.
 */
#include "UtangViews.h"

#include "DocumentVersion.h"
#include "PurchaseMath.h"
#include "ReportViews.h"
#include "SaleMember.h"

namespace {

// Only credit ("Tempo") purchases count, and replaced or cancelled ones are left out; the filter
// lines that follow begin with "and".
const QString DebtsFrom = QStringLiteral(
    " from tbeli_m a left join tsupplier b on a.kodesupplier=b.kodesupplier "
    "where a.tipebayar='Tempo' and ")
    + notReplacedOrCancelled(u"a.sts"_qs);

const QString ReceivablesFrom = QStringLiteral(
    " from tjual_m a left join tmember b on a.idmember=b.idmember "
    "where a.tipebayar='Tempo' and ")
    + notReplacedOrCancelled(u"a.sts"_qs);

// Negates the still-owed expression before summing, so an open balance of 150 sums as -150.
QString balance(const QString &stillOwed)
{
    return QStringLiteral("sum(-(%1))").arg(stillOwed);
}

} // namespace

// Lines: 0 is select and from, Period (1) starts as noFilter() until setPeriod fills it, and the
// last line groups and orders per supplier.
DebtsView::DebtsView()
    : m_lines({QStringLiteral("select a.kodesupplier as kodesupplier,b.namasupplier as namasupplier,")
                   + balance(purchaseStillOwedSql(QStringLiteral("a"))) + QStringLiteral(" as sisa")
                   + DebtsFrom,
               noFilter(),
               QStringLiteral("group by a.kodesupplier,b.namasupplier "
                              "order by b.namasupplier,a.kodesupplier")})
{
}

QList<GridColumn> DebtsView::columns()
{
    return {column("Kode Supplier", "kodesupplier", 110), column("Nama Supplier", "namasupplier", 260),
            column("Utang", "sisa", 130, CellFormat::Amount)};
}

void DebtsView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // The period line filters on the purchase date a.tglbeli, written in the database's dialect.
    setPeriodLine(m_lines, Period, QStringLiteral("a.tglbeli"), period, dialect);
}

Money DebtsView::total(Database &db) const
{
    // Selects only the summed balance over the same from and period line, with no group by, so one
    // sum covers every supplier listed.
    return reportTotal(db,
                       QStringLiteral("select ") + balance(purchaseStillOwedSql(QStringLiteral("a")))
                           + DebtsFrom + u' ' + m_lines.text(Period, Period),
                       m_lines.binds(Period, Period));
}

// Lines: 0 is select and from, Sales (1) starts as a blank, Period (2) as noFilter(), and the last
// line groups per member.
ReceivablesView::ReceivablesView()
    : m_lines({QStringLiteral("select a.idmember as idmember,b.namamember as namamember,")
                   + balance(owedExpression(QStringLiteral("a"))) + QStringLiteral(" as sisa")
                   + ReceivablesFrom,
               QStringLiteral(" "), noFilter(),
               QStringLiteral("group by a.idmember,b.namamember order by b.namamember,a.idmember")})
{
}

QList<GridColumn> ReceivablesView::columns()
{
    return {column("ID Member", "idmember", 110), column("Nama Member", "namamember", 260),
            column("Piutang", "sisa", 130, CellFormat::Amount)};
}

void ReceivablesView::setSales(const QString &text)
{
    // Builds the Sales line from the combo text after "and b.kodesales="; the blank the line
    // starts with is passed along too.
    setComboLine(m_lines, Sales, QStringLiteral("and b.kodesales="), text, QStringLiteral(" "));
}

void ReceivablesView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, Period, QStringLiteral("a.tgljual"), period, dialect);
}

Money ReceivablesView::total(Database &db) const
{
    // Uses the Sales through Period lines with their binds, so the total follows both filters of
    // the listed rows.
    return reportTotal(db,
                       QStringLiteral("select ") + balance(owedExpression(QStringLiteral("a")))
                           + ReceivablesFrom + u' ' + m_lines.text(Sales, Period),
                       m_lines.binds(Sales, Period));
}
