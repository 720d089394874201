/*
 * Shared helpers for the command-line commands: argument scanning over raw argv, one stderr
 * stream, secrets from an environment variable or from stdin with echo off, and option parsing
 * into ConnectionSettings. A command adds its options, then calls parseCommandLine or
 * StationDatabaseOptions::parse, which add help and parse. An engaged result is the exit code to
 * return at once; nullopt means go on with the filled settings. Usage errors print the problem and
 * the help text to stderr and give exit code 2.
 */
#include "CommandLineInput.h"

#include <iostream>
#include <string>

#include <cstring>

#include <termios.h>
#include <unistd.h>

bool hasArgument(int argc, char **argv, const char *argument)
{
    // Starts at 1 to skip the program's name, and matches whole arguments only, so
    // "--create-database=x" does not count.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

QTextStream &err()
{
    // A function-local static, so every caller shares one stream and its buffer; it is made on the
    // first call.
    static QTextStream stream(stderr);
    return stream;
}

QString readSecret(const QString &prompt)
{
    err() << prompt << Qt::flush;
    termios saved{};
    // Echo is changed only when stdin is a terminal whose settings could be read; from a pipe the
    // line is read as it comes.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH drops input not yet read when the change is made.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // Puts back the saved settings; the newline ends the prompt's line, since the typed Enter
        // was not echoed.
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

int usage(const QCommandLineParser &parser, const QString &problem)
{
    err() << problem << Qt::endl << parser.helpText() << Qt::flush;
    // The same code for every usage error, returned unchanged by parseCommandLine and the
    // commands.
    return 2;
}

QCommandLineOption helpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("tampilkan bantuan ini")};
}

std::optional<int> parseCommandLine(QCommandLineParser &parser, const QStringList &arguments)
{
    const QCommandLineOption help = helpOption();
    parser.addOption(help);
    // A parse failure, such as an unknown option, ends the command with the parser's own error
    // text.
    if (!parser.parse(arguments))
        return usage(parser, parser.errorText());
    // Asked-for help goes to stdout and exits 0, unlike a usage error.
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText() << Qt::flush;
        return 0;
    }
    return std::nullopt;
}

std::optional<QString> ServerOptions::read(const QCommandLineParser &parser,
                                           ConnectionSettings &settings) const
{
    bool portIsNumber = false;
    // The flag catches text such as "abc"; the port is written before the check, but the caller
    // stops on the problem.
    settings.port = parser.value(port).toInt(&portIsNumber);
    if (!portIsNumber)
        return QStringLiteral("Port harus berupa angka.");
    settings.host = parser.value(host);
    settings.user = parser.value(user);
    // The prompt names the user, e.g. "(root)" with the default --user.
    settings.password = secret("VERDAN_DB_PASSWORD",
                               QStringLiteral("Password server MySQL (%1): ").arg(settings.user));
    return std::nullopt;
}

void StationDatabaseOptions::addTo(QCommandLineParser &parser) const
{
    // The server options are always added, so the help lists them under sqlite-3 too.
    parser.addOptions({protocol, database});
    server.addTo(parser);
}

std::optional<int> StationDatabaseOptions::parse(QCommandLineParser &parser,
                                                 const QStringList &arguments,
                                                 ConnectionSettings &settings) const
{
    if (const std::optional<int> done = parseCommandLine(parser, arguments))
        return done;
    // An empty result from Dialect::fromName means the name is not one it knows.
    const auto chosen = Dialect::fromName(parser.value(protocol));
    if (!chosen)
        return usage(parser, QStringLiteral("Protokol harus sqlite-3 atau mysql."));
    if (parser.value(database).isEmpty())
        return usage(parser, QStringLiteral("Nama database belum diisi."));
    settings.protocol = *chosen;
    settings.database = parser.value(database);
    // Only under MySQL are host, port and user read and the password asked; under sqlite-3 they
    // are ignored.
    if (Dialect(*chosen).isMySql()) {
        if (const std::optional<QString> problem = server.read(parser, settings))
            return usage(parser, *problem);
    }
    return std::nullopt;
}
