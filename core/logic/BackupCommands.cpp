#include "BackupCommands.h"

#include "BackupRestore.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The tools run to the end before the handler returns; the cursor says the program is busy.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

bool isMySql(const PcSettings &settings)
{
    return Dialect::fromName(settings.Protocol) == Protocol::MySql;
}

} // namespace

void backupToChosenFile(const PcSettings &settings)
{
    if (!isMySql(settings))
        return;
    const QString chosen = dialogs().saveFileName(
        QStringLiteral("Simpan Backup Database"),
        proposedBackupName(settings.DbName, Clock::today()), QStringLiteral("SQL (*.sql)"));
    if (chosen.isEmpty())
        return;
    try {
        WaitCursor busy;
        dumpDatabase(connectionSettingsOf(settings, {}), chosen + QStringLiteral(".sql"));
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("Backup Gagal!\n") + e.message());
        return;
    }
    dialogs().information(QStringLiteral("Data Berhasil di Backup !!"));
}

void restoreFromChosenFile(const PcSettings &settings)
{
    if (!isMySql(settings))
        return;
    const QString file = dialogs().openFileName(QStringLiteral("Open SQL File"), QString(),
                                                QStringLiteral("SQL (*.sql);;Semua File (*)"));
    if (file.isEmpty())
        return;
    if (!dialogs().confirm(QStringLiteral("Yakin Anda akan me-Restore (menimpa) database dengan : ")
                           + file
                           + QStringLiteral("?\nData Baru anda akan Hilang! Saran: Backup "
                                            "dulu sebelum Restore.")))
        return;
    try {
        WaitCursor busy;
        restoreDatabase(connectionSettingsOf(settings, {}), file);
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("Restore Gagal!\n") + e.message());
        return;
    }
    dialogs().information(QStringLiteral("Data Berhasil di Restore !!"));
}

void backupOnExit(MainState &state)
{
    if (!state.CN1.isOpen() || state.BackupFolder.isEmpty()
        || !QFileInfo(state.BackupFolder).isDir())
        return;
    const Protocol protocol = state.CN1.protocol();
    const QString file = exitBackupPath(state.BackupFolder, state.DbName, protocol, Clock::now());
    try {
        WaitCursor busy;
        if (protocol == Protocol::MySql)
            dumpDatabase(connectionSettingsOf(state, {}), file);
        else
            copySqliteDatabase(state.CN1, file);
    } catch (const DbError &e) {
        dialogs().warning(QStringLiteral("Backup otomatis gagal!\n") + e.message());
    }
}
