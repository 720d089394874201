#include "RestoreAccount.h"

#include "DbError.h"
#include "Quoted.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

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

// MariaDB's and MySQL's "Operation CREATE USER failed": the login exists already.
const QString LoginExists = QStringLiteral("1396");

} // namespace

QString RestoreAccount::loginName(const QString &database)
{
    const QByteArray digest =
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vrestore_") + QString::fromLatin1(digest.left(16));
}

RestoreAccount::RestoreAccount(Database &server, QString user, QString host, QString password,
                               std::function<void(const QString &)> leftover)
    : m_server(server), m_user(std::move(user)), m_host(std::move(host)),
      m_password(std::move(password)), m_leftover(std::move(leftover))
{
}

std::unique_ptr<RestoreAccount>
RestoreAccount::create(Database &server, const QString &database,
                       std::function<void(const QString &)> leftover)
{
    // The client tool connects from where the program does, so the account matches the
    // same host as the program's own.
    const QString host =
        server.scalar(QStringLiteral("select substring_index(current_user(),'@',-1)")).toString();
    std::unique_ptr<RestoreAccount> made(
        new RestoreAccount(server, loginName(database), host, randomHex(24), std::move(leftover)));
    // A restore cut off (the program killed, the power gone) left its login behind, and it
    // would reach this staging database. A login that may not drop it could not have made it.
    try {
        server.execDirect(QStringLiteral("DROP USER IF EXISTS ") + made->account());
    } catch (const DbError &) {
    }
    try {
        server.execDirect(QStringLiteral("CREATE USER ") + made->account()
                          + QStringLiteral(" IDENTIFIED BY ") + quoted(made->m_password));
    } catch (const DbError &e) {
        if (e.code() == LoginExists)
            made->noteLeftover(e.message());
        made->m_user.clear(); // not ours to drop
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
    } catch (const DbError &e) {
        // It reaches only the staging database, which is dropped as well; the next restore
        // drops it by name.
        noteLeftover(e.message());
    }
}

void RestoreAccount::noteLeftover(const QString &reason) const
{
    if (m_leftover)
        m_leftover(
            QStringLiteral("Login sementara restore %1 masih ada di server database dan tidak "
                           "dapat dihapus program: %2\nLogin itu hanya menjangkau database "
                           "restore sementara; hapus dengan DROP USER %1.")
                .arg(account(), reason));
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
