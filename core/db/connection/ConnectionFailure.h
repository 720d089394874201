#pragma once

#include "Dialect.h"

#include <QString>

class QSqlError;

// Why a connection could not be opened, as the shop reads it: the likely cause in Indonesian
// first (under "mysql" chosen by the client library's error number: the server not
// reached, the login refused, the database unknown), the library's own text after it.
QString connectionFailureText(Protocol protocol, const QString &database, const QSqlError &error);

// Why a statement failed when the server went away under an open connection (stopped or
// restarted, the network cut, the session killed), the library's text after it. At the commit
// the server may have kept the work: the text says so.
QString lostConnectionText(const QSqlError &error, bool atCommit = false);
