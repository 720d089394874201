/*
 * Runs the rebuild-sales-summary command: it parses the station options, checks that an SQLite
 * file exists, opens the database, rebuilds the summary and prints how many rows it then holds.
 * Parsing problems return the usage code 2; a missing file or a DbError returns 1 with a message
 * on stderr.
 */
#include "RebuildSalesSummaryCommand.h"

#include "CommandLineInput.h"
#include "DbError.h"
#include "SalesSummary.h"

#include <QFileInfo>

bool isRebuildSalesSummaryCommand(int argc, char **argv)
{
    return hasArgument(argc, argv, "--rebuild-sales-summary");
}

int runRebuildSalesSummaryCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Membuat ulang ringkasan penjualan dari data penjualan, sehari demi "
                       "sehari: kasir tetap dapat menyimpan penjualan selama perintah ini "
                       "berjalan (sekitar 26 menit untuk setahun toko yang ramai di MariaDB). "
                       "Bila terhenti di tengah jalan, program menyelesaikannya saat dijalankan "
                       "berikutnya."));
    const StationDatabaseOptions station;
    // Added so the parser accepts the command's own switch among the arguments.
    parser.addOption(QCommandLineOption(QStringLiteral("rebuild-sales-summary"),
                                        QStringLiteral("buat ulang ringkasan penjualan")));
    station.addTo(parser);
    ConnectionSettings settings;
    if (const std::optional<int> done = station.parse(parser, arguments, settings))
        return *done;
    // Opening a missing SQLite file would make an empty one.
    if (settings.protocol == Protocol::Sqlite && !QFileInfo::exists(settings.database)) {
        err() << "File database " << settings.database << " tidak ditemukan." << Qt::endl;
        return 1;
    }

    // A DbError from opening, rebuilding or counting lands in the one handler below.
    try {
        Database db(QStringLiteral("rebuild-sales-summary"));
        db.open(settings);
        // A till saving meanwhile waits for one day's step at most.
        QTextStream(stdout) << "Ringkasan penjualan dibuat ulang sehari demi sehari; kasir tetap "
                               "dapat berjualan..."
                            << Qt::endl;
        rebuildSalesSummary(db);
        // Counted after the rebuild on the same connection, so the number printed is the table's
        // size as the command ends.
        const qint64 rows = db.scalar(u"select count(*) from "_qs + SalesSummaryTable).toLongLong();
        QTextStream(stdout) << "Ringkasan penjualan " << settings.database
                            << " sudah dibuat ulang: " << rows << " baris." << Qt::endl;
    } catch (const DbError &e) {
        err() << "Ringkasan penjualan gagal dibuat ulang: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
