/*
 * Loads a member for the sales window and supplies the shared SQL for what a sale charges and
 * owes. The receivable is worked out in the same query session from the member's credit sales.
 */
#include "SaleMember.h"

#include "Database.h"

#include <QSqlQuery>

QString chargedExpression(const QString &alias)
{
    // An empty alias leaves the columns bare, for queries over tjual_m alone.
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("(%1nilaijual+%1ppng+%1nilaiongkir+%1nilaidonasi-%1diskon)").arg(a);
}

QString owedExpression(const QString &alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    // With alias "m" this gives
    // ((m.nilaijual+m.ppng+m.nilaiongkir+m.nilaidonasi-m.diskon)+m.denda-m.nilaibayar).
    return QStringLiteral("(%1+%2denda-%2nilaibayar)").arg(chargedExpression(alias), a);
}

std::optional<SaleMember> loadSaleMember(Database &db, const QString &id)
{
    const Binds key{{QStringLiteral(":id"), id}};
    QSqlQuery q =
        db.exec(QStringLiteral("select namamember,alamat,kota,telp,hadiah,kategori,kodepos,"
                               "kelpoin,email,poin from tmember where idmember=:id"),
                key);
    if (!q.next())
        return std::nullopt;
    SaleMember m;
    m.id = id;
    m.name = q.value(0).toString();
    m.address = q.value(1).toString();
    m.city = q.value(2).toString();
    m.phone = q.value(3).toString();
    m.gift = q.value(4).toInt() == 1;
    m.priceGroup = q.value(5).toString();
    m.note = q.value(6).toString();
    m.pointMultiple = Money::fromVariant(q.value(7));
    m.deposit = Money::fromVariant(q.value(8));
    m.points = Money::fromVariant(q.value(9));
    // Only credit ("Tempo") sales count. Coalesce makes a null sts count as open, so only edited
    // and cancelled sales are left out.
    m.receivable = Money::fromVariant(
        db.scalar(QStringLiteral("select sum(") + owedExpression()
                      + QStringLiteral(") from tjual_m where idmember=:id and tipebayar='Tempo' "
                                       "and not coalesce(sts,'') in ('Diedit','Dibatalkan')"),
                  key));
    return m;
}
