/*
 * Times a MariaDB dump of the catalogue while a till sells beside it, once with the tool's default
 * table locks and once with --single-transaction. For each form, sellBeside runs five dumps back
 * to back on the till's work thread, all to one temporary file. The till's sales go into one
 * figure. A second figure's note reports the dump size and times, the till's longest sale, the
 * sales made, the tries rolled back and failed, and the machine's load.
 */
#include "DumpFigures.h"

#include "BackupRestore.h"
#include "Database.h"
#include "MariaDbTools.h"
#include "TillBeside.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Used only as the label in figure names: the tool's arguments come from dumpArguments.
const QString Snapshot = u"--single-transaction"_qs;
// Back to back, so a till at its pace meets enough dumps for its percentiles.
constexpr int DumpsEachForm = 5;

// The program's arguments for a database of InnoDB tables, or for one holding another
// engine's: the tool then locks every table for the whole dump.
QStringList dumpForm(const ConnectionSettings &catalogue, const QString &file, bool snapshot)
{
    return dumpArguments(catalogue.database, file,
                         snapshot ? DumpReads::Snapshot : DumpReads::TableLocks);
}

void dumpBeside(const ConnectionSettings &catalogue, bool snapshot, FigureTable &table)
{
    const QString form = snapshot ? Snapshot : u"table locks (the tool's default)"_qs;
    // Removed with its contents when dumpBeside returns. The size in the note is taken from the
    // file as the last dump left it.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"dump.sql"_qs);
    Figure &sales = table[u"dump, %1: a till's 20-line sale meanwhile"_qs.arg(form)];
    sales.goal = snapshot ? u"p99 within x1.5 of the same sales with no dump"_qs
                          : u"(before: the tills wait for the whole dump)"_qs;
    Samples dumps;
    // The summary is not compared: this work only reads.
    const TillBeside seen = sellBeside(catalogue, sales, SummaryAfter::Unchecked, [&](Database &) {
        for (int i = 0; i < DumpsEachForm; ++i)
            dumps.time([&] {
                runClientTool(ClientTool::Dump, catalogue, dumpForm(catalogue, file, snapshot));
            });
    });
    Figure &outcome = table[u"dump, %1: the dump, the till's longest sale"_qs.arg(form)];
    outcome.goal = u"no sale fails"_qs;
    outcome.note = u"%1 dumps of %2 MB, each %3 (p50, longest %4); the till's longest wait "
                   "%5 (%6 sales, %7 tries rolled back, %8 failed); load %9 (start, end, "
                   "after)"_qs.arg(DumpsEachForm)
                       .arg(QFileInfo(file).size() / 1'000'000)
                       .arg(seconds(dumps.percentile(0.5)), seconds(dumps.percentile(1.0)))
                       .arg(seconds(sales.program.percentile(1.0)))
                       .arg(seen.sales)
                       .arg(seen.rolledBack)
                       .arg(seen.failed)
                       .arg(seen.load);
}

} // namespace

void dumpFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    // The dump tool here is MariaDB's, so other protocols register no figures.
    if (catalogue.protocol != Protocol::MySql) {
        std::fprintf(stderr, "the dump figures are MariaDB's (--protocol mysql)\n");
        return;
    }
    // The locking form runs first, then the snapshot form. Each sellBeside lets the server settle
    // before its sides.
    for (const bool snapshot : {false, true})
        dumpBeside(catalogue, snapshot, table);
}
