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
        QStringLiteral("Membuat ulang ringkasan penjualan dari data penjualan. Tutup program di "
                       "semua kasir selama perintah ini berjalan (beberapa menit pada data "
                       "setahun)."));
    const StationDatabaseOptions station;
    parser.addOption(QCommandLineOption(QStringLiteral("rebuild-sales-summary"),
                                        QStringLiteral("buat ulang ringkasan penjualan")));
    station.addTo(parser);
    ConnectionSettings settings;
    if (const std::optional<int> wrong = station.parse(parser, arguments, settings))
        return *wrong;
    // Opening a missing SQLite file would make an empty one.
    if (settings.protocol == Protocol::Sqlite && !QFileInfo::exists(settings.database)) {
        err() << "File database " << settings.database << " tidak ditemukan." << Qt::endl;
        return 1;
    }

    try {
        Database db(QStringLiteral("rebuild-sales-summary"));
        db.open(settings);
        // Sales saved meanwhile wait for the one long transaction, or fail.
        QTextStream(stdout) << "Tutup program di semua kasir sampai ringkasan penjualan selesai "
                               "dibuat ulang..."
                            << Qt::endl;
        rebuildSalesSummary(db);
        const qint64 rows = db.scalar(u"select count(*) from "_qs + SalesSummaryTable).toLongLong();
        QTextStream(stdout) << "Ringkasan penjualan " << settings.database
                            << " sudah dibuat ulang: " << rows << " baris." << Qt::endl;
    } catch (const DbError &e) {
        err() << "Ringkasan penjualan gagal dibuat ulang: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
