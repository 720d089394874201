#pragma once

#include <QStringList>

// "verdan --version" (or -v): prints the program's name and version and exits.
bool isVersionCommand(int argc, char **argv);
int runVersionCommand(const QStringList &arguments);

// "verdan --help" (or -h): prints what the program does and its commands and exits; each
// command's own --help tells its options.
bool isHelpCommand(int argc, char **argv);
int runHelpCommand(const QStringList &arguments);
