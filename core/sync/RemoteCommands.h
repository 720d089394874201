#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// The rows of a command-poll reply with the array brackets removed, one object per line.
QString pollReplyText(const QString &reply);
// The lines of that text, trimmed.
QStringList pollReplyLines(const QString &text);

// Whether a line lists a command: an object whose first member is "perintah".
bool isCommandLine(const QString &line);

// One command as the poll lists it.
struct RemoteCommand {
    QString base64; // member "perintah"
    QString sql;    // its decoded text, white space in the Base64 ignored
    QString id;     // member "id" as text, a whole number
};

// What reading a command line gave: the command, or why it cannot run.
struct CommandRead {
    std::optional<RemoteCommand> command;
    enum class Fault { None, NotJson, NotBase64, IdNotWhole } fault = Fault::None;
    QString faultText; // the Base64 text or the id that failed
};
CommandRead readCommandLine(const QString &line);

// The poll's statement: the branch's next commands after the one last applied, two or the
// first alone ("select perintah,id from tperintah where kodecabang=<branch> [and id>N] order
// by id limit <limit>").
QString commandPoll(const QString &branchCode, const QString &lastApplied, int limit);
// The id of the last command applied here, '' before the first; kept in `topsi`.
QString lastAppliedCommand(Database &db);
// Records the command as applied, inside the command's own transaction.
void storeLastAppliedCommand(Database &db, const QString &id);

// "delete from tperintah where id=" + id: the central deletion of an applied command.
QString commandDeletion(const QString &id);

// Whether the deletion of this command still waits in the queue: the command was applied
// and must not run again when the poll lists it once more.
bool commandDeletionWaiting(Database &db, const QString &id);
