#pragma once

#include "Database.h"

#include <QString>

class IniFile;
class MainState;

// The local connection as the connection window holds it.
struct LocalConnectionForm {
    QString host;
    QString user;
    QString password;
    QString database;
    QString port;
    QString protocol; // "mysql" or "sqlite-3"
    bool connectAtStart = false;
};

// The values as a connection; an SQLite file named without a folder is looked for in the
// working folder, as start-up does.
ConnectionSettings connectionSettingsOf(const LocalConnectionForm &form, const QString &workFolder);

struct LocalConnectionTest {
    bool connected = false;
    bool hasSchema = false; // the program's tables are there
    QString failure;        // the reason when not connected
};

// Tries the values on a connection of its own, so the program's connection stays as it
// is; an SQLite file that does not exist is never created by the test.
LocalConnectionTest testLocalConnection(const ConnectionSettings &settings);

// After a successful test on a station without a database, the values become the ones
// restore and backup use; a station that runs on its database keeps its own.
void takeTestedConnection(MainState &state, const LocalConnectionForm &form);

// [Koneksi] Host, User, Pass, DB, port, prot and KonekDB.
void saveLocalConnection(IniFile &ini, const LocalConnectionForm &form);

// The address typed into the memo: its lines joined, blanks around them dropped.
QString webUrlOf(const QString &memoText);

// The transaction id of the online test; beside the command poll's, never a queue id.
extern const QString OnlineTestId;

// The read request that asks the central endpoint for the branch, not yet percent-encoded.
QString onlineTestUrl(const QString &webUrl, const QString &branchCode);

enum class OnlineTestResult {
    NoAnswer,         // nothing came back, or the connection failed
    ForeignAnswer,    // not a reply of the endpoint to this test
    BranchUnknown,    // the endpoint does not list the branch code
    BranchRegistered, // a returned row holds exactly the branch code
};

OnlineTestResult onlineTestResult(const QString &reply, const QString &branchCode);

struct OnlineSettingsForm {
    QString branchCode;
    QString webUrl;
    bool online = false;
};

// Stores the online settings as topsi rows (while a database is ready) and in Setting.ini,
// in one transaction, then gives them to the running station: with synchronisation on,
// the request base address is set at once, so no row is queued without it. A file that
// cannot be written throws and changes neither.
void saveOnlineSettings(MainState &state, IniFile &ini, const OnlineSettingsForm &form);
