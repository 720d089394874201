#pragma once

#include "Dialect.h"

#include <QString>

class QSqlError;

// Why a connection could not be opened, as the shop reads it: the likely cause in Indonesian
// first (under "mysql" chosen by the client library's error number: the server not
// reached, the login refused, the database unknown), the library's own text after it.
QString connectionFailureText(Protocol protocol, const QString &database, const QSqlError &error);
