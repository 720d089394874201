#include "CreateDatabaseCommand.h"

#include "CommandLineInput.h"
#include "NewDatabase.h"

#include <cstring>

namespace {

const QString CreateOption = QStringLiteral("create-database");

// Asked twice, so a typing slip does not lock the shop out.
std::optional<QString> adminPassword()
{
    if (qEnvironmentVariableIsSet("VERDAN_ADMIN_PASSWORD"))
        return qEnvironmentVariable("VERDAN_ADMIN_PASSWORD");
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create-database") == 0)
            return true;
    }
    return false;
}

int runCreateDatabaseCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Membuat database Verdan yang baru."));
    const QCommandLineOption protocol(QStringLiteral("protocol"),
                                      QStringLiteral("sqlite-3 atau mysql"),
                                      QStringLiteral("protokol"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("nama database (mysql) atau file (sqlite-3)"),
                                      QStringLiteral("nama"));
    const ServerOptions server;
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("ganti database yang sudah ada"));
    parser.addOptions({QCommandLineOption(CreateOption, QStringLiteral("buat database baru")),
                       protocol, database, replace});
    server.addTo(parser);
    if (!parser.parse(arguments))
        return usage(parser, parser.errorText());

    const auto chosen = Dialect::fromName(parser.value(protocol));
    if (!chosen)
        return usage(parser, QStringLiteral("Protokol harus sqlite-3 atau mysql."));
    if (parser.value(database).isEmpty())
        return usage(parser, QStringLiteral("Nama database belum diisi."));

    ConnectionSettings settings;
    settings.protocol = *chosen;
    settings.database = parser.value(database);
    if (Dialect(*chosen).isMySql()) {
        if (const std::optional<QString> problem = server.read(parser, settings))
            return usage(parser, *problem);
    }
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
