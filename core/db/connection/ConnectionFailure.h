#pragma once

#include "Dialect.h"

#include <QString>

class QSqlError;

// Why a connection could not be opened, as the shop reads it: the likely cause in Indonesian
// first (under "mysql" chosen by the client library's error number: the server not
// reached, the login refused, the database unknown), the library's own text after it.
QString connectionFailureText(Protocol protocol, const QString &database, const QSqlError &error);

// Why a connection that had been open could not be opened again: a server not reached at all
// went away, as under a lost connection (the address and the port were right before); a
// server that answered and refused says its own cause.
QString reopenFailureText(Protocol protocol, const QString &database, const QSqlError &error);

// Why a statement failed when the server went away under an open connection (stopped or
// restarted, the network cut, the session killed), the library's text after it. At the commit
// the server may have kept the work: the text says so.
QString lostConnectionText(const QSqlError &error, bool atCommit = false);

// Whether a MySQL connection failed because the server or the database is not there (no server
// at the address or socket, an unknown host, an unknown database), by the error number as
// DbError::code() carries it; false for a server that answered and refused (a login refused,
// too many connections) or an error of another kind.
bool serverOrDatabaseMissing(const QString &errorCode);
