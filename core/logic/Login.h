#pragma once

#include "CentralCopy.h"

#include <QDate>
#include <QString>

class Database;

struct LoginUser {
    QString userId; // as stored
    QString userName;
    QString userLevel;
};

enum class LoginOutcome { NoPassword, UnknownUser, WrongPassword, Accepted };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::UnknownUser;
    LoginUser user;
    // Set when an old-form password was accepted but could not be replaced by its hash.
    QString upgradeProblem;
};

// Checks a typed user id (as typed) and password against tuser. A password still in
// an old stored form (encrypted under "mysql", plain under "sqlite-3") is accepted and
// replaced by its hash, locally and in the central copy.
LoginResult checkLogin(Database &db, const QString &typedUserId, const QString &password,
                       const QString &branchCode, const CentralCopy &queueCentral);

// Whether the user has an opening-cash row for the day.
bool hasOpeningCash(Database &db, const QString &userId, const QDate &day);

enum class PasswordInput { Incomplete, NotRepeated, Complete };
// The checks of the password-change form before it touches the database.
PasswordInput checkPasswordInput(const QString &oldPassword, const QString &newPassword,
                                 const QString &repeated);

enum class PasswordChange { UnknownUser, WrongOldPassword, Changed };
// Replaces the user's password by the hash of the new one when the old one matches in
// full; the central copy carries the same hash. One transaction.
PasswordChange changePassword(Database &db, const QString &userId, const QString &oldPassword,
                              const QString &newPassword, const QString &branchCode,
                              const CentralCopy &queueCentral);
