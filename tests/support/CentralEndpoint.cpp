/*
 * Serves a central synchronisation endpoint over HTTP on the local host for tests. The constructor
 * builds the central tables, fresh or as an old schema upgraded, and starts listening. Each
 * connection's head is gathered until its blank line, its query string is parsed into a `Received`
 * record and kept in `m_received`, and `answer` takes the next scripted `Behaviour` to reply
 * normally or with a chosen fault. Reads (request=open) return rows as JSON. Writes run in a
 * transaction that can skip repeats by branch, source and id, and every reply body has the form
 * "IDTRX = id => text".
 */
#include "CentralEndpoint.h"

#include "CentralUpgrade.h"

#include "DbError.h"
#include "SchemaDatabase.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

// Only the head is read. The answer is sent once this blank line arrives, and any request body is
// ignored.
const QByteArray HeaderEnd = "\r\n\r\n";

// For example, id 0000000001 and "Execution successfully" give "IDTRX = 0000000001 => Execution
// successfully".
QString replyFor(const QString &idtrx, const QString &text)
{
    return QStringLiteral("IDTRX = ") + idtrx + QStringLiteral(" => ") + text;
}

// A statement the central database refused, with MariaDB's error number.
struct CentralFailure {
    QString number;
    QString text;
};

// Runs the statement with `QSqlQuery` directly, so the driver's native error number can be thrown
// with its text and turned by `run` into a failure reply.
void runCentral(Database &db, const QString &sql)
{
    QSqlQuery query(db.handle());
    if (!query.exec(sql))
        throw CentralFailure{query.lastError().nativeErrorCode(), query.lastError().databaseText()};
}

// For example, number N and text T give "Execution failed: ERROR N: T".
QString failureText(const QString &number, const QString &text)
{
    return QStringLiteral("Execution failed: ERROR ") + number + QStringLiteral(": ") + text;
}

// The reply of a server that sends its body in chunks, the last one followed by a trailer.
QByteArray chunkedReply(const QByteArray &content, const QByteArray &lineEnd)
{
    QByteArray response = "HTTP/1.1 200 OK" + lineEnd + "Content-Type: text/html; charset=utf-8"
                          + lineEnd + "Transfer-Encoding: chunked" + lineEnd + lineEnd;
    // Splits the content into 16-byte chunks, each headed by its size in hex, with an extension on
    // the first. A 40-byte body gives chunks headed "10;ext=1", "10" and "8".
    for (qsizetype at = 0; at < content.size(); at += 16) {
        const QByteArray chunk = content.mid(at, 16);
        response += QByteArray::number(chunk.size(), 16) + (at == 0 ? ";ext=1" : "") + lineEnd
                    + chunk + lineEnd;
    }
    // A zero-size chunk ends the body, followed by one trailer header and the closing blank line.
    return response + "0" + lineEnd + "X-Trailer: 1" + lineEnd + lineEnd;
}

// The usual reply: the body's length given ahead of it.
QByteArray framedReply(const QString &body, int status)
{
    const QByteArray content = body.toUtf8();
    // Only 200 and 414 have their own reason phrase. Any other status is labelled Internal Server
    // Error.
    const QByteArray reason = status == 200   ? " OK"
                              : status == 414 ? " Request-URI Too Long"
                                              : " Internal Server Error";
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + reason + "\r\n";
    response += "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
    return response + "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n"
           + content;
}

