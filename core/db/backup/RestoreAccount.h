#pragma once

#include "Database.h"

#include <functional>
#include <memory>

// A MariaDB login made for one restore: it reaches only the staging database, with the
// privileges loading a table dump needs (no TRIGGER, EVENT, CREATE ROUTINE, CREATE VIEW,
// FILE or any other database), and is dropped again when the object goes. Its name follows
// from the staging database, so the login a restore cut short left behind is dropped by the
// next one with no right to read the server's grant tables.
class RestoreAccount {
public:
    // Null when the server refuses to make it: the program's own login lacks CREATE USER
    // or GRANT OPTION. `leftover` is given the text of a login left on the server that could
    // not be dropped, from the destructor too: it notes the text for later, and shows nothing.
    static std::unique_ptr<RestoreAccount>
    create(Database &server, const QString &database,
           std::function<void(const QString &)> leftover = {});
    // The login's name for a staging database.
    static QString loginName(const QString &database);

    ~RestoreAccount();
    RestoreAccount(const RestoreAccount &) = delete;
    RestoreAccount &operator=(const RestoreAccount &) = delete;

    // The connection settings with this login in place of the program's own.
    ConnectionSettings login(const ConnectionSettings &settings) const;

private:
    RestoreAccount(Database &server, QString user, QString host, QString password,
                   std::function<void(const QString &)> leftover);
    QString account() const;
    void noteLeftover(const QString &reason) const;

    Database &m_server;
    QString m_user;
    QString m_host;
    QString m_password;
    std::function<void(const QString &)> m_leftover;
};
