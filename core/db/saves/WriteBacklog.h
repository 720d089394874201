#pragma once

class Database;

// Long work that writes much (a summary rebuild, a purge) calls this between its steps: it
// waits, a second at most, while the MariaDB server's log is filled past `sixteenths` (of 16)
// with changes not yet written to the tables. Once it is full, the server makes every write wait
// for its flushing, a till's sale among them; well before that its flushing in haste already
// slows them. No wait under SQLite, or where the server does not tell (MySQL).
void waitForWriteBacklog(Database &db, int sixteenths = 15);

// How full the MariaDB server's log is of changes not yet written to the tables, 0 to 1;
// below 0 where the server does not tell (SQLite, MySQL).
double writeBacklogShare(Database &db);
