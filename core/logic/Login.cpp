/*
 * Checks logins and changes passwords against the tuser table, moving old stored passwords to
 * hashes. findUser reads the row by the exact user id. passwordMatches either checks an argon2
 * hash through verifyPassword or compares against the older stored form. storeHash writes a new
 * hash, confirms it was kept whole, and queues the same update for the central copy, all in one
 * transaction. checkLogin upgrades an old-form password after a successful login and reports
 * trouble without refusing the login, while changePassword always stores a hash.
 */
#include "Login.h"

#include "Database.h"
#include "DbError.h"
#include "PasswordHash.h"
#include "Quoted.h"
#include "Transaction.h"
#include "UserAccounts.h"

#include <QSqlQuery>

#include <optional>

namespace {

// The login values plus the stored password text, which stays out of LoginUser.
struct StoredUser {
    LoginUser user;
    QString password;
};

std::optional<StoredUser> findUser(Database &db, const QString &userId)
{
    // Exactly as typed: "ADMIN" or "admin " is not the user "admin".
    QSqlQuery q =
        db.exec(QStringLiteral("select userid,username,password,userlevel from tuser where ")
                    + db.dialect().sameText(QStringLiteral("userid"), QStringLiteral(":id")),
                {{QStringLiteral(":id"), userId}});
    if (!q.next())
        return std::nullopt;
    // The password is column 2, so LoginUser gets userid, username and userlevel in that order.
    return StoredUser{{q.value(0).toString(), q.value(1).toString(), q.value(3).toString()},
                      q.value(2).toString()};
}

bool isHash(const QString &stored)
{
    // Any stored value starting with $argon2 is taken as a hash; everything else counts as an old
    // form.
    return stored.startsWith(u"$argon2");
}

// Old databases kept the password encrypted under the row's own user id ("mysql") or
// plain ("sqlite-3").
QString oldFormPassword(Database &db, const StoredUser &stored)
{
    if (!db.dialect().isMySql())
        return stored.password;
    // AES_DECRYPT runs on the server with the row's userid as the key; a decryption that fails
    // gives NULL, which reads as empty text.
    return db
        .scalar(QStringLiteral("select AES_DECRYPT(password,userid) from tuser where userid=:id"),
                {{QStringLiteral(":id"), stored.user.userId}})
        .toString();
}

// Blanks and control characters around an old stored password never counted.
QString withoutOuterBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Code points below 33 are the space and control characters. For example, " abc\t" gives
    // "abc", and an all-blank text gives an empty one.
    while (from < to && text.at(from).unicode() < 33)
        ++from;
    while (to > from && text.at(to - 1).unicode() < 33)
        --to;
    return text.mid(from, to - from);
}

bool passwordMatches(Database &db, const StoredUser &stored, const QString &typed)
{
    if (isHash(stored.password))
        return verifyPassword(stored.password, typed);
    // Only the stored side is trimmed; the typed password must match exactly.
    return withoutOuterBlanks(oldFormPassword(db, stored)) == typed;
}

void storeHash(Database &db, const QString &userId, const QString &password,
               const QString &branchCode, const CentralCopy &queueCentral)
{
    const QString hash = hashPassword(password);
    const Binds binds{{QStringLiteral(":p"), hash}, {QStringLiteral(":id"), userId}};
    Transaction t(db);
    db.execute(QStringLiteral("update tuser set password=:p where userid=:id"), binds);
    // An old table may hold fewer characters than a hash; a cut-off hash would lock
    // the user out, so it is never kept.
    const QVariant kept =
        db.scalar(QStringLiteral("select password from tuser where userid=:id"), {binds.at(1)});
    // The throw comes before the commit, so the update is not committed and nothing is queued.
    if (kept.toString() != hash)
        throw DbError(QStringLiteral("Kolom password pada tabel tuser terlalu pendek."));
    // The central row is keyed by centralKey of the branch and user id, not by the bare id, with
    // the hash quoted into the statement text.
    queueCentral(QStringLiteral("update tuser set password=") + quoted(hash)
                 + QStringLiteral(" where userid =") + quoted(centralKey(branchCode, userId)));
    t.commit();
}

} // namespace

LoginResult checkLogin(Database &db, const QString &typedUserId, const QString &password,
                       const QString &branchCode, const CentralCopy &queueCentral)
{
    LoginResult result;
    // An empty password is refused before any lookup.
    if (password.isEmpty()) {
        result.outcome = LoginOutcome::NoPassword;
        return result;
    }
    const std::optional<StoredUser> stored = findUser(db, typedUserId);
    // An unknown user keeps the outcome LoginResult starts with.
    if (!stored)
        return result;
    if (!passwordMatches(db, *stored, password)) {
        result.outcome = LoginOutcome::WrongPassword;
        return result;
    }
    result.outcome = LoginOutcome::Accepted;
    result.user = stored->user;
    // An old-form password is replaced by a hash of the typed one once it has matched; a DbError
    // there only fills upgradeProblem, and the login still stands.
    if (!isHash(stored->password)) {
        try {
            storeHash(db, stored->user.userId, password, branchCode, queueCentral);
        } catch (const DbError &e) {
            result.upgradeProblem = e.message();
        }
    }
    return result;
}

bool hasOpeningCash(Database &db, const QString &userId, const QDate &day)
{
    const Dialect &d = db.dialect();
    // The range runs from the start of the day to before the start of the next, so any time on
    // that day counts; one row is enough.
    return db
        .exec(QStringLiteral("select id from tsawal where userid=:u and tgl >= :a and tgl < :b"),
              {{QStringLiteral(":u"), userId},
               {QStringLiteral(":a"), d.date(day)},
               {QStringLiteral(":b"), d.date(day.addDays(1))}})
        .next();
}

PasswordInput checkPasswordInput(const QString &oldPassword, const QString &newPassword,
                                 const QString &repeated)
{
    // Empty fields are checked before the repeat, so three empty fields give Incomplete, not
    // NotRepeated.
    if (oldPassword.isEmpty() || newPassword.isEmpty() || repeated.isEmpty())
        return PasswordInput::Incomplete;
    if (newPassword != repeated)
        return PasswordInput::NotRepeated;
    return PasswordInput::Complete;
}

PasswordChange changePassword(Database &db, const QString &userId, const QString &oldPassword,
                              const QString &newPassword, const QString &branchCode,
                              const CentralCopy &queueCentral)
{
    const std::optional<StoredUser> stored = findUser(db, userId);
    if (!stored)
        return PasswordChange::UnknownUser;
    // The old password is checked the same way a login is; a DbError from storeHash goes on to the
    // caller.
    if (!passwordMatches(db, *stored, oldPassword))
        return PasswordChange::WrongOldPassword;
    storeHash(db, stored->user.userId, newPassword, branchCode, queueCentral);
    return PasswordChange::Changed;
}
