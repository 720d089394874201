/*
 * Brings the station up. startUp reads Setting.ini into MainState, builds the window caption and
 * host id, and connects and loads the database when the settings ask for it; takeUpDatabase
 * repeats the database part later for a station left without a ready database. Loading opens the
 * connection only when it is not already open and checks the schema. It then runs the upgrade and
 * upkeep steps through StartupProgress, sets the source ids, takes over a copied-back database,
 * and loads VAT and options. DbReady is set only once the schema is present, which lets
 * takeUpDatabase try again.
 */
#include "Startup.h"

#include "CategoryVat.h"
#include "CentralNumbers.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "IniFile.h"
#include "MainState.h"
#include "NumberFloors.h"
#include "ProgressBeside.h"
#include "RemoteQueue.h"
#include "SchemaCheck.h"
#include "SentRecord.h"
#include "SharedHelpers.h"
#include "SourceId.h"
#include "StartupDb.h"
#include "StartupProgress.h"
#include "Transaction.h"

#include <QLocale>

#include <exception>

namespace {

// A failed open is shown and reported as false, so start-up goes on without a database; other
// exceptions pass to the caller.
bool connect(MainState &s, const QString &folder)
{
    try {
        s.CN1.open(connectionSettingsOf(s, folder));
        return true;
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("DbError Koneksi DATABASE Gagal! ") + e.message());
        return false;
    }
}

// Steps after the connection; schema missing under "mysql" leaves DbReady false.
void loadFromDatabase(MainState &s, const QString &folder, QStringList &log)
{
    // Online sync is set up before the schema check, so it holds even when the schema is missing.
    if (s.OnlineSyncWanted) {
        s.OnlineSync = true;
        s.BaseUrl = syncBaseUrl(s.WebUrl);
    }
    if (!schemaPresent(s.CN1))
        return;
    s.DbReady = true;
    // Beside the window, which shows what they do: on an older or much used database they
    // take minutes, and a start that shows nothing for that long is killed.
    StartupProgress shown;
    const QString branchCode = s.BranchCode;
    shown.run(s.CN1, [&branchCode](Database &own, WorkProgress &progress) {
        upgradeOnStart(own, branchCode, progress);
    });
    // SourceId stays with the database, while RunSource is new on every start.
    s.SourceId = ensureSourceId(s.CN1);
    s.RunSource = newSourceId();
    takeOverCopiedBack(s, folder, log);
    const QDate today = Clock::today();
    shown.run(s.CN1, [today](Database &own, WorkProgress &progress) {
        upkeepOnStart(own, today, progress);
    });
    s.CategoryVat = loadCategoryVat(s.CN1);
    log << loadShopOptions(s.CN1, s);
}

// Whether the station is connected; loaded when it is.
bool connectAndLoad(MainState &s, const QString &folder, QStringList &log)
{
    // Returns true even when the schema is missing; only a failed connection gives false. An open
    // connection is reused, as when takeUpDatabase retries after the tables were missing.
    if (!s.CN1.isOpen() && !connect(s, folder))
        return false;
    loadFromDatabase(s, folder, log);
    return true;
}

} // namespace

void takeOverCopiedBack(MainState &s, const QString &folder, QStringList &log)
{
    const std::optional<CopyTakenOver> taken = takeOverCopiedBackDatabase(s.CN1, folder);
    if (!taken)
        return;
    // Read again after the take-over, which leaves the database under a new source id.
    s.SourceId = readSourceId(s.CN1);
    QString message =
        QStringLiteral("Database ini lebih lama dari data yang sudah dikirim ke database pusat "
                       "(dikembalikan dari salinan). %1 data antrian yang belum terkirim "
                       "ditahan sampai pengguna level 1 memilih untuk mengirim atau "
                       "membuangnya; data baru dikirim dengan tanda sumber baru.")
            .arg(taken->held);
    // Documents made after the copy went to central under their numbers: new ones go on
    // above them. Only the Server talks to central, and only this rare start waits for it.
    const std::optional<CentralNumbers> central =
        s.OnlineSync && s.StationRole == QStringLiteral("Server") && !s.BranchCode.isEmpty()
            ? askCentralNumbers(s.WebUrl, s.BranchCode, s.WebTimeoutSeconds * 1000)
            : std::nullopt;
    if (central) {
        Transaction transaction(s.CN1);
        raiseNumberFloors(s.CN1, *central);
        transaction.commit();
    } else if (!taken->floorsRaised) {
        message += QStringLiteral(" Dokumen yang dibuat setelah salinan ini dan sudah terkirim "
                                  "dapat bertabrakan nomornya dengan dokumen baru.");
    }
    log << message;
    dialogs().warning(message);
}

QString stationHostId(const QString &ipAddress, const QString &version)
{
    return ipAddress + QStringLiteral("-v") + version;
}

StartupOutcome startUp(MainState &s, const QString &folder)
{
    StartupOutcome outcome;
    outcome.caption = QStringLiteral("Verdan v") + s.FileVersion;
    s.DecimalSep = QLocale().decimalPoint();
    try {
        IniFile ini(IniFile::pathIn(folder));
        readPcSettings(ini, s);
        outcome.caption += s.TitleSuffix + applyStationRole(ini, s.StationRole);
        s.HostId = stationHostId(s.LocalIpAddress(), s.FileVersion);
        // Connects only when the settings ask for a database; otherwise outcome.connected stays
        // false.
        if (s.DbConnected)
            outcome.connected = connectAndLoad(s, folder, outcome.log);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        dialogs().error(QString::fromUtf8(e.what()));
    }
    return outcome;
}

QStringList takeUpDatabase(MainState &s, const QString &folder)
{
    QStringList log;
    try {
        // Acts only for a station meant to have a database that is not ready yet; any other
        // station gets an empty log.
        if (s.DbConnected && !s.DbReady)
            connectAndLoad(s, folder, log);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        dialogs().error(QString::fromUtf8(e.what()));
    }
    return log;
}