// Encodes one value as a JSON string by wrapping it in a one-element array and cutting off the
// brackets. abc becomes "abc" with quotes and escapes, and a null value becomes null.
QString jsonString(const QVariant &value)
{
    const QJsonValue json = value.isNull() ? QJsonValue() : QJsonValue(value.toString());
    const QByteArray array = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

// Listens on a free port of the local host and keeps the port, so that `restart` can reuse the
// same URL. Failing to listen throws.
CentralEndpoint::CentralEndpoint(const QStringList &tables, Start start)
{
    if (start == Start::Fresh) {
        createSchemaTables(central(), DdlTarget::Central, tables);
    } else {
        createOldCentralTables(central(), tables);
        upgradeCentralDatabase(central(), tables);
    }
    // The endpoint's own record of the writes it ran, so a resent one runs once.
    central().execDirect(
        QStringLiteral("create table tendpoint_done (cabang varchar(20) not null, sumber "
                       "varchar(40) not null, idtrx varchar(20) not null, "
                       "primary key (cabang,sumber,idtrx))"));
    // Connected before listening, so no connection can arrive unhandled.
    connect(&m_server, &QTcpServer::newConnection, this, &CentralEndpoint::onConnection);
    if (!m_server.listen(QHostAddress::LocalHost))
        throw DbError(QStringLiteral("endpoint cannot listen: ") + m_server.errorString());
    m_port = m_server.serverPort();
}

CentralEndpoint::~CentralEndpoint()
{
    stop();
}

QString CentralEndpoint::webUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/sinkron.php").arg(m_port);
}

// Stores the command's UTF-8 in base64 in tperintah, under the given branch code.
void CentralEndpoint::addCommand(const QString &branch, const QString &sql)
{
    central().execute(QStringLiteral("insert into tperintah(kodecabang,perintah) values(:b,:p)"),
                      {{QStringLiteral(":b"), branch},
                       {QStringLiteral(":p"), QString::fromLatin1(sql.toUtf8().toBase64())}});
}

// Returns the SQL of the read requests only, in the order they arrived.
QStringList CentralEndpoint::reads() const
{
    QStringList statements;
    for (const Received &request : m_received) {
        if (request.request == u"open")
            statements << request.sql;
    }
    return statements;
}

// Closes the listener and aborts every socket still open. This finds all of them because each is
// made a child of the endpoint.
void CentralEndpoint::stop()
{
    m_server.close();
    for (QTcpSocket *socket : findChildren<QTcpSocket *>())
        socket->abort();
}

// Listens again on the port kept from the constructor, and throws if that port cannot be had.
void CentralEndpoint::restart()
{
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        throw DbError(QStringLiteral("endpoint cannot listen again: ") + m_server.errorString());
}

void CentralEndpoint::onConnection()
{
    // Each socket is parented to the endpoint so `stop` can reach it, and is deleted once the
    // client disconnects.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CentralEndpoint::onReadable(QTcpSocket *socket)
{
    // The head grows across readyRead calls in a dynamic property. The answered flag ensures one
    // reply per connection, even if more bytes come after the blank line.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains(HeaderEnd) || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    // The target is the second word of the request line. The User-Agent header is matched without
    // regard to case, and its value starts after the 11 characters of "user-agent:".
    const QList<QByteArray> lines = head.left(head.indexOf(HeaderEnd)).split('\n');
    Received request;
    request.target = lines.value(0).split(' ').value(1);
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("user-agent:"))
            request.userAgent = line.mid(11).trimmed();
    }
    // The whole target is percent-decoded before the split on '&'. With no '?', indexOf gives -1
    // and the whole target is parsed as pairs.
    const QByteArray decoded = QByteArray::fromPercentEncoding(request.target);
    for (const QByteArray &pair : decoded.mid(decoded.indexOf('?') + 1).split('&')) {
        const QByteArray name = pair.left(pair.indexOf('='));
        const QByteArray value = pair.mid(name.size() + 1);
        if (name == "query")
            request.sql = QString::fromUtf8(QByteArray::fromBase64(value));
        else if (name == "request")
            request.request = QString::fromLatin1(value);
        else if (name == "idtrx")
            request.idtrx = QString::fromLatin1(value);
        else if (name == "cabang")
            request.cabang = QString::fromUtf8(value);
        else if (name == "sumber")
            request.sumber = QString::fromUtf8(value);
    }
    // Recorded before the length check, so an over-long request still counts as received.
    m_received << request;
    if (request.target.size() > MaxTargetBytes)
        reply(socket, QStringLiteral("<html><body><h1>414 Request-URI Too Long</h1></body></html>"),
              414);
    else
        answer(socket, request);
}

