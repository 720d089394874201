#pragma once

#include "Database.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>

// What the command-line commands share: the error stream, secrets from the environment or
// the terminal, and the options naming a database.

// Whether the argument is among the program's, which makes the program run that command.
bool hasArgument(int argc, char **argv, const char *argument);
QTextStream &err();
// A line from standard input, not echoed when it is a terminal.
QString readSecret(const QString &prompt);
// The environment variable's value, or the line read after the prompt.
QString secret(const char *variable, const QString &prompt);
// Says the problem and the help text; returns the exit code of a usage error.
int usage(const QCommandLineParser &parser, const QString &problem);
// -h, --help of the program and of each command (Qt's own would add a --help-all the program
// does not answer).
QCommandLineOption helpOption();
// Adds the help option and parses the arguments; the exit code when the command ends here: 0
// after printing the help asked for, or that of a usage error.
std::optional<int> parseCommandLine(QCommandLineParser &parser, const QStringList &arguments);

// --host, --port and --user of a MySQL server; the password from VERDAN_DB_PASSWORD or asked.
struct ServerOptions {
    QCommandLineOption host{QStringLiteral("host"), QStringLiteral("server MySQL"),
                            QStringLiteral("host"), QStringLiteral("localhost")};
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("port server MySQL"),
                            QStringLiteral("port"), QStringLiteral("3306")};
    QCommandLineOption user{QStringLiteral("user"), QStringLiteral("user server MySQL"),
                            QStringLiteral("user"), QStringLiteral("root")};

    void addTo(QCommandLineParser &parser) const { parser.addOptions({host, port, user}); }
    // Fills the server part of the settings; the problem for the user when the port is no
    // number.
    std::optional<QString> read(const QCommandLineParser &parser,
                                ConnectionSettings &settings) const;
};

// --protocol and --database of a station's database, with the server options under "mysql".
struct StationDatabaseOptions {
    QCommandLineOption protocol{QStringLiteral("protocol"), QStringLiteral("sqlite-3 atau mysql"),
                                QStringLiteral("protokol")};
    QCommandLineOption database{QStringLiteral("database"),
                                QStringLiteral("nama database (mysql) atau file (sqlite-3)"),
                                QStringLiteral("nama")};
    ServerOptions server;

    void addTo(QCommandLineParser &parser) const;
    // Parses the arguments into the settings, asking for the server password under "mysql";
    // the exit code when the command ends here: 0 after the help, or that of a usage error
    // when the command line is wrong, the protocol unknown, the name empty or the port no
    // number.
    std::optional<int> parse(QCommandLineParser &parser, const QStringList &arguments,
                             ConnectionSettings &settings) const;
};
