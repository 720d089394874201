#pragma once

#include <QString>

class Database;

// The database's own id, made when it is created or restored and kept in `topsi`
// ("sumber"). Every request to the central endpoint carries it, so that a transaction id
// used again after a restore is not taken for one the endpoint has already run.

// A new id: 32 hexadecimal digits.
QString newSourceId();
// The stored id, or '' when the database has none yet.
QString readSourceId(Database &db);
// Replaces the stored id with a new one (a restored database) and returns it; joins the
// caller's transaction.
QString renewSourceId(Database &db);
// The stored id, made and stored first when the database has none.
QString ensureSourceId(Database &db);
