/*
 * Runs the backup, purge-backup, restore and exit-backup commands, with their dialogs, around
 * tools run beside the window. Each command first checks the protocol and rights, then takes a
 * ToolTurn. The turn holds the file-level toolBusy flag until the command returns, so a second
 * command is refused meanwhile; databaseToolBusy reads the same flag. Dumps and SQLite copies go
 * through backedUpBeside, which turns a stopped tool into a message and false, and passes any
 * other DbError to the command to show. The restore checks the tables before and after its
 * questions, then hands RestoreSteps to restoreDatabase and reports the outcome.
 */
#include "BackupCommands.h"

#include "BackupRestore.h"
#include "BesideReaders.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "SaveCheck.h"
#include "ToolBeside.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>

namespace {

// Work on the window's thread (a restore's checks); the cursor says the program is busy.
class WaitCursor {
public:
    // Pushes an override cursor for the object's lifetime; copying is deleted so each push is
    // popped exactly once.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

const QString BackingUp = QStringLiteral("Sedang membackup database, mohon tunggu...");
const QString Restoring = QStringLiteral("Sedang me-restore database, mohon tunggu...");
const QString Checking = QStringLiteral("Sedang memeriksa database, mohon tunggu...");

// A backup or a restore under way on this station.
bool toolBusy = false;

// Refuses a second backup or restore while one runs; the first one's end frees it.
class ToolTurn {
public:
    // The turn is taken only when no tool runs. Otherwise the user is told at once, and the false
    // conversion makes the caller return.
    ToolTurn() : m_taken(!toolBusy)
    {
        if (m_taken)
            toolBusy = true;
        else
            dialogs().information(QStringLiteral("Backup atau restore database sedang berjalan. "
                                                 "Tunggu sampai selesai."));
    }
    // Only the holder clears the flag, so a refused turn leaves the running tool's flag set.
    ~ToolTurn()
    {
        if (m_taken)
            toolBusy = false;
    }
    ToolTurn(const ToolTurn &) = delete;
    ToolTurn &operator=(const ToolTurn &) = delete;
    explicit operator bool() const { return m_taken; }

private:
    bool m_taken;
};

ToolRunner besideTheWindow(const QString &caption)
{
    // The caption is copied into the runner, and each call runs the work in a new ToolBeside
    // showing it.
    return [caption](const ToolWork &work) { ToolBeside(caption).run(work); };
}

// The dump or the copy beside the window. False, once said, when "Batal" stopped it: no file
// was written. Throws DbError for a failure.
bool backedUpBeside(const ToolWork &work)
{
    ToolBeside beside(BackingUp);
    try {
        // A DbError counts as a stop only when the user stopped the tool; any other failure goes
        // on to the command.
        beside.run(work);
    } catch (const DbError &) {
        if (!beside.stopped())
            throw;
        dialogs().information(QStringLiteral("Backup dibatalkan. Tidak ada file yang ditulis."));
        return false;
    }
    return true;
}

// The SQLite copy, on a connection of its own beside the window; `warning` as
// copySqliteDatabase returns it.
bool copiedBeside(const Database &db, const QString &file, QString &warning)
{
    // The settings are copied out, so the work opens its own connection with them instead of using
    // db.
    const ConnectionSettings database = db.settings();
    return backedUpBeside([&](const std::function<bool()> &goOn) {
        Database own(ownConnectionName(QStringLiteral("backup-copy")));
        own.open(database);
        // goOn is passed on so the copy can notice "Batal" while it runs.
        warning = copySqliteDatabase(own, file, goOn);
    });
}

// A backup holds the whole shop: only a user who may take one gets it.
bool mayBackUpOrSaid(const MainState &state)
{
    if (mayBackUpDatabase(state.Session()))
        return true;
    dialogs().warning(missingRightText(QStringLiteral("Level 1"))
                      + QStringLiteral(" Backup berisi seluruh data toko, termasuk password "
                                       "semua pengguna."));
    return false;
}

bool isMySql(const PcSettings &settings)
{
    // Reads the protocol from the settings' name, so it works before any connection is open.
    return Dialect::fromName(settings.Protocol) == Protocol::MySql;
}

QList<qint64> ownSessions(Database *connection)
{
    // Returns the program's own MySQL connection id, so the restore does not count it among other
    // sessions. It is empty when there is no open MySQL connection.
    if (!connection || !connection->isOpen() || connection->protocol() != Protocol::MySql)
        return {};
    return {connection->scalar(QStringLiteral("select connection_id()")).toLongLong()};
}

// What a restore left on the server, said once its own outcome was.
void sayLeftovers(const QStringList &leftovers, const RestoreContext &context)
{
    if (leftovers.isEmpty())
        return;
    if (context.log) {
        for (const QString &text : leftovers)
            context.log(text);
    }
    dialogs().warning(leftovers.join(u'\n'));
}

bool confirmOtherSessions(const QString &database, const QStringList &others)
{
    return dialogs().confirm(
        QStringLiteral("Database %1 masih dipakai:\n%2\nRestore tetap dijalankan? Pekerjaan di "
                       "sesi itu akan hilang atau tercatat di database lama.")
            .arg(database, others.join(u'\n')));
}

} // namespace

void backupToChosenFile(const MainState &state)
{
    // Protocol and rights are checked before the turn, so a refused user never holds the flag.
    if (!isMySql(state) || !mayBackUpOrSaid(state))
        return;
    // Held until return, so the file dialog and the dump both count as the running tool.
    const ToolTurn turn;
    if (!turn)
        return;
    const QString file = dialogs().saveFileName(
        QStringLiteral("Simpan Backup Database"), proposedBackupName(state.DbName, Clock::today()),
        QStringLiteral("SQL (*.sql)"), QStringLiteral("sql"));
    if (file.isEmpty())
        return;
    QString warning;
    try {
        const ConnectionSettings server = connectionSettingsOf(state, {});
        // False means the user stopped the dump and has already been told, so nothing more is
        // said.
        if (!backedUpBeside([&](const std::function<bool()> &goOn) {
                warning = dumpDatabase(server, file, goOn);
            }))
            return;
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("Backup Gagal!\n") + e.message());
        return;
    }
    if (!warning.isEmpty())
        dialogs().warning(QStringLiteral("Data Berhasil di Backup !!\n") + warning);
    else
        dialogs().information(QStringLiteral("Data Berhasil di Backup !!"));
}

