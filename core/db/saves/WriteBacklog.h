#pragma once

class Database;

// Long work that writes much (a summary rebuild, a purge) calls this between its steps: it
// waits, a second at most, while the MariaDB server is flushing in haste, its log holding more
// changes not yet written to the tables than 7/8 of what it keeps for them. Left to go on,
// the work fills the log, and the server then makes every write wait for its flushing, a
// till's sale among them. No wait under SQLite, or where the server does not tell (MySQL).
void waitForWriteBacklog(Database &db);
