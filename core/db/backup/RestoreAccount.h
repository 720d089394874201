#pragma once

#include "Database.h"

#include <memory>

// A MariaDB login made for one restore: it reaches only the staging database, with the
// privileges loading a table dump needs (no TRIGGER, EVENT, CREATE ROUTINE, CREATE VIEW,
// FILE or any other database), and is dropped again when the object goes.
class RestoreAccount {
public:
    // Null when the server refuses to make it: the program's own login lacks CREATE USER
    // or GRANT OPTION.
    static std::unique_ptr<RestoreAccount> create(Database &server, const QString &database);
    ~RestoreAccount();
    RestoreAccount(const RestoreAccount &) = delete;
    RestoreAccount &operator=(const RestoreAccount &) = delete;

    // The connection settings with this login in place of the program's own.
    ConnectionSettings login(const ConnectionSettings &settings) const;

private:
    RestoreAccount(Database &server, QString user, QString host, QString password);
    QString account() const;

    Database &m_server;
    QString m_user;
    QString m_host;
    QString m_password;
};
