#pragma once

#include <QString>

// Salted, slow password hashes (Argon2id, libsodium's interactive limits). The stored
// text names its own algorithm and parameters, so stronger limits later still verify
// old hashes.
QString hashPassword(const QString &password);
// Whether the password matches a hash made by hashPassword; false for anything else.
bool verifyPassword(const QString &hash, const QString &password);
