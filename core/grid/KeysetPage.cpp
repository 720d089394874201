/*
 * Builds the SQL statements of a keyset-paged grid query from a PagedQuery. Each statement starts
 * from the query's own select and binds and adds the order expression as the field OrderField.
 * Most then add a condition relative to an anchor row, an order by the order expression and then
 * the key, and a limit. forward and backward read pages after or before an anchor, atOffset jumps
 * by position, count tells how many rows precede an anchor, and orderValueOf finds an anchor's
 * order value from its key. Anchor values are bound as ":pageorder" and ":pagekey" after the
 * query's own binds.
 */
#include "KeysetPage.h"

namespace KeysetPage {

namespace {

const QString Value = QStringLiteral(":pageorder");
const QString Key = QStringLiteral(":pagekey");

// The first " from " in any letter case; a field list that itself holds " from " would be split
// there.
qsizetype fromClause(const QString &select)
{
    return select.indexOf(QStringLiteral(" from "), 0, Qt::CaseInsensitive);
}

QString withOrderField(const PagedQuery &q)
{
    const qsizetype from = fromClause(q.select);
    // E.g. "select a,b from t where x" becomes "select a,b,<expression> as gridorderkey from t
    // where x".
    return q.select.left(from) + u',' + q.orderExpression + QStringLiteral(" as ") + OrderField
           + q.select.mid(from);
}

// Nulls sort first in ascending order and last in descending order under both protocols.
// Written with a range on the order expression first, so its index still gives the order.
QString afterInAscendingOrder(const PagedQuery &q, const PageAnchor &a)
{
    const QString &e = q.orderExpression;
    const QString key =
        q.keyField + (a.including ? QStringLiteral(">=") : QStringLiteral(">")) + Key;
    // A null anchor value sorts first, so every non-null row follows it, and among the null rows
    // only the later keys do.
    if (a.orderValue.isNull())
        return u'(' + e + QStringLiteral(" is not null or ") + key + u')';
    // E.g. anchor (5, "A10"): row (5, "A11") passes, (5, "A09") fails, (7, "A01") passes, and a
    // null value fails because "null >= 5" is not true.
    return u'(' + e + QStringLiteral(">=") + Value + QStringLiteral(" and (") + e + u'>' + Value
           + QStringLiteral(" or ") + key + QStringLiteral("))");
}

QString beforeInAscendingOrder(const PagedQuery &q, const PageAnchor &a)
{
    const QString &e = q.orderExpression;
    const QString key =
        q.keyField + (a.including ? QStringLiteral("<=") : QStringLiteral("<")) + Key;
    // Before a null anchor only null rows with smaller keys lie, since nulls come first.
    if (a.orderValue.isNull())
        return u'(' + e + QStringLiteral(" is null and ") + key + u')';
    // Null rows all precede a non-null anchor, then smaller values, then equal values with smaller
    // keys.
    return u'(' + e + QStringLiteral(" is null or ") + e + u'<' + Value + QStringLiteral(" or (")
           + e + u'=' + Value + QStringLiteral(" and ") + key + QStringLiteral("))");
}

QString condition(const PagedQuery &q, const PageAnchor &a, bool after, Binds &binds)
{
    // The null branches name no :pageorder, so it is bound only when the value is not null.
    if (!a.orderValue.isNull())
        binds.append({Value, a.orderValue});
    binds.append({Key, a.key});
    // Reading after in a descending order is reading before in an ascending one: after true and
    // descending true give false, so beforeInAscendingOrder.
    const bool ascendingAfter = after != q.descending;
    // The condition joins with "and", so the select must already end in a where clause.
    return QStringLiteral("\nand ")
           + (ascendingAfter ? afterInAscendingOrder(q, a) : beforeInAscendingOrder(q, a));
}

QString order(const PagedQuery &q, bool reversed)
{
    // reversed flips the direction so that a backward read with a limit takes the nearest rows.
    // The key follows in the same direction, so the order is total.
    const QString direction =
        q.descending != reversed ? QStringLiteral(" desc") : QStringLiteral(" asc");
    return QStringLiteral("\norder by ") + q.orderExpression + direction + u',' + q.keyField
           + direction;
}

QString limit(int rows)
{
    return QStringLiteral(" limit ") + QString::number(rows);
}

} // namespace

QString forward(const PagedQuery &query, const PageAnchor *anchor, int rows, Binds &binds)
{
    // The caller's binds are replaced, not added to.
    binds = query.binds;
    QString sql = withOrderField(query);
    if (anchor)
        sql += condition(query, *anchor, true, binds);
    // No anchor: the first page.
    return sql + order(query, false) + limit(rows);
}

QString backward(const PagedQuery &query, const PageAnchor &anchor, int rows, Binds &binds)
{
    binds = query.binds;
    return withOrderField(query) + condition(query, anchor, false, binds) + order(query, true)
           + limit(rows);
}

QString atOffset(const PagedQuery &query, int offset, int rows, Binds &binds)
{
    binds = query.binds;
    return withOrderField(query) + order(query, false) + limit(rows) + QStringLiteral(" offset ")
           + QString::number(offset);
}

QString orderValueOf(const PagedQuery &query, const QString &key, Binds &binds)
{
    binds = query.binds;
    binds.append({Key, key});
    // Reads only the order expression for the one row whose key is bound.
    return QStringLiteral("select ") + query.orderExpression
           + query.select.mid(fromClause(query.select)) + QStringLiteral("\nand ") + query.keyField
           + u'=' + Key;
}

QString count(const PagedQuery &query, const PageAnchor *before, Binds &binds)
{
    binds = query.binds;
    QString sql = QStringLiteral("select count(*)");
    // The total is read only when every row is counted; an anchored count gives the count alone.
    if (!before && !query.total.isEmpty())
        sql += u',' + query.total;
    // countFrom stands in only for the count of every row; an anchored count keeps the select's
    // own from clause.
    sql += before || query.countFrom.isEmpty() ? query.select.mid(fromClause(query.select))
                                               : query.countFrom;
    if (before)
        sql += condition(query, *before, false, binds);
    return sql;
}

QString all(const PagedQuery &query)
{
    // No limit: every row.
    return withOrderField(query) + order(query, false);
}

} // namespace KeysetPage
