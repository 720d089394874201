/*
 * Builds the SQL text by putting "alias." before each column; alias "m" gives columns such as
 * m.nilaijual and m.nilaibayar.
 */
#include "SaleBalance.h"

QString saleStillOwedSql(const QString &alias)
{
    const QString a = alias + u'.';
    const QString due = QStringLiteral("(%1nilaijual+%1nilaiongkir+%1nilaidonasi+%1denda)").arg(a);
    const QString paid = QStringLiteral("(%1nilaibayar+%1nilaisaldo)").arg(a);
    return QStringLiteral("case when %1>%2 then %1-%2 else 0 end").arg(due, paid);
}
