#include "RestoreAccount.h"

#include "DbError.h"
#include "Quoted.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// A database name in GRANT is a pattern: "_" and "%" must stand for themselves.
QString grantPattern(const QString &database)
{
    QString name = database;
    return name.replace(u'_', QStringLiteral("\\_")).replace(u'%', QStringLiteral("\\%"));
}

// A restore cut off (the program killed, the power gone) leaves its login behind, and it
// would reach the next staging database of the same name. Where the program may not read
// the grants, there is nothing it could drop either.
void dropLeftovers(Database &server, const QString &database)
{
    try {
        QSqlQuery q = server.exec(QStringLiteral("select User, Host from mysql.db where "
                                                 "User like 'vrestore\\_%' and Db=:db"),
                                  {{QStringLiteral(":db"), grantPattern(database)}});
        QStringList accounts;
        while (q.next())
            accounts << quoted(q.value(0).toString()) + u'@' + quoted(q.value(1).toString());
        for (const QString &account : accounts)
            server.execDirect(QStringLiteral("DROP USER IF EXISTS ") + account);
    } catch (const DbError &) {
    }
}

} // namespace

RestoreAccount::RestoreAccount(Database &server, QString user, QString host, QString password)
    : m_server(server), m_user(std::move(user)), m_host(std::move(host)),
      m_password(std::move(password))
{
}

std::unique_ptr<RestoreAccount> RestoreAccount::create(Database &server, const QString &database)
{
    dropLeftovers(server, database);
    // The client tool connects from where the program does, so the account matches the
    // same host as the program's own.
    const QString host =
        server.scalar(QStringLiteral("select substring_index(current_user(),'@',-1)")).toString();
    std::unique_ptr<RestoreAccount> made(new RestoreAccount(
        server, QStringLiteral("vrestore_") + randomHex(8), host, randomHex(24)));
    try {
        server.execDirect(QStringLiteral("CREATE USER ") + made->account()
                          + QStringLiteral(" IDENTIFIED BY ") + quoted(made->m_password));
    } catch (const DbError &) {
        made->m_user.clear(); // nothing to drop
        return nullptr;
    }
    try {
        server.execDirect(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, "
                                         "INDEX, ALTER, LOCK TABLES, CREATE TEMPORARY TABLES, "
                                         "REFERENCES ON ")
                          + u'`' + grantPattern(database) + QStringLiteral("`.* TO ")
                          + made->account());
    } catch (const DbError &) {
        return nullptr; // the account is dropped on the way out
    }
    return made;
}

RestoreAccount::~RestoreAccount()
{
    if (m_user.isEmpty())
        return;
    try {
        m_server.execDirect(QStringLiteral("DROP USER IF EXISTS ") + account());
    } catch (const DbError &) {
        // It can reach only the staging database, which is dropped as well.
    }
}

QString RestoreAccount::account() const
{
    return quoted(m_user) + u'@' + quoted(m_host);
}

ConnectionSettings RestoreAccount::login(const ConnectionSettings &settings) const
{
    ConnectionSettings own = settings;
    own.user = m_user;
    own.password = m_password;
    return own;
}
