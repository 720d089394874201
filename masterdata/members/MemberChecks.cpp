/*
 * Database checks and lookups behind member saves, member deletes and the sales-code combo. Each
 * refusal function returns a message text when the action is refused and nullopt when it may go
 * ahead. Every query binds its value as a parameter.
 */
#include "MemberChecks.h"

#include "CodeReferences.h"
#include "Database.h"
#include "MemberRecord.h"

namespace {

// True when the count query, run with :id bound to id, finds at least one row.
bool any(Database &db, const QString &sql, const QString &id)
{
    return db.scalar(sql, {{QStringLiteral(":id"), id}}).toLongLong() > 0;
}

} // namespace

std::optional<QString> salesCodeRefusal(Database &db, const QString &code)
{
    if (any(db, QStringLiteral("select count(*) from tsales where kodesales=:id"), code))
        return std::nullopt;
    return QStringLiteral("Kode Sales: ") + code + QStringLiteral(" Tidak Ditemukan!");
}

QString salesName(Database &db, const QString &code)
{
    return db
        .scalar(QStringLiteral("select namasales from tsales where kodesales=:k"),
                {{QStringLiteral(":k"), code}})
        .toString();
}

QStringList salesCodes(Database &db)
{
    QStringList codes;
    QSqlQuery q = db.exec(QStringLiteral("select kodesales from tsales order by kodesales"));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// The checks run in this order: a new member only needs its ID unused. An unchanged ID always
// passes, and the walk-in member's ID can never change. A rename is refused when another member
// already has newId, or when a referencing table already holds it. For example, renaming "A12" to
// "A13" while "A13" exists returns "ID Member A13 sudah ada!".
std::optional<QString> memberIdRefusal(Database &db, const QString &newId, const QString &editedId)
{
    const QString taken = QStringLiteral("ID Member ") + newId + QStringLiteral(" sudah ada!");
    if (editedId.isEmpty()) {
        if (any(db, QStringLiteral("select count(*) from tmember where idmember=:id"), newId))
            return taken;
        return std::nullopt;
    }
    if (newId == editedId)
        return std::nullopt;
    if (editedId == WalkInMember)
        return QStringLiteral("ID Member 1 (pelanggan umum) tidak dapat diganti!");
    if (heldByAnother(db, QStringLiteral("tmember"), QStringLiteral("idmember"), editedId, newId))
        return taken;
    // The name of the referencing table that keyTableHolding reports goes into the message.
    if (const auto holder = keyTableHolding(db, memberReferences(), editedId, newId)) {
        return QStringLiteral("ID Member tidak dapat diganti menjadi ") + newId
               + QStringLiteral(": tabel ") + *holder + QStringLiteral(" sudah memuat ID itu.");
    }
    return std::nullopt;
}

std::optional<QString> memberDeleteRefusal(Database &db, const QString &id, const QString &name)
{
    const QString member = QStringLiteral("Member : ") + name;
    const QString refused = QStringLiteral(", tidak dapat dihapus!");
    if (id == WalkInMember)
        return QStringLiteral("ID Member 1 adalah pelanggan umum, tidak dapat dihapus!");
    // email holds the deposit balance; coalesce counts NULL as 0, so only a nonzero deposit or
    // points balance refuses the delete.
    if (any(db,
            QStringLiteral("select count(*) from tmember where idmember=:id and "
                           "(not coalesce(email,0)=0 or not coalesce(poin,0)=0)"),
            id))
        return member + QStringLiteral(" masih memiliki saldo deposit atau poin") + refused;
    // A credit ("Tempo") sale that is not edited or cancelled is still owed when payment, balance
    // used and discount fall short of sale, shipping, donation and fine. For example, nilaijual
    // 100000 against nilaibayar 60000, with the rest 0, gives 60000 < 100000 and refuses.
    if (any(db,
            QStringLiteral("select count(*) from tjual_m where idmember=:id and tipebayar='Tempo' "
                           "and not coalesce(sts,'') in ('Diedit','Dibatalkan') and "
                           "(nilaibayar+nilaisaldo+diskon) < "
                           "(nilaijual+nilaiongkir+nilaidonasi+denda)"),
            id))
        return member + QStringLiteral(" masih memiliki piutang") + refused;
    if (any(db, QStringLiteral("select count(*) from tpending_m where idmember=:id"), id))
        return member + QStringLiteral(" masih memiliki penjualan pending") + refused;
    return std::nullopt;
}
