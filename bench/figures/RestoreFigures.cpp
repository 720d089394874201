/*
 * Dumps the catalogue into a temporary folder, then times the program's own restore of that dump
 * twice into the catalogue's name plus "_restored": first with that database dropped, then over
 * the restored copy. RestoreDialogs answers the file question with the dump and swallows
 * information messages. restoreOnce installs it, times restoreFromChosenFile while measuring the
 * window thread's widest gap and an idle thread's, and writes the outcome into the figure's note.
 * The restored database is dropped at the start and again at the end.
 */
#include "RestoreFigures.h"

#include "BackupCommands.h"
#include "BackupRestore.h"
#include "BenchSetup.h"
#include "Database.h"
#include "LongestBlock.h"
#include "PcSettings.h"
#include "TillBeside.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The file the button asks for is the catalogue's dump; the rest as BenchDialogs.
class RestoreDialogs final : public BenchDialogs {
public:
    explicit RestoreDialogs(QString file) : m_file(std::move(file)) {}
    QString chooseOpenFile(const QString &, const QString &, const QString &) override
    {
        return m_file;
    }
    void information(const QString &) override {}

private:
    QString m_file;
};

// The dialogs stay installed only for this restore and are removed afterwards; a false result is
// written as FAILED in the note instead of ending the run.
void restoreOnce(const PcSettings &pc, const QString &dump, const QString &name, FigureTable &table)
{
    RestoreDialogs dialogs(dump);
    DialogService::install(&dialogs);
    RestoreContext context;
    context.levelOne = true;
    Figure &figure = table[name];
    figure.goal = u"the window waits well under a second"_qs;
    // The idle thread's watch starts before the timed restore and stops after it, so its longest
    // wait covers the whole restore.
    IdleThreadBlock idle;
    qint64 longest = 0;
    bool replaced = false;
    figure.program.time([&] {
        const LongestBlock block;
        replaced = restoreFromChosenFile(pc, context);
        longest = block.ms();
    });
    const qint64 idleLongest = idle.stop();
    DialogService::install(nullptr);
    figure.note =
        u"%1 in %2; the window's longest wait %3 ms, an idle thread's %4 ms"_qs
            .arg(replaced ? u"restored"_qs : u"FAILED"_qs, seconds(figure.program.percentile(1.0)))
            .arg(longest)
            .arg(idleLongest);
}

} // namespace

void restoreFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    if (catalogue.protocol != Protocol::MySql) {
        std::fprintf(stderr, "the restore figures are MariaDB's (--protocol mysql)\n");
        return;
    }
    QTemporaryDir folder;
    const QString dump = folder.filePath(u"catalogue.sql"_qs);
    // The bench's temporary folder keeps its owner's rights: no warning to read.
    (void)dumpDatabase(catalogue, dump);
    PcSettings pc;
    pc.Protocol = u"mysql"_qs;
    pc.DbHost = catalogue.host;
    pc.DbPort = catalogue.port;
    pc.DbUser = catalogue.user;
    pc.DbPassword = catalogue.password;
    pc.DbName = catalogue.database + u"_restored"_qs;
    pc.BackupFolder = folder.path();
    // The server connection selects no database, so the drop below works even when the restored
    // database does not exist yet.
    ConnectionSettings server = catalogue;
    server.database.clear();
    Database bare(u"bench-restore"_qs);
    bare.open(server);
    bare.execDirect(u"DROP DATABASE IF EXISTS "_qs + pc.DbName);
    // Whole decimal megabytes, truncated: a 2,500,000-byte dump reads "2 MB".
    const QString size = u"%1 MB"_qs.arg(QFileInfo(dump).size() / 1'000'000);
    restoreOnce(pc, dump, u"restore of a %1 dump onto a server without the database"_qs.arg(size),
                table);
    restoreOnce(pc, dump, u"restore of a %1 dump over the restored database"_qs.arg(size), table);
    bare.execDirect(u"DROP DATABASE IF EXISTS "_qs + pc.DbName);
}
