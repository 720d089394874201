#include "UserAccounts.h"

#include "Database.h"
#include "PasswordHash.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "Schema.h"
#include "Transaction.h"

namespace {

bool idTakenByAnother(Database &db, const QString &id, const QString &exceptId)
{
    return db.scalar(QStringLiteral("select count(*) from tuser where userid=:n and userid<>:o"),
                     {{QStringLiteral(":n"), id}, {QStringLiteral(":o"), exceptId}})
               .toInt()
           > 0;
}

// The level of the user, or nothing when there is no such user.
std::optional<QString> levelOf(Database &db, const QString &userId)
{
    const QVariant level =
        db.scalar(QStringLiteral("select userlevel from tuser where ")
                      + db.dialect().sameText(QStringLiteral("userid"), QStringLiteral(":id")),
                  {{QStringLiteral(":id"), userId}});
    if (!level.isValid())
        return std::nullopt;
    return level.toString();
}

// Whether the user is the only one left with every right.
bool lastFullAccess(Database &db, const QString &userId, const QString &level)
{
    if (level != u"1")
        return false;
    return db.scalar(QStringLiteral("select count(*) from tuser where userlevel='1' and not ")
                         + db.dialect().sameText(QStringLiteral("userid"), QStringLiteral(":id")),
                     {{QStringLiteral(":id"), userId}})
               .toInt()
           == 0;
}

} // namespace

const QStringList &userLevels()
{
    static const QStringList levels{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs};
    return levels;
}

const QStringList &userDocumentTables()
{
    // Every table that records a user in its userid, read from the schema so that a table
    // added later follows too; the users themselves and the report filter row aside.
    static const QStringList tables = [] {
        QStringList names;
        for (const Table &t : schemaTables()) {
            const QLatin1StringView name(t.name);
            if (t.scope != Scope::CentralOnly && t.column(u"userid")
                && name != QLatin1StringView("tuser") && name != QLatin1StringView("tlap"))
                names << QString(name);
        }
        return names;
    }();
    return tables;
}

const QStringList &userCentralTables()
{
    // The central copies of these write the branch-prefixed id; the others stay local.
    static const QStringList tables = [] {
        QStringList names;
        for (const QString &name : userDocumentTables()) {
            const Table *t = findTable(name);
            if (t->scope == Scope::Everywhere && t->column(u"userid")->branchPrefixed)
                names << name;
        }
        return names;
    }();
    return tables;
}

UserSave checkUserInput(const UserInput &input)
{
    if (input.id.isEmpty() || input.name.isEmpty() || input.password.isEmpty()
        || input.level.isEmpty())
        return UserSave::Incomplete;
    if (!userLevels().contains(input.level))
        return UserSave::UnknownLevel;
    return UserSave::Saved;
}

UserSave addUser(Database &db, const UserInput &input, const QString &branchCode,
                 const CentralCopy &queueCentral)
{
    if (const UserSave problem = checkUserInput(input); problem != UserSave::Saved)
        return problem;
    const QString hash = hashPassword(input.password);
    Transaction t(db);
    if (levelOf(db, input.id))
        return UserSave::IdTaken;
    db.execute(QStringLiteral("insert into tuser (userid,username,password,userlevel) "
                              "values (:id,:name,:password,:level)"),
               {{QStringLiteral(":id"), input.id},
                {QStringLiteral(":name"), input.name},
                {QStringLiteral(":password"), hash},
                {QStringLiteral(":level"), input.level}});
    queueCentral(QStringLiteral("insert into tuser (userid,username,password,kodecabang,userlevel) "
                                "values (")
                 + quoted(centralKey(branchCode, input.id)) + u',' + quoted(input.name) + u','
                 + quoted(hash) + u',' + quoted(branchCode) + u',' + quoted(input.level) + u')');
    t.commit();
    return UserSave::Saved;
}

UserSave updateUser(Database &db, const QString &oldId, const UserInput &input,
                    const QString &branchCode, const CentralCopy &queueCentral)
{
    if (const UserSave problem = checkUserInput(input); problem != UserSave::Saved)
        return problem;
    const QString hash = hashPassword(input.password);
    // As a save, the counter row first: the user's documents are rows a till's save locks too.
    return runSave(db, [&] {
        const std::optional<QString> oldLevel = levelOf(db, oldId);
        if (!oldLevel)
            return UserSave::Missing;
        if (idTakenByAnother(db, input.id, oldId))
            return UserSave::IdTaken;
        if (input.level != u"1" && lastFullAccess(db, oldId, *oldLevel))
            return UserSave::LastFullAccess;

        db.execute(QStringLiteral("update tuser set username=:name,userid=:id,password=:password,"
                                  "userlevel=:level where userid=:old"),
                   {{QStringLiteral(":name"), input.name},
                    {QStringLiteral(":id"), input.id},
                    {QStringLiteral(":password"), hash},
                    {QStringLiteral(":level"), input.level},
                    {QStringLiteral(":old"), oldId}});
        queueCentral(QStringLiteral("update tuser set username = ") + quoted(input.name)
                     + QStringLiteral(",userid=") + quoted(centralKey(branchCode, input.id))
                     + QStringLiteral(",password=") + quoted(hash) + QStringLiteral(",userlevel=")
                     + quoted(input.level) + QStringLiteral(" where userid =")
                     + quoted(centralKey(branchCode, oldId)));
        for (const QString &table : userDocumentTables()) {
            db.execute(QStringLiteral("update ") + table
                           + QStringLiteral(" set userid=:new where userid=:old"),
                       {{QStringLiteral(":new"), input.id}, {QStringLiteral(":old"), oldId}});
        }
        for (const QString &statement : centralRenameStatements(oldId, input.id, branchCode))
            queueCentral(statement);
        return UserSave::Saved;
    });
}

QStringList centralRenameStatements(const QString &oldId, const QString &newId,
                                    const QString &branchCode)
{
    QStringList statements;
    for (const QString &table : userCentralTables()) {
        statements << QStringLiteral("update ") + table + QStringLiteral(" set userid=")
                          + quoted(centralKey(branchCode, newId))
                          + QStringLiteral(" where userid =")
                          + quoted(centralKey(branchCode, oldId));
    }
    return statements;
}

UserDelete checkUserDelete(Database &db, const QString &userId, const QString &loggedInUserId)
{
    if (userId.trimmed() == u"admin")
        return UserDelete::Admin;
    if (userId == loggedInUserId)
        return UserDelete::LoggedIn;
    const std::optional<QString> level = levelOf(db, userId);
    if (level && lastFullAccess(db, userId, *level))
        return UserDelete::LastFullAccess;
    return UserDelete::Allowed;
}

UserDelete deleteUser(Database &db, const QString &userId, const QString &loggedInUserId,
                      const QString &branchCode, const CentralCopy &queueCentral)
{
    Transaction t(db);
    if (const UserDelete refusal = checkUserDelete(db, userId, loggedInUserId);
        refusal != UserDelete::Allowed)
        return refusal;
    db.execute(QStringLiteral("delete from tuser where userid=:id"),
               {{QStringLiteral(":id"), userId}});
    queueCentral(QStringLiteral("delete from tuser where userid=")
                 + quoted(centralKey(branchCode, userId)));
    t.commit();
    return UserDelete::Allowed;
}
