/*
 * Keeps a member's open credit sales and what the cashier pays now on each. m_sales holds the rows
 * in display order. m_amounts maps sale numbers to amounts and also serves as the tick set, so
 * ticks follow their sales through sorting and reloading. lines turns the ticked amounts into
 * settlement lines, and settlementFigures sums them for the totals under the list.
 */
#include "SettlementList.h"

#include "Database.h"
#include "SaleMember.h"

#include <QSqlQuery>

#include <algorithm>

void SettlementList::load(Database &db, const QString &memberId)
{
    // The selected columns are read by position into OpenSale, so their order must match the
    // struct's field order.
    QSqlQuery q = db.exec(
        QStringLiteral("select nojual,tgljual,nilaijual,nilaiongkir,nilaidonasi,denda,diskon,")
            + chargedExpression() + QStringLiteral("+denda,nilaibayar-nilaisaldo,nilaisaldo,")
            + owedExpression()
            + QStringLiteral(",jatuhtempo,tgledit,userid,host from tjual_m "
                             "where idmember=:m and ")
            + owedExpression()
            + QStringLiteral(">0 and coalesce(sts,'') not in ('Diedit','Dibatalkan') "
                             "order by nojual"),
        {{QStringLiteral(":m"), memberId}});
    const Dialect &d = db.dialect();
    const auto at = [&q](int i) { return Money::fromVariant(q.value(i)); };
    QList<OpenSale> sales;
    QHash<qint64, Money> amounts;
    while (q.next()) {
        OpenSale s{q.value(0).toLongLong(),
                   d.readDate(q.value(1)),
                   at(2),
                   at(3),
                   at(4),
                   at(5),
                   at(6),
                   at(7),
                   at(8),
                   at(9),
                   at(10),
                   d.readDate(q.value(11)),
                   d.readDateTime(q.value(12)),
                   q.value(13).toString(),
                   q.value(14).toString()};
        // A kept amount is lowered to what is owed now. E.g. 500,000 entered but only 300,000 owed
        // after another payment keeps 300,000.
        if (m_amounts.contains(s.number))
            amounts.insert(s.number, std::min(m_amounts.value(s.number), s.owed));
        sales << s;
    }
    m_sales = sales;
    // The new hash holds only sales still listed, so ticks of sales that dropped off are not
    // carried over.
    m_amounts = amounts;
}

void SettlementList::clear()
{
    m_amounts.clear();
}

void SettlementList::sortBy(const std::function<bool(const OpenSale &, const OpenSale &)> &less)
{
    // The stable sort keeps ties in their previous order, so a sort on one column after another
    // keeps the earlier order among equal keys.
    std::stable_sort(m_sales.begin(), m_sales.end(), less);
}

bool SettlementList::isTicked(int row) const
{
    // Row numbers are positions in m_sales and hold only until the next load or sort.
    return m_amounts.contains(m_sales.at(row).number);
}

Money SettlementList::amount(int row) const
{
    return m_amounts.value(m_sales.at(row).number);
}

void SettlementList::setTicked(int row, bool ticked)
{
    const OpenSale &s = m_sales.at(row);
    // Ticking sets the whole owed amount, replacing any lowered amount.
    if (ticked)
        m_amounts.insert(s.number, s.owed);
    else
        m_amounts.remove(s.number);
}

void SettlementList::tickAll(bool ticked)
{
    for (int row = 0; row < m_sales.size(); ++row)
        setTicked(row, ticked);
}

bool SettlementList::setAmount(int row, Money amount)
{
    if (amount.isNegative())
        return false;
    // E.g. owed 300,000 and 400,000 entered stores 300,000. An unticked row is left alone but
    // still returns true.
    if (isTicked(row))
        m_amounts.insert(m_sales.at(row).number, std::min(amount, m_sales.at(row).owed));
    return true;
}

Money SettlementList::owedTotal() const
{
    Money total;
    for (const OpenSale &s : m_sales)
        total += s.owed;
    return total;
}

Money SettlementList::listTotal() const
{
    Money total;
    for (const OpenSale &s : m_sales)
        total += s.total;
    return total;
}

Money SettlementList::paidTotal() const
{
    Money total;
    for (const Money &amount : m_amounts)
        total += amount;
    return total;
}

QList<SettlementLine> SettlementList::lines() const
{
    QList<SettlementLine> lines;
    for (const OpenSale &s : m_sales) {
        if (m_amounts.contains(s.number))
            lines << SettlementLine{s.number, m_amounts.value(s.number)};
    }
    return lines;
}

SettlementFigures settlementFigures(const SettlementList &list, Money discount)
{
    const Money paid = list.paidTotal();
    // E.g. paid 800,000, a discount of 50,000 and 1,000,000 owed give 800,000, 750,000 and
    // 200,000.
    return {paid, paid - discount, list.owedTotal() - paid};
}
