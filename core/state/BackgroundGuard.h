#pragma once

class Database;

// A background timer may use the shared connection only when nobody else is using it:
// no transaction open (it would join or commit someone else's work) and no modal
// dialog up (Qt timers keep firing inside dialogs). A lost connection is opened again here
// only once its server answered a try made beside the window, so no timer holds the window
// while the server is away.
bool backgroundSqlAllowed(Database &db);

// The request queue's sender may use the connection whenever no transaction is open: its
// statements touch only the queue, so an open dialog does not stop it. Neither may while this
// station's long work holds the SQLite file's writer (SqliteWriterHeld): a write would wait
// out the busy time-out on the window's thread.
bool queueSqlAllowed(Database &db);
