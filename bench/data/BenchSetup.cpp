/*
 * Sets up and inspects the benchmark's surroundings. It picks the database for a protocol and
 * makes and fills it, or reuses a catalogue whose row counts match the size asked for. It writes
 * Setting.ini for a child process and runs that child, collecting the words it prints. It reads
 * this process's memory figures from /proc/self/status. BenchDialogs answers dialogs without a
 * screen.
 */
#include "BenchSetup.h"

#include "DbError.h"
#include "IniFile.h"
#include "NewDatabase.h"
#include "SalesSummary.h"
#include "StartupDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

ConnectionSettings benchDatabase(Protocol protocol, const QString &name)
{
    ConnectionSettings s;
    s.protocol = protocol;
    if (protocol == Protocol::Sqlite) {
        // SQLite needs only a file path in the system temp folder; the host and user fields are
        // left empty.
        s.database = QDir::temp().filePath(name + u".db"_qs);
        return s;
    }
    s.database = name;
    s.host = qEnvironmentVariable("VERDAN_TEST_MYSQL_HOST", u"127.0.0.1"_qs);
    // An unset port variable reads as 0.
    s.port = qEnvironmentVariableIntValue("VERDAN_TEST_MYSQL_PORT");
    s.user = qEnvironmentVariable("VERDAN_TEST_MYSQL_USER", u"root"_qs);
    s.password = qEnvironmentVariable("VERDAN_TEST_MYSQL_PASSWORD");
    return s;
}

namespace {

bool holdsCatalogue(const ConnectionSettings &settings, const CatalogueSize &size)
{
    // For SQLite, a missing file is taken to mean there is no catalogue, checked before any
    // connection is opened.
    if (settings.protocol == Protocol::Sqlite && !QFile::exists(settings.database))
        return false;
    try {
        Database db(u"benchcheck"_qs);
        db.open(settings);
        // The catalogue is reused only when all four tables hold exactly the sizes asked for; any
        // difference leads to a full rebuild.
        return db.scalar(u"select count(*) from tm_barang"_qs).toLongLong() == size.items
               && db.scalar(u"select count(*) from tbarcode"_qs).toLongLong() == size.barcodes
               && db.scalar(u"select count(*) from tjual_d"_qs).toLongLong() == size.saleLines
               && db.scalar(u"select count(*) from tbeli_d"_qs).toLongLong() == size.purchaseLines;
    } catch (const DbError &) {
        // A database that cannot be opened or queried counts as having no catalogue, so it is made
        // anew.
        return false;
    }
}

} // namespace

void prepareCatalogue(const ConnectionSettings &settings, const CatalogueSize &size, bool fresh)
{
    // fresh forces a new database even when a matching catalogue is already there.
    if (!fresh && holdsCatalogue(settings, size)) {
        // A catalogue kept from an earlier version gains its indexes and statistics.
        Database db(u"benchupgrade"_qs);
        db.open(settings);
        ensureSummaryTable(db);
        ensureIndexes(db);
        ensureStatistics(db);
        QElapsedTimer rebuild;
        rebuild.start();
        ensureSalesSummary(db);
        std::fprintf(stderr, "sales summary ready in %.1f s\n", rebuild.elapsed() / 1000.0);
        return;
    }
    std::fprintf(stderr, "making %s: %d items, %d barcodes, %d sale lines, %d purchase lines\n",
                 qPrintable(settings.database), size.items, size.barcodes, size.saleLines,
                 size.purchaseLines);
    createDatabase(settings, u"bench-admin"_qs, true);
    Database db(u"benchfill"_qs);
    db.open(settings);
    fillCatalogue(db, size);
    rebuildSalesSummary(db);
    analyzeTables(db);
}

void writeStartupSettings(const QString &folder, const ConnectionSettings &c,
                          const QString &branchCode)
{
    IniFile ini(IniFile::pathIn(folder));
    const QString k = u"Koneksi"_qs;
    ini.setValue(k, u"prot"_qs, Dialect::name(c.protocol));
    ini.setValue(k, u"Host"_qs, c.host);
    ini.setValue(k, u"port"_qs, QString::number(c.port));
    ini.setValue(k, u"User"_qs, c.user);
    ini.setValue(k, u"Pass"_qs, c.password);
    ini.setValue(k, u"DB"_qs, c.database);
    ini.setValue(k, u"KonekDB"_qs, u"Yes"_qs);
    if (!branchCode.isEmpty())
        ini.setValue(k, u"KDCabang"_qs, branchCode);
}

QStringList runNewProcess(const QStringList &arguments, const QString &option,
                          const ConnectionSettings &settings, const QString &branchCode)
{
    // The folder is removed when this function returns, after the child has finished with it.
    QTemporaryDir folder;
    writeStartupSettings(folder.path(), settings, branchCode);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                arguments + QStringList{option, folder.path()});
    // A start that keys a year of lines runs for minutes under MariaDB.
    child.waitForFinished(-1);
    // The output is simplified so that runs of whitespace and newlines become single spaces before
    // it is split into words.
    const QString printed = QString::fromLatin1(child.readAllStandardOutput()).simplified();
    // A crash, a nonzero exit code or empty output all count as failure, and an empty list is
    // returned.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || printed.isEmpty()) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(option),
                     child.readAllStandardError().constData());
        return {};
    }
    return printed.split(u' ');
}

namespace {

// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long statusKb(const char *field)
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

long residentKb()
{
    return statusKb("VmRSS:");
}

long residentFileKb()
{
    return statusKb("RssFile:");
}

void resetPeakResident()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size that VmHWM reports; if the
    // file cannot be opened, nothing is reset.
    QFile clear(u"/proc/self/clear_refs"_qs);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

long peakResidentKb()
{
    return statusKb("VmHWM:");
}

void BenchDialogs::information(const QString &text)
{
    // Messages are printed, not shown, so the run never waits for a person.
    std::fprintf(stderr, "information: %s\n", qPrintable(text));
}

void BenchDialogs::warning(const QString &text)
{
    std::fprintf(stderr, "warning: %s\n", qPrintable(text));
}

void BenchDialogs::error(const QString &text)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
}