void backupBeforePurge(MainState &state)
{
    // Decided by the open connection's protocol rather than the settings' protocol name.
    if (state.CN1.protocol() == Protocol::MySql) {
        backupToChosenFile(state);
        return;
    }
    if (!mayBackUpOrSaid(state))
        return;
    const ToolTurn turn;
    if (!turn)
        return;
    // "shop.db" gives the filter "SQLite (*.db)" and a proposed name built from "shop"; a name
    // without a suffix gives "SQLite (*)".
    const QString suffix = QFileInfo(state.DbName).suffix();
    const QString filter = suffix.isEmpty() ? QStringLiteral("SQLite (*)")
                                            : QStringLiteral("SQLite (*.%1)").arg(suffix);
    const QString chosen = dialogs().saveFileName(
        QStringLiteral("Simpan Backup Database"),
        proposedBackupName(QFileInfo(state.DbName).completeBaseName(), Clock::today()), filter,
        suffix);
    if (chosen.isEmpty())
        return;
    QString warning;
    try {
        if (!copiedBeside(state.CN1, chosen, warning))
            return;
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("Backup Gagal!\n") + e.message());
        return;
    }
    if (!warning.isEmpty())
        dialogs().warning(QStringLiteral("Data Berhasil di Backup !!\n") + warning);
    else
        dialogs().information(QStringLiteral("Data Berhasil di Backup !!\n") + chosen);
}

