#include "SingleTransmission.h"

#include <QSslSocket>

#include <optional>
#include <utility>

namespace {

struct Response {
    int status = 0;
    QByteArray body;
};

// The response when it is whole: a status line, headers, and the body up to Content-Length
// or, without one, up to the close.
std::optional<Response> parseResponse(const QByteArray &bytes, bool closed)
{
    const qsizetype headerEnd = bytes.indexOf("\r\n\r\n");
    if (!bytes.startsWith("HTTP/") || headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    bool numeric = false;
    const int status = lines.first().split(' ').value(1).toInt(&numeric);
    if (!numeric)
        return std::nullopt;
    Response response{status, bytes.mid(headerEnd + 4)};
    for (const QByteArray &line : lines) {
        if (!line.toLower().startsWith("content-length:"))
            continue;
        const qsizetype length = line.mid(15).trimmed().toLongLong(&numeric);
        if (!numeric || response.body.size() < length)
            return std::nullopt; // cut short, or still coming
        response.body.truncate(length);
        return response;
    }
    if (!closed)
        return std::nullopt;
    return response;
}

} // namespace

SingleTransmission::SingleTransmission(const QByteArray &encodedUrl, QByteArray userAgent,
                                       int timeoutMs, QObject *parent)
    : QObject(parent), m_url(QUrl::fromEncoded(encodedUrl, QUrl::StrictMode)),
      m_userAgent(std::move(userAgent))
{
    // Path and query exactly as encoded: the part after "scheme://authority".
    const qsizetype authority = encodedUrl.indexOf("//");
    const qsizetype path = authority < 0 ? -1 : encodedUrl.indexOf('/', authority + 2);
    m_target = path < 0 ? QByteArray("/") : encodedUrl.mid(path);
    m_idle.setSingleShot(true);
    m_idle.setInterval(timeoutMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { finish(false); });
}

void SingleTransmission::Start()
{
    const bool tls = m_url.scheme() == u"https";
    QSslSocket *socket = new QSslSocket(this);
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this, [this] {
        QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']'; // an IPv6 address
        if (m_url.port() != -1)
            host += ':' + QByteArray::number(m_url.port());
        m_socket->write(
            "GET " + m_target + " HTTP/1.0\r\nHost: " + host + "\r\nUser-Agent: " + m_userAgent
            + "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n");
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_idle.start(); });
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        m_received += m_socket->readAll();
        m_idle.start();
        if (parseResponse(m_received, false))
            finish(false);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] { finish(true); });
    // A close comes as "disconnected" as well; any other error ends the try unanswered.
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(false);
    });
    m_idle.start();
    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
    if (tls)
        socket->connectToHostEncrypted(m_url.host(), port);
    else
        socket->connectToHost(m_url.host(), port);
}

void SingleTransmission::Abort()
{
    OnDone = nullptr;
    finish(false);
}

void SingleTransmission::finish(bool closed)
{
    m_idle.stop();
    if (!m_socket)
        return;
    m_received += m_socket->readAll();
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    const std::optional<Response> response = parseResponse(m_received, closed);
    if (auto done = std::exchange(OnDone, nullptr))
        done(response.has_value(), response ? response->status : 0,
             response ? response->body : QByteArray());
}
