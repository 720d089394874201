#pragma once

#include <QStringList>

#include <optional>

// "verdan --version" (or -v): prints the program's name and version and exits.
bool isVersionCommand(int argc, char **argv);
int runVersionCommand(const QStringList &arguments);

// "verdan --help" (or -h): prints what the program does and its commands and exits; each
// command's own --help tells its options.
bool isHelpCommand(int argc, char **argv);
int runHelpCommand(const QStringList &arguments);

// The first argument that is neither the program's (its commands answer their own) nor one of
// Qt's own options for the window (-platform, -style and the like, with their values); nothing
// when every one is known. An unknown one must not open the window, which writes a Setting.ini
// into the working folder.
std::optional<QString> unknownArgument(int argc, char **argv);
// Says that the argument is unknown, then the program's help; the exit code of a usage error.
int refuseUnknownArgument(const QString &argument);
