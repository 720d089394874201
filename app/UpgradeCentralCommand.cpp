/*
 * Runs the central-database upgrade with its own parser, as the central database takes only MySQL.
 * It checks protocol and name, fills MySQL settings, opens the database and prints each change
 * upgradeCentralDatabase reports. On a failure midway it still prints the changes already made
 * before the error. Exit codes are 0 when done, 2 for a usage error and 1 for a database failure.
 */
#include "UpgradeCentralCommand.h"

#include "CentralUpgrade.h"
#include "CommandLineInput.h"
#include "DbError.h"

bool isUpgradeCentralCommand(int argc, char **argv)
{
    return hasArgument(argc, argv, "--upgrade-central-database");
}

int runUpgradeCentralCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Memperbarui database pusat agar menerima semua data dari cabang."));
    // Defaulting to "mysql" makes --protocol optional; any other value is refused below.
    const QCommandLineOption protocol(QStringLiteral("protocol"),
                                      QStringLiteral("mysql (database pusat selalu MySQL)"),
                                      QStringLiteral("protokol"), QStringLiteral("mysql"));
    const QCommandLineOption database(
        QStringLiteral("database"), QStringLiteral("nama database pusat"), QStringLiteral("nama"));
    const ServerOptions server;
    parser.addOptions({QCommandLineOption(QStringLiteral("upgrade-central-database"),
                                          QStringLiteral("perbarui database pusat")),
                       protocol, database});
    server.addTo(parser);
    // Help and parse errors end the command here, before the protocol check.
    if (const std::optional<int> done = parseCommandLine(parser, arguments))
        return *done;
    if (parser.value(protocol) != u"mysql")
        return usage(parser, QStringLiteral("Database pusat selalu memakai protokol mysql."));
    if (parser.value(database).isEmpty())
        return usage(parser, QStringLiteral("Nama database belum diisi."));

    ConnectionSettings settings;
    // Fixed to MySQL, whatever the dialect names elsewhere allow.
    settings.protocol = Protocol::MySql;
    settings.database = parser.value(database);
    if (const std::optional<QString> problem = server.read(parser, settings))
        return usage(parser, *problem);

    QTextStream out(stdout);
    try {
        Database db(QStringLiteral("upgrade-central"));
        db.open(settings);
        // One line per change made; an empty list means nothing needed changing, which picks the
        // message below.
        const QStringList done = upgradeCentralDatabase(db);
        for (const QString &line : done)
            out << line << Qt::endl;
        out << (done.isEmpty() ? QStringLiteral("Database pusat %1 sudah sesuai; tidak ada "
                                                "yang diubah.")
                               : QStringLiteral("Database pusat %1 sudah diperbarui."))
                   .arg(settings.database)
            << Qt::endl;
    } catch (const CentralUpgradeError &e) {
        for (const QString &line : e.done())
            out << line << Qt::endl;
        err() << "Database pusat gagal diperbarui: " << e.message() << Qt::endl;
        // The warning appears only when some changes were made.
        if (!e.done().isEmpty())
            err() << "Perubahan di atas sudah dibuat sebelum gagal." << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err() << "Database pusat gagal diperbarui: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
