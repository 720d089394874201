#pragma once

#include "Database.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The name the backup's save dialog proposes: "Database_", the database name, "_" and
// the day, month and year without leading zeros ("Database_toko_762031").
QString proposedBackupName(const QString &databaseName, const QDate &today);

// Where the backup on exit goes: the database name, "_" and the moment as "ddMMyy_hhmmss",
// in the backup folder; a ".sql" dump under "mysql", under "sqlite-3" a copy that keeps the
// database file's own suffix.
QString exitBackupPath(const QString &backupFolder, const QString &databaseName, Protocol protocol,
                       const QDateTime &now);

// How the dump tool reads a database consistently: in one transaction's snapshot, which only
// InnoDB tables take and which holds no other station's save; or with every table locked
// for reading for the whole dump, as any engine allows.
enum class DumpReads { Snapshot, TableLocks };

// How the MySQL database `database` on `db`'s server is read: its tables all InnoDB (or
// none), in a snapshot; with a table of another engine (a dump's MyISAM or Aria table, which
// a restore keeps), with table locks.
DumpReads dumpReadsOf(Database &db, const QString &database);

// The dump tool's arguments after the connection options: the database `database` (its name
// checked), its stored routines included, read as `reads` says, written into `resultFile`.
QStringList dumpArguments(const QString &database, const QString &resultFile, DumpReads reads);

// Dumps the MySQL database `settings.database`, its stored routines included, into `file`,
// readable by its owner only (it holds the users' password hashes). The dump reads one
// consistent state: a snapshot, which locks no table, so the other stations' saves do not
// wait for it, where every table takes one; table locks otherwise, or where the tables'
// engines cannot be read. The file appears, or is replaced, only once the dump is complete.
// `goOn` as for runClientTool. Throws DbError with the tool's error text, the reason said in
// Indonesian where the system gave one, as the server's where it was the server's. Returns the
// warning to show when the disk cannot keep the file its owner's alone (PendingFile::commit),
// else nothing.
[[nodiscard]] QString dumpDatabase(const ConnectionSettings &settings, const QString &file,
                                   const std::function<bool()> &goOn = {});

// Runs a client tool's work, which asks `goOn` while it waits: somewhere that keeps the
// window painting, or, unset, right here.
using ToolWork = std::function<void(const std::function<bool()> &goOn)>;
using ToolRunner = std::function<void(const ToolWork &work)>;

// What a restore asks of the running program on its way.
struct RestoreSteps {
    // The database as it is is dumped into this folder before it is replaced.
    QString backupFolder;
    // Sessions of this program on the database, not counted as other users.
    QList<qint64> ownSessions;
    // Just before the other sessions are looked for: this program stops writing to it and
    // closes its other connections to it; returns their sessions, which the server may list a
    // moment longer.
    std::function<QList<qint64>()> quiesce;
    // Other sessions still on the database, one line each; true lets the restore go on.
    std::function<bool(const QStringList &)> allowOtherSessions;
    // Asked only when the replaced database is missing or holds no document (one just
    // made): the highest numbers the central database holds for this branch ("table.column"
    // of NumberFloors), nothing when it cannot be reached.
    std::function<std::optional<QHash<QString, qint64>>()> centralNumbers;
    // Where each part of the restore runs: the file's load and the schema's fitting, the look
    // for other sessions, the dump of the replaced database and the tables' switch; each part
    // opens connections of its own, and the questions above come between them.
    ToolRunner runTool;
};

struct RestoreOutcome {
    QString liveBackup;       // the dump of the replaced database; empty when it had none
    qint64 heldQueueRows = 0; // unsent request queue rows of the file, kept and held
    // What the restore left on the server and could not remove (its login, a staging
    // database), and a dump of the replaced database its disk cannot keep its owner's alone,
    // one text each, to be said after the restore's own outcome.
    QStringList leftovers;
    // The databases a restore cut short had left, dropped before this one loaded its file, said
    // in a line; empty when there were none.
    QString clearedLeftovers;
    // The numbers the replaced database gave or keeps as floors (or, where it holds no
    // document, the central database's) were read, and the restored one goes on above them;
    // false when none could be read (documents made after the backup and lost with it may
    // share numbers with new ones).
    bool numbersCarried = false;
};

// Replaces the MySQL database `settings.database` (created when missing) with the contents
// of a dump file. The file must end with the dump's completion line. It is loaded by the
// client in its sandbox into a staging database, through a login made for the restore that
// reaches nothing else; where the program's login may not make one, only the statements a
// table dump consists of are let through. The staging database must then hold the
// program's schema and a level-1 user; its request queue is emptied. Only then are the
// other sessions checked, the database dumped into the backup folder and the tables
// switched over in one atomic step. Before anything is loaded, a database that holds tables
// is refused without a backup folder (backupFolderProblem), and the databases a restore cut
// short left are dropped, waiting a few seconds at most for a session still in one. On
// failure the database is exactly as it was. Throws DbError with a message for the user,
// which ends with the leftovers it dropped and what it left on the server and could not
// remove.
RestoreOutcome restoreDatabase(const ConnectionSettings &settings, const QString &dumpFile,
                               const RestoreSteps &steps = {});

// Why a restore cannot keep the database it replaces, when that holds tables: the backup
// folder is not set or not there; empty when it is there.
QString backupFolderProblem(const QString &folder);

// Whether a restore without a level-1 login may replace the MySQL database
// `settings.database`: only one that holds no tables (a shop loading its first backup), or
// whose server or database is not there (the restore then fails on its own).
struct TablesCheck {
    bool holdsTables = false; // reached, and it holds tables
    // Why it could not be checked: the server answered but refused (a login refused, too many
    // connections); empty when it was checked or the server or the database is not there.
    QString unchecked;
};
// Waits for the server a few seconds at most.
TablesCheck checkTablesHeld(const ConnectionSettings &settings);

// Copies the open SQLite database into `file`, readable by its owner only: a consistent
// snapshot, taken by SQLite itself while the connection stays open, that appears only once
// it is complete. Throws DbError naming the file and the reason; `goOn`, asked once the copy
// is made, false drops it and throws as stopped. Returns a warning as dumpDatabase does.
[[nodiscard]] QString copySqliteDatabase(Database &db, const QString &file,
                                         const std::function<bool()> &goOn = {});
