#pragma once

#include "Database.h"

#include <QStringList>

#include <functional>

// The MariaDB command-line programs the backup and the restore run.
enum class ClientTool {
    Dump,   // mariadb-dump, or mysqldump
    Client, // mariadb, or mysql
};

// Runs the tool, found on PATH, against the server of `server` (host, port, user) with the
// arguments that follow the connection options, feeding it `inputFile` when one is given.
// The password reaches it through an option file in memory only its owner can read, never
// on the command line or in a folder. The tool is killed when the program ends. Throws DbError
// carrying the tool's own error text unless it ran to the end with exit status 0. While it runs,
// `goOn` (when given) is asked every tenth of a second; false ends the tool and throws.
void runClientTool(ClientTool tool, const ConnectionSettings &server, const QStringList &arguments,
                   const QString &inputFile = {}, const std::function<bool()> &goOn = {});

// The message for a tool's failure while it wrote `file` (under the name `written` until
// complete): where the tool's text carries the system's error number ("Got errno 28 on
// write", "(Errcode: 13 ...)"), the file and the reason in Indonesian when its own write
// failed, the reason as the server's when the server failed (its temporary folder full,
// say), the tool's text below it; the tool's text alone otherwise.
QString toolWriteFailure(const QString &toolText, const QString &file, const QString &written);

// Whether the client program knows --sandbox, which refuses the client commands that reach
// the shell or files (\!, system, source, tee, pager).
bool clientHasSandbox();
