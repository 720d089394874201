#pragma once

#include "RemoteQueue.h"
#include "TestDatabase.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <deque>
#include <vector>

class QTcpSocket;

// The chain's central web endpoint for tests: an HTTP server on loopback, in the test's own
// event loop. It decodes each request's Base64 statement, runs "exec" requests on its own
// central MariaDB database (the central rendering of the schema) and replies "IDTRX =" +
// id + " => Execution successfully", and answers "open" requests with the rows as JSON.
// A failed statement is answered "Execution failed: ERROR <MariaDB error number>: <text>".
// A write whose (cabang, sumber, idtrx) already ran is acknowledged without running again,
// through a done-table written in the write's own transaction, unless a test turns that
// off. A request line longer than a web server takes is answered with HTTP 414. The next
// requests can be told to misbehave.
class CentralEndpoint : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        None,
        Hang,         // accept and never answer
        RunThenHang,  // run the statement, never answer: the acknowledgement is lost
        RunThenClose, // run the statement, close the connection without an answer
        Late,         // run, answer after delayMs
        OtherId,   // answer success for `text` as the id (the next id when empty), without running
        ErrorPage, // HTTP 500 with an HTML page
        Reject,    // answer the id with a failure that names no error number, without running
        Failed,    // answer the id with the MariaDB error number `text`, without running
        Canned,    // answer exactly `text`
        // Run, and answer a byte every delayMs (at once when it is 0):
        Trickled,      // the usual reply
        Chunked,       // in chunks, one with an extension, and a trailer
        BareLineFeeds, // as Chunked, every line ending in "\n" alone
        Endless,       // run, and answer a body without length or end
        Interim,       // run, and answer "100 Continue" and "103 Early Hints" before the reply
        Throttled,     // run, and answer at bytesPerSecond, as a slow link carries it; in
                       // chunks, without a length, where `chunked`
    };
    struct Behaviour {
        Behaviour(Fault fault = Fault::None, QString text = {}, int delayMs = 0)
            : fault(fault), text(std::move(text)), delayMs(delayMs)
        {
        }
        static Behaviour throttled(qint64 bytesPerSecond, bool chunked = false)
        {
            Behaviour slow(Fault::Throttled);
            slow.bytesPerSecond = bytesPerSecond;
            slow.chunked = chunked;
            return slow;
        }
        Fault fault;
        QString text;
        int delayMs;
        qint64 bytesPerSecond = 0;
        bool chunked = false;
    };
    // One request as it came.
    struct Received {
        QByteArray target; // the request target on the wire, still percent-encoded
        QByteArray userAgent;
        QString request; // "exec" or "open"
        QString idtrx;
        QString sql;
        QString cabang;
        QString sumber;
    };
    // The longest request target a web server takes.
    static constexpr int MaxTargetBytes = 8190;

    // How the central database came to be: made by this version, or made before it and
    // brought up by `--upgrade-central-database`.
    enum class Start { Fresh, Upgraded };
    // Creates these tables of the central rendering, or all of them when none are named.
    explicit CentralEndpoint(const QStringList &tables = {}, Start start = Start::Fresh);
    ~CentralEndpoint() override;

    // The settings' web URL and the base URL the program builds from it.
    QString webUrl() const;
    QString baseUrl() const { return syncBaseUrl(webUrl()); }
    Database &central() { return m_central.db(); }

    // Applies to the next requests, one behaviour each, in order.
    void misbehave(Behaviour behaviour) { m_script.push_back(std::move(behaviour)); }
    // While down, the central database behind the running endpoint cannot be reached: every
    // write is answered with ERROR 2002 and does not run.
    void setCentralDown(bool down) { m_centralDown = down; }
    // Until called again with an empty number, every write (not a read) is refused with this
    // MariaDB error number, unrun: also the resend of a refusal whose reply came too late.
    void refuseWrites(const QString &errorNumber) { m_refuseWrites = errorNumber; }
    // A remote command for the branch, as the chain's office leaves it.
    void addCommand(const QString &branch, const QString &sql);
    // Refuses connections and cuts the open ones, as a stopped server does.
    void stop();
    void restart();

    const QList<Received> &received() const { return m_received; }
    // The statements of the reads ("open" requests) so far, in order.
    QStringList reads() const;
    // Writes that ran on the central database.
    int executedWrites() const { return m_executed; }
    // Off: every write runs, also one that ran before, as an endpoint without a done-table.
    void setSkipRepeats(bool skip) { m_skipRepeats = skip; }

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Received &request);
    QString run(const Received &request);
    QString runWrite(const Received &request);
    QString rowsAsJson(const QString &sql);
    static void reply(QTcpSocket *socket, const QString &body, int status = 200);
    // Writes the bytes, a byte every byteDelayMs when it is set, then closes.
    static void send(QTcpSocket *socket, const QByteArray &bytes, int byteDelayMs);
    // Writes the bytes as fast as the time passed allows at bytesPerSecond, then closes: a
    // timer held up by a busy machine does not slow the whole.
    static void sendThrottled(QTcpSocket *socket, const QByteArray &bytes, qint64 bytesPerSecond);

    TestDatabase m_central{Protocol::MySql, QStringLiteral("central")};
    QTcpServer m_server;
    quint16 m_port = 0;
    std::deque<Behaviour> m_script;
    QList<Received> m_received;
    int m_executed = 0;
    bool m_skipRepeats = true;
    bool m_centralDown = false;
    QString m_refuseWrites;
};

// The replies no request to central may wait on past its bounds, each with the TimeoutWeb that
// shows it: one without end, far past any test's wait, which only the cap can end; one dripped,
// a byte every 0.25 s, whose whole would take a minute and more, ended by its deadline; and the
// reply after interim ones, which is read (answered).
struct HostileReply {
    const char *name;
    CentralEndpoint::Behaviour reply;
    int timeoutSeconds;
    bool answered;
};
const std::vector<HostileReply> &hostileReplies();
