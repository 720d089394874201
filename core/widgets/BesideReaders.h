#pragma once

#include <QList>

#include <exception>
#include <functional>

class Database;

// Runs work on a reader beside the window: a thread with its own connection to db's database,
// kept from one work to the next, as a fresh thread and connection pay again for their first
// statements (the schema, the planner's statistics, the database's pages mapped anew, the
// thread's memory). A reader still busy (a stopped read running to its end) is left to close
// after it, and the work goes to a new one: no work waits behind another. Work that throws
// drops its connection. ended gets what the work threw, or nothing, on the reader's thread
// once the work and what it owned are gone. The window's thread only; readers still busy when
// the application goes are waited for.
void runBeside(const Database &db, std::function<void(Database &own)> work,
               std::function<void(std::exception_ptr failure)> ended);
// After its caller stopped the last work: its reader, while still busy with it, is left to
// close once it ends.
void leaveStoppedWork();
// Closes every reader, waiting for a work under way; the next work opens a new one. Returns
// the server's ids of the sessions their connections had, which the server may list a moment
// after they closed.
QList<qint64> closeBesideReaders();
