#include "CreateDatabaseCommand.h"

#include "NewDatabase.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstring>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

const QString CreateOption = QStringLiteral("create-database");

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// A line from standard input, not echoed when it is a terminal.
QString readSecret(const QString &prompt)
{
    err() << prompt << Qt::flush;
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        err() << Qt::endl;
    }
    return QString::fromStdString(line);
}

QString secret(const char *variable, const QString &prompt)
{
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    return readSecret(prompt);
}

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

int usage(const QCommandLineParser &parser, const QString &problem)
{
    err() << problem << Qt::endl << parser.helpText() << Qt::flush;
    return 2;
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
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("server MySQL"),
                                  QStringLiteral("host"), QStringLiteral("localhost"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("port server MySQL"),
                                  QStringLiteral("port"), QStringLiteral("3306"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("user server MySQL"),
                                  QStringLiteral("user"), QStringLiteral("root"));
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("ganti database yang sudah ada"));
    parser.addOptions({QCommandLineOption(CreateOption, QStringLiteral("buat database baru")),
                       protocol, database, host, port, user, replace});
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
        bool portIsNumber = false;
        settings.port = parser.value(port).toInt(&portIsNumber);
        if (!portIsNumber)
            return usage(parser, QStringLiteral("Port harus berupa angka."));
        settings.host = parser.value(host);
        settings.user = parser.value(user);
        settings.password =
            secret("VERDAN_DB_PASSWORD",
                   QStringLiteral("Password server MySQL (%1): ").arg(settings.user));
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