// Each answered request uses up one scripted behaviour. When the script is empty, a
// default-constructed `Behaviour` is used. The Hang and RunThenHang cases send nothing and leave
// the connection open, the second after running the statement.
void CentralEndpoint::answer(QTcpSocket *socket, const Received &request)
{
    Behaviour behaviour;
    if (!m_script.empty()) {
        behaviour = std::move(m_script.front());
        m_script.pop_front();
    }
    switch (behaviour.fault) {
    case Fault::None:
        reply(socket, run(request));
        break;
    case Fault::Hang:
        break;
    case Fault::RunThenHang:
        run(request);
        break;
    case Fault::RunThenClose:
        run(request);
        socket->disconnectFromHost();
        break;
    case Fault::Late: {
        const QString body = run(request);
        QTimer::singleShot(behaviour.delayMs, socket, [socket, body] { reply(socket, body); });
        break;
    }
    case Fault::OtherId: {
        // Without a given id, the reply carries the next id, padded to 10 digits: 0000000007
        // becomes 0000000008.
        const QString other =
            behaviour.text.isEmpty()
                ? QString::number(request.idtrx.toLongLong() + 1).rightJustified(10, u'0')
                : behaviour.text;
        reply(socket, replyFor(other, QStringLiteral("Execution successfully")));
        break;
    }
    case Fault::ErrorPage:
        reply(socket,
              QStringLiteral("<html><body><h1>500 Internal Server Error</h1></body></html>"), 500);
        break;
    case Fault::Reject:
        reply(socket, replyFor(request.idtrx, QStringLiteral("Execution failed: ditolak")));
        break;
    case Fault::Failed:
        reply(socket,
              replyFor(request.idtrx, failureText(behaviour.text, QStringLiteral("gagal"))));
        break;
    case Fault::Canned:
        reply(socket, behaviour.text);
        break;
    case Fault::Trickled:
        send(socket, framedReply(run(request), 200), behaviour.delayMs);
        break;
    case Fault::Chunked:
        send(socket, chunkedReply(run(request).toUtf8(), "\r\n"), behaviour.delayMs);
        break;
    case Fault::BareLineFeeds:
        send(socket, chunkedReply(run(request).toUtf8(), "\n"), behaviour.delayMs);
        break;
    // The 100 and 103 interim responses come before the real 200, all sent a byte at a time.
    case Fault::Interim:
        send(socket,
             "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </gaya.css>\r\n\r\n"
                 + framedReply(run(request), 200),
             behaviour.delayMs);
        break;
    case Fault::Throttled: {
        const QString body = run(request);
        sendThrottled(socket,
                      behaviour.chunked ? chunkedReply(body.toUtf8(), "\r\n")
                                        : framedReply(body, 200),
                      behaviour.bytesPerSecond);
        break;
    }
    // No length is given, and each completed write triggers another 16,384 spaces.
    case Fault::Endless: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + run(request).toUtf8());
        // More whenever the last went out, until the client hangs up.
        const auto more = [socket] { socket->write(QByteArray(16384, ' ')); };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        break;
    }
    }
}

// Failures of the statement or the database become failure replies under the request's id, so the
// client always gets a body.
QString CentralEndpoint::run(const Received &request)
{
    try {
        if (request.request == u"open")
            return replyFor(request.idtrx, rowsAsJson(request.sql));
        return runWrite(request);
    } catch (const CentralFailure &e) {
        return replyFor(request.idtrx, failureText(e.number, e.text));
    } catch (const DbError &e) {
        return replyFor(request.idtrx, QStringLiteral("Execution failed: ") + e.message());
    }
}

