/*
 * Builds the SQL and binds for the turnover tab grids, each from a QueryLines list. Each list is a
 * fixed select, filter slots that start as noFilter, and a closing group or order clause. The
 * setters replace one slot, named by the class's Line enum, and sql and binds read the list as it
 * stands.
 */
#include "TurnoverViews.h"

// The enum values follow this list's order: the select is position 0, and the two noFilter slots
// are PaymentType at 1 and Period at 2. A new slot must keep both in step. "where 1=1" lets every
// filter line start with "and".
SalesTurnoverView::SalesTurnoverView()
    : m_lines({QStringLiteral("select b.kodesales as kodesales,c.namasales as namasales,"
                              "sum(a.nilaijual) as Omset from tjual_m a "
                              "left join tmember b on a.idmember=b.idmember "
                              "left join tsales c on b.kodesales=c.kodesales where 1=1"),
               noFilter(), noFilter(),
               QStringLiteral("group by b.kodesales,c.namasales order by c.namasales asc")})
{
}

QList<GridColumn> SalesTurnoverView::columns()
{
    return {{QStringLiteral("Kode Sales"), QStringLiteral("kodesales"), 110},
            {QStringLiteral("Nama Sales"), QStringLiteral("namasales"), 240},
            {QStringLiteral("Omset"), QStringLiteral("Omset"), 140, CellFormat::Amount}};
}

void SalesTurnoverView::setPaymentType(const QString &text)
{
    // The column prefix puts the payment type on the sale header a, not on the member or sales
    // joins.
    setComboLine(m_lines, PaymentType, QStringLiteral("and a.tipebayar="), text);
}

void SalesTurnoverView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, Period, QStringLiteral("a.tgljual"), period, dialect);
}

PaymentMethodView::PaymentMethodView()
    : m_lines({QStringLiteral("select a.ket as ket,sum(a.nilai) as nilai from tjualbayar a "
                              "left join tjual_m b on a.nojual=b.nojual where 1=1"),
               noFilter(), noFilter(), QStringLiteral("group by a.ket order by a.ket asc")})
{
}

QList<GridColumn> PaymentMethodView::columns()
{
    return {{QStringLiteral("Metode"), QStringLiteral("ket"), 160},
            {QStringLiteral("Nilai"), QStringLiteral("nilai"), 130, CellFormat::Amount}};
}

void PaymentMethodView::setUser(const QString &text)
{
    setComboLine(m_lines, User, QStringLiteral("and b.userid="), text);
}

void PaymentMethodView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // Filters on the sale's date in tjual_m, so payments are counted by the day of their sale.
    setPeriodLine(m_lines, Period, QStringLiteral("b.tgljual"), period, dialect);
}

// It has a single filter slot, Period at position 1, and no user slot.
PaymentLinesView::PaymentLinesView()
    : m_lines({QStringLiteral("select id,nojual,ts,ket,nilai from tjualbayar where 1=1"),
               noFilter(), QStringLiteral("order by id asc")})
{
}

QList<GridColumn> PaymentLinesView::columns()
{
    return {{QStringLiteral("ID"), QStringLiteral("id"), 60, CellFormat::Number},
            {QStringLiteral("No. Jual"), QStringLiteral("nojual"), 80, CellFormat::Number},
            {QStringLiteral("Tgl Simpan"), QStringLiteral("ts"), 140, CellFormat::DateTime},
            {QStringLiteral("Metode"), QStringLiteral("ket"), 140},
            {QStringLiteral("Nilai"), QStringLiteral("nilai"), 120, CellFormat::Amount}};
}

// From D1 to D2, the two bound moments are D1 at 00:00:00 and D2 at 23:59:59, with placeholders
// named from the Period slot.
void PaymentLinesView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // ts is a moment under both protocols: the bounds are the first and last second.
    m_lines.setLineValues(
        Period,
        QStringLiteral("and ts between %1 and %2")
            .arg(QueryLines::placeholder(Period, 0), QueryLines::placeholder(Period, 1)),
        {dialect.dateTime(QDateTime(period.from, QTime(0, 0))),
         dialect.dateTime(QDateTime(period.to, QTime(23, 59, 59)))});
}
