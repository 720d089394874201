#pragma once

class Database;

// Long work that writes much (a summary rebuild, a purge) calls this between its steps: it
// waits, a second at most, while the MariaDB server's log is nearly full of changes not yet
// written to the tables (past 15/16 of what it keeps for them). Once it is full, the server makes
// every write wait for its flushing, a till's sale among them. No wait under SQLite, or where the
// server does not tell (MySQL).
void waitForWriteBacklog(Database &db);
