#pragma once

#include <exception>
#include <functional>

class Database;
class QObject;

// A background timer may use the shared connection only when nobody else is using it:
// no transaction open (it would join or commit someone else's work) and no modal
// dialog up (Qt timers keep firing inside dialogs). A lost connection is opened again here
// only once its server answered a read made beside the window, so no timer holds the window
// while the server is away; nor does a timer start a statement while the last read beside the
// window waits on the server or met it gone (serverAnswering).
bool backgroundSqlAllowed(Database &db);

// The request queue's sender may use the connection whenever no transaction is open: its
// statements touch only the queue, so an open dialog does not stop it. Neither may while this
// station's long work holds the SQLite file's writer (SqliteWriterHeld): a write would wait
// out the busy time-out on the window's thread.
bool queueSqlAllowed(Database &db);

// A timer's read of db's database beside the window (runBeside), so the window's thread never
// waits on the server for it; one at a time: false, and nothing read, while the last is out.
// shown gets what the read threw, or nothing, on the window's thread, unless context has gone
// (db is context's). The reads are the server's signs of life for the guards above: one that
// met the server gone marks db lost (unless a transaction is open on it), one that answered
// lets a lost db open again.
bool readForTimer(Database &db, QObject *context, std::function<void(Database &own)> read,
                  std::function<void(std::exception_ptr failure)> shown);

// Whether db's server answers, as far as the reads beside the window tell: false while a read
// has waited on it for a few seconds, and after a read met it gone, until one answers or db
// opens again.
bool serverAnswering(const Database &db);
