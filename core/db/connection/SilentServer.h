#pragma once

#include <QtGlobal>

class QSqlDatabase;
struct ConnectionSettings;

// How long a statement, or a new connection, waits for a server that gives no answer at all
// (its PC's power cut, a cable pulled, a switch gone, a hung server), where the system would
// wait some fifteen minutes: a cashier's action fails within it, while a live server greets a
// new connection well within it however long its statements run.
inline constexpr int SilentServerSeconds = 10;

// A call to a server (a statement, a transaction's start, commit or rollback) while it waits
// for its answer, as the watch for silent servers knows it. Once a call has waited half the
// bound, the watch asks that server on a connection of its own; when no answer comes within
// the rest of the bound, it shuts the socket of every call that was waiting on that server,
// so each fails as a lost connection does. A server that answers is asked again a while
// later: its statements are never cut, however long they run. One watch in the program, on a
// thread of its own; nothing is watched for a connection that is not to a MySQL server.
class ServerWait {
public:
    ServerWait(const QSqlDatabase &connection, const ConnectionSettings &server);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // The call has returned: whether the watch shut its socket meanwhile.
    bool end();

private:
    quint64 m_id = 0;
};
