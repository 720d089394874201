#pragma once

#include <QByteArray>
#include <QString>

// The statements a table dump of mariadb-dump is made of, and nothing else: session SET
// of a few variables, DROP TABLE IF EXISTS, CREATE TABLE, LOCK/UNLOCK TABLES, ALTER TABLE
// ... DISABLE/ENABLE KEYS and INSERT ... VALUES of literals, names never qualified with a
// database, the dump's own sandbox line and comments; executable comments are read as
// code. The file is read as the client reads it, so a client command cannot hide in it.
// Returns why the text is refused (the line and what was found), or an empty text.
QString refusedDumpStatement(const QByteArray &text);
