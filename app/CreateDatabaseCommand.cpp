/*
 * Runs the create-database command: it parses the station's database options, gets the admin
 * password, then calls createDatabase and turns its errors into messages. Exit codes are 0 on
 * success, 2 for a usage error from parsing, and 1 when the passwords differ or the database is
 * not made.
 */
#include "CreateDatabaseCommand.h"

#include "CommandLineInput.h"
#include "NewDatabase.h"

namespace {

// Added as an option so the parser accepts the command's own switch among the arguments.
const QString CreateOption = QStringLiteral("create-database");

// Asked twice, so a typing slip does not lock the shop out.
std::optional<QString> adminPassword()
{
    if (qEnvironmentVariableIsSet("VERDAN_ADMIN_PASSWORD"))
        return qEnvironmentVariable("VERDAN_ADMIN_PASSWORD");
    // Only without the environment variable are both prompts shown; on a mismatch nothing is
    // created.
    const QString first = readSecret(QStringLiteral("Password admin: "));
    if (readSecret(QStringLiteral("Ulangi password admin: ")) != first) {
        err() << "Password tidak sama." << Qt::endl;
        return std::nullopt;
    }
    return first;
}

} // namespace

bool isCreateDatabaseCommand(int argc, char **argv)
{
    return hasArgument(argc, argv, "--create-database");
}

int runCreateDatabaseCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Membuat database Verdan yang baru."));
    const StationDatabaseOptions station;
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("ganti database yang sudah ada"));
    parser.addOptions(
        {QCommandLineOption(CreateOption, QStringLiteral("buat database baru")), replace});
    station.addTo(parser);
    ConnectionSettings settings;
    // Parsing ends the command on help or a usage error, before any password is asked.
    if (const std::optional<int> done = station.parse(parser, arguments, settings))
        return *done;
    const std::optional<QString> password = adminPassword();
    if (!password)
        return 1;

    try {
        createDatabase(settings, *password, parser.isSet(replace));
    } catch (const DatabaseExists &e) {
        err() << e.message() << " Tambahkan --replace untuk menggantinya." << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err() << "Database gagal dibuat: " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Database " << settings.database << " berhasil dibuat." << Qt::endl;
    return 0;
}
