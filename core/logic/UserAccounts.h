#pragma once

#include "CentralCopy.h"

#include <QString>
#include <QStringList>

class Database;

// The user levels; "1" holds every right, "2" to "5" what the rights table gives them.
const QStringList &userLevels();

// The tables whose userid records who wrote a row; a new user id follows there.
const QStringList &userDocumentTables();
// Those of them whose rows the central database holds under the branch-prefixed id.
const QStringList &userCentralTables();

struct UserInput {
    QString id;
    QString name;
    QString password;
    QString level;
};

enum class UserSave {
    Incomplete,     // an empty id, name, password or level
    UnknownLevel,   // a level outside userLevels()
    IdTaken,        // another user has the id
    Missing,        // the user being edited is gone
    LastFullAccess, // the edit would leave no level "1" user
    Saved,
};

// Why input cannot be saved before anything is asked, or Saved when it can.
UserSave checkUserInput(const UserInput &input);

// Adds a user with the hash of his password, and its central copy, in one transaction.
UserSave addUser(Database &db, const UserInput &input, const QString &branchCode,
                 const CentralCopy &queueCentral);

// Rewrites the user loaded as oldId, with a new password hash; a changed id follows into
// every document table. The local rows and all their central copies commit together.
UserSave updateUser(Database &db, const QString &oldId, const UserInput &input,
                    const QString &branchCode, const CentralCopy &queueCentral);

// The central statements that carry a user id change into the document tables.
QStringList centralRenameStatements(const QString &oldId, const QString &newId,
                                    const QString &branchCode);

enum class UserDelete {
    Admin,          // the user "admin" stays
    LoggedIn,       // the user working now stays
    LastFullAccess, // the last level "1" user stays
    Allowed,
};

// Whether the user may be deleted by the user logged in as loggedInUserId.
UserDelete checkUserDelete(Database &db, const QString &userId, const QString &loggedInUserId);

// Deletes the user and queues the central copy in one transaction, after the same checks.
UserDelete deleteUser(Database &db, const QString &userId, const QString &loggedInUserId,
                      const QString &branchCode, const CentralCopy &queueCentral);
