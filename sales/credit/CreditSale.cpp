/*
 * Reads credit sales from tjual_m and works out instalment figures. read builds one query around
 * chargedExpression with an optional tail. readCreditSale adds the member's name with a second
 * query. lockCreditSale appends the dialect's lock suffix and skips the name. instalmentTerms is
 * plain arithmetic on a sale already read.
 */
#include "CreditSale.h"

#include "Database.h"
#include "SaleMember.h"

#include <QSqlQuery>

namespace {

// tail goes after the where clause; an empty tail gives a plain read. A missing sale gives
// nullopt, never a default sale.
std::optional<CreditSale> read(Database &db, qint64 number, const QString &tail)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select idmember,tgljual,jatuhtempo,sts,") + chargedExpression()
                    + QStringLiteral(",denda,nilaibayar from tjual_m where nojual=:n") + tail,
                {{QStringLiteral(":n"), number}});
    if (!q.next())
        return std::nullopt;
    const Dialect &d = db.dialect();
    CreditSale sale;
    sale.number = number;
    sale.memberId = q.value(0).toString();
    sale.saleDate = d.readDate(q.value(1));
    sale.dueDate = d.readDate(q.value(2));
    sale.status = q.value(3).toString();
    sale.charged = Money::fromVariant(q.value(4));
    sale.fine = Money::fromVariant(q.value(5));
    sale.paid = Money::fromVariant(q.value(6));
    return sale;
}

} // namespace

bool CreditSale::replaced() const
{
    // Any other status, an empty one included, counts as not replaced.
    return status == u"Diedit" || status == u"Dibatalkan";
}

std::optional<CreditSale> readCreditSale(Database &db, qint64 number)
{
    std::optional<CreditSale> sale = read(db, number, {});
    if (sale)
        sale->memberName = db.scalar(QStringLiteral("select namamember from tmember "
                                                    "where idmember=:id"),
                                     {{QStringLiteral(":id"), sale->memberId}})
                               .toString();
    return sale;
}

std::optional<CreditSale> lockCreditSale(Database &db, qint64 number)
{
    return read(db, number, db.dialect().forUpdate());
}

InstalmentTerms instalmentTerms(const CreditSale &sale, Money percent, QDate day)
{
    InstalmentTerms terms;
    // The due date itself already counts: due 10 March and paid 10 March is overdue.
    terms.overdue = sale.dueDate.isValid() && sale.dueDate <= day;
    if (terms.overdue) {
        terms.percent = percent;
        // E.g. a charge of 1,234,567 at 2 percent is 24,691.34, rounded half up to 24,691.
        terms.fine = sale.charged.times(percent).dividedBy(100).rounded(0, Rounding::HalfUp);
    }
    terms.totalWithFine = sale.charged + terms.fine;
    // Owed is worked out with the recomputed fee rather than the stored denda.
    terms.owed = terms.totalWithFine - sale.paid;
    return terms;
}