// A simulated outage or refusal throws before any transaction. With `m_skipRepeats`, a write whose
// branch, source and id are already recorded is not run again, yet it still gets the success
// reply. `m_executed` counts only the statements actually run.
QString CentralEndpoint::runWrite(const Received &request)
{
    if (m_centralDown)
        throw CentralFailure{QStringLiteral("2002"),
                             QStringLiteral("Can't connect to local server through socket")};
    if (!m_refuseWrites.isEmpty())
        throw CentralFailure{m_refuseWrites, QStringLiteral("ditolak")};
    const Binds key{{QStringLiteral(":c"), request.cabang},
                    {QStringLiteral(":s"), request.sumber},
                    {QStringLiteral(":i"), request.idtrx}};
    // The central database keeps no counter table.
    Transaction transaction(central(), Transaction::Counter::AtFirstCopy);
    const bool done =
        m_skipRepeats
        && central()
                   .scalar(QStringLiteral("select count(*) from tendpoint_done where cabang=:c "
                                          "and sumber=:s and idtrx=:i"),
                           key)
                   .toInt()
               > 0;
    if (!done) {
        runCentral(central(), request.sql);
        if (m_skipRepeats) {
            central().execute(QStringLiteral("insert into tendpoint_done(cabang,sumber,idtrx) "
                                             "values(:c,:s,:i)"),
                              key);
        }
        ++m_executed;
    }
    transaction.commit();
    return replyFor(request.idtrx, QStringLiteral("Execution successfully"));
}

// The rows as a PHP endpoint prints them: members in column order, values as strings.
QString CentralEndpoint::rowsAsJson(const QString &sql)
{
    // For example, one row with id 1 and a null name gives [{"id":"1","name":null}]. No rows give
    // [].
    QSqlQuery rows = central().exec(sql);
    QStringList objects;
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QStringList members;
        for (int i = 0; i < record.count(); ++i)
            members << jsonString(record.fieldName(i)) + u':' + jsonString(record.value(i));
        objects << QStringLiteral("{") + members.join(u',') + QStringLiteral("}");
    }
    return QStringLiteral("[") + objects.join(u',') + QStringLiteral("]");
}

void CentralEndpoint::reply(QTcpSocket *socket, const QString &body, int status)
{
    // Sent at once, with the connection closed after it.
    send(socket, framedReply(body, status), 0);
}

// A delay of zero or less writes everything and closes. Otherwise one byte goes out per tick: a
// 100-byte reply at 250 ms takes 25 seconds.
void CentralEndpoint::send(QTcpSocket *socket, const QByteArray &bytes, int byteDelayMs)
{
    if (byteDelayMs <= 0) {
        socket->write(bytes);
        socket->disconnectFromHost();
        return;
    }
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent = qsizetype(0)]() mutable {
        socket->write(bytes.mid(sent++, 1));
        if (sent < bytes.size())
            return;
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(byteDelayMs);
}

void CentralEndpoint::sendThrottled(QTcpSocket *socket, const QByteArray &bytes,
                                    qint64 bytesPerSecond)
{
    // Every 5 ms, writes what is due by the elapsed time: at 1,000 bytes per second, 120 bytes are
    // due after 120 ms. The amount never passes the reply's size, and the connection closes once
    // all has gone.
    auto *timer = new QTimer(socket);
    timer->setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    connect(timer, &QTimer::timeout, socket,
            [socket, timer, bytes, bytesPerSecond, clock, sent = qsizetype(0)]() mutable {
                const qsizetype due =
                    std::min<qint64>(bytes.size(), clock.elapsed() * bytesPerSecond / 1000);
                socket->write(bytes.sliced(sent, due - sent));
                sent = due;
                if (sent < bytes.size())
                    return;
                timer->stop();
                socket->disconnectFromHost();
            });
    timer->start(5);
}

// The table is built once, on first use, and the same vector is returned on every call.
const std::vector<HostileReply> &hostileReplies()
{
    using Fault = CentralEndpoint::Fault;
    static const std::vector<HostileReply> replies{
        {"without end", {Fault::Endless}, 120, false},
        {"a byte every 0.25 s", {Fault::Trickled, {}, 250}, 2, false},
        {"103 then 200", {Fault::Interim}, 120, true},
    };
    return replies;
}
