#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class Database;
struct PcSettings;
class MainState;

// What a restore needs of the running program.
struct RestoreContext {
    // The program's own session on the database; it does not count as another user.
    Database *connection = nullptr;
    // A level-1 user is logged in: may let the restore go on while other sessions run.
    bool levelOne = false;
    // Stops the branch link before the database is replaced, and starts it again when the
    // restore does not go ahead after all.
    std::function<void()> stopLink;
    std::function<void()> resumeLink;
    // A line for the program's log.
    std::function<void(const QString &)> log;
    // Onto a server without the database: the central database's highest numbers of this
    // branch (RestoreSteps::centralNumbers); unset when the station has no central link.
    std::function<std::optional<QHash<QString, qint64>>()> centralNumbers;
};

// What the backup and restore buttons and the closing main window do, with their dialogs.
// Each works on the database the settings name and reports through dialogs(). The dump and
// load tools and the SQLite copy run beside the window, which paints and shows that it works
// ("Batal" stops them, and a stopped backup says so); a second backup or restore asked for
// meanwhile is refused.

// "Backup": under "mysql", dumps the database into a file the user names (".sql" added when
// he gives no suffix; replacing a file is asked about the name with it) and says so only once
// the dump is complete; other protocols do nothing. Refused, with a message, to a user who
// may not back up (mayBackUpDatabase).
void backupToChosenFile(const MainState &state);

// "Back Up" before a purge: "Backup" under "mysql"; under "sqlite-3" the copy of the
// database the exit backup makes, into a file the user names, and says where it went.
// Refused as "Backup" is.
void backupBeforePurge(MainState &state);

// "Restore": under "mysql", after a confirmation, replaces the database with a dump file
// the user picks; a refused or failed restore leaves it as it was and says why. Without a
// level-1 login it is refused unless the database holds no tables or its server or the
// database is not there; a server that answers but refuses the check refuses it too. A
// database that holds tables is refused without the backup folder it is kept in first. These
// are refused before a file is picked and checked again after the confirmation; the
// restore's end says when it dropped what a restore cut short left. Its checks and work run
// beside the window. Other protocols do nothing. True once the database was
// replaced: everything the program read from it is stale, and it must restart.
bool restoreFromChosenFile(const PcSettings &settings, const RestoreContext &context = {});

// On closing the program: with the database connected and the backup folder present,
// dumps (or, under "sqlite-3", copies) the database into that folder with a time stamp,
// whoever is logged in; the closing waits for it, saying so. A failure is shown as a
// warning; nothing is shown on success.
void backupOnExit(MainState &state);

// Whether a backup or a restore runs on this station now (its tool beside the window).
bool databaseToolBusy();