bool restoreFromChosenFile(const PcSettings &settings, const RestoreContext &context)
{
    if (!isMySql(settings))
        return false;
    const ToolTurn turn;
    if (!turn)
        return false;
    // What the database's tables decide is refused before a file is picked, and asked again
    // after the questions, as the server may have come back meanwhile: without a level-1
    // login only a shop loading its first backup may restore, and tables are kept in the
    // backup folder before they are replaced.
    const auto refusedByTables = [&] {
        const QString folderProblem = backupFolderProblem(settings.BackupFolder);
        if (context.levelOne && folderProblem.isEmpty())
            return false;
        TablesCheck check;
        // The check runs beside the window under the "Checking" caption; it does not use the stop
        // callback.
        besideTheWindow(Checking)([&](const std::function<bool()> &) {
            check = checkTablesHeld(connectionSettingsOf(settings, {}));
        });
        QString refusal;
        if (!context.levelOne && !check.unchecked.isEmpty())
            refusal = QStringLiteral("Isi database %1 tidak dapat diperiksa, jadi hanya pengguna "
                                     "level 1 yang boleh me-restore. Login dulu.\n%2")
                          .arg(settings.DbName, check.unchecked);
        else if (!context.levelOne && check.holdsTables)
            refusal = QStringLiteral("Database %1 sudah berisi data: hanya pengguna level 1 yang "
                                     "boleh me-restore. Login dulu.")
                          .arg(settings.DbName);
        else if (check.holdsTables)
            refusal = folderProblem;
        if (refusal.isEmpty())
            return false;
        dialogs().error(QStringLiteral("Restore Gagal!\n") + refusal);
        return true;
    };
    if (refusedByTables())
        return false;
    const QString file = dialogs().openFileName(QStringLiteral("Open SQL File"), QString(),
                                                QStringLiteral("SQL (*.sql);;Semua File (*)"));
    if (file.isEmpty())
        return false;
    if (!dialogs().confirm(QStringLiteral("Yakin Anda akan me-Restore (menimpa) database dengan : ")
                           + file
                           + QStringLiteral("?\nData Baru anda akan Hilang! Saran: Backup "
                                            "dulu sebelum Restore.")))
        return false;
    if (refusedByTables())
        return false;
    bool linkStopped = false;
    RestoreSteps steps;
    steps.backupFolder = settings.BackupFolder;
    steps.centralNumbers = context.centralNumbers;
    steps.runTool = besideTheWindow(Restoring);
    // linkStopped records that quiesce stopped the link, so a failed restore restarts it only in
    // that case.
    steps.quiesce = [&] {
        if (context.stopLink) {
            context.stopLink();
            linkStopped = true;
        }
        // The readers kept beside the window are this program's, not another station's.
        return closeBesideReaders();
    };
    // Allowed only with level 1. The wait cursor is popped so the question shows the normal
    // pointer, then pushed back so WaitCursor's pop stays balanced.
    steps.allowOtherSessions = [&](const QStringList &others) {
        if (!context.levelOne)
            return false;
        QGuiApplication::restoreOverrideCursor();
        const bool goOn = confirmOtherSessions(settings.DbName, others);
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return goOn;
    };
    RestoreOutcome outcome;
    try {
        // This sits inside the try, so a failure reading the own connection id is reported as a
        // failed restore.
        steps.ownSessions = ownSessions(context.connection);
        WaitCursor busy;
        outcome = restoreDatabase(connectionSettingsOf(settings, {}), file, steps);
    } catch (const DbError &e) {
        if (linkStopped && context.resumeLink)
            context.resumeLink();
        dialogs().error(QStringLiteral("Restore Gagal!\n") + e.message());
        return false;
    }
    QString message = QStringLiteral("Data Berhasil di Restore !!\n");
    if (!outcome.liveBackup.isEmpty())
        message += QStringLiteral("Database sebelumnya disimpan di ") + outcome.liveBackup + u'\n';
    if (!outcome.clearedLeftovers.isEmpty())
        message += outcome.clearedLeftovers + u'\n';
    // Without a central link no document went out under a number that could come again.
    if (!outcome.numbersCarried && context.centralNumbers)
        message += QStringLiteral(
            "Database sebelumnya tidak ada atau belum berisi dokumen, dan nomor terakhir di "
            "database pusat juga tidak dapat dibaca: dokumen yang dibuat setelah backup ini "
            "dan sudah terkirim ke database pusat dapat bertabrakan nomornya dengan dokumen "
            "baru.\n");
    // The held queue rows are written to the log and added to the message.
    if (outcome.heldQueueRows > 0) {
        const QString queue = QStringLiteral("Restore: %1 baris antrian kirim dari file belum "
                                             "terkirim saat backup dibuat; ditahan sampai "
                                             "pengguna level 1 memilih untuk mengirim atau "
                                             "membuangnya.")
                                  .arg(outcome.heldQueueRows);
        if (context.log)
            context.log(queue);
        message += queue + u'\n';
    }
    dialogs().information(message + QStringLiteral("Program akan ditutup dan dijalankan ulang."));
    // Leftovers are shown after the success message.
    sayLeftovers(outcome.leftovers, context);
    return true;
}

void backupOnExit(MainState &state)
{
    // Without an open connection or an existing backup folder, nothing is done or said.
    if (!state.CN1.isOpen() || state.BackupFolder.isEmpty()
        || !QFileInfo(state.BackupFolder).isDir())
        return;
    const Protocol protocol = state.CN1.protocol();
    const QString file = exitBackupPath(state.BackupFolder, state.DbName, protocol, Clock::now());
    const ToolTurn turn;
    if (!turn)
        return;
    QString warning;
    try {
        if (protocol == Protocol::MySql) {
            // Closing waits for the dump, saying so.
            const ConnectionSettings server = connectionSettingsOf(state, {});
            // The result is not used: a stopped dump has already said so, and nothing else remains
            // to do on closing.
            backedUpBeside([&](const std::function<bool()> &goOn) {
                warning = dumpDatabase(server, file, goOn);
            });
        } else {
            copiedBeside(state.CN1, file, warning);
        }
    } catch (const DbError &e) {
        dialogs().warning(QStringLiteral("Backup otomatis gagal!\n") + e.message());
        return;
    }
    if (!warning.isEmpty())
        dialogs().warning(QStringLiteral("Backup otomatis:\n") + warning);
}

// True from the moment a ToolTurn is taken until the command that took it returns.
bool databaseToolBusy()
{
    return toolBusy;
}
