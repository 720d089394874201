/*
 * Sends one GET and reads its reply through HttpResponseReader, reporting the outcome once through
 * OnDone. Start() opens a QSslSocket, whose connected, bytesWritten, readyRead, disconnected and
 * errorOccurred signals drive the exchange; every ending path goes through finish(). A single-shot
 * timer and a deadline both start in Start(): the timer ends a silent wait, and the deadline
 * judges whether bytes already read arrived late.
 */
#include "SingleTransmission.h"

#include <QSslSocket>

#include <utility>

SingleTransmission::SingleTransmission(const QByteArray &encodedUrl, QByteArray userAgent,
                                       int timeoutMs, qsizetype maxBytes, QObject *parent)
    : QObject(parent), m_url(QUrl::fromEncoded(encodedUrl, QUrl::StrictMode)),
      m_userAgent(std::move(userAgent)), m_reader(maxBytes), m_timeoutMs(timeoutMs)
{
    // Path and query exactly as encoded: the part after "scheme://authority".
    const qsizetype authority = encodedUrl.indexOf("//");
    const qsizetype path = authority < 0 ? -1 : encodedUrl.indexOf('/', authority + 2);
    m_target = path < 0 ? QByteArray("/") : encodedUrl.mid(path);
    m_expiry.setSingleShot(true);
    m_expiry.setTimerType(Qt::PreciseTimer);
    connect(&m_expiry, &QTimer::timeout, this, [this] { finish(false); });
}

void SingleTransmission::Start()
{
    const bool tls = m_url.scheme() == u"https";
    // Both start here, so the timeout counts from Start() rather than from construction.
    m_deadline.setRemainingTime(m_timeoutMs, Qt::PreciseTimer);
    m_expiry.start(m_timeoutMs);
    QSslSocket *socket = new QSslSocket(this);
    // What a reply may hold, so an endless one is not read into memory whole.
    socket->setReadBufferSize(m_reader.maxBytes());
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this, [this] {
        QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']'; // an IPv6 address
        // The Host header carries the port only when the URL names one.
        if (m_url.port() != -1)
            host += ':' + QByteArray::number(m_url.port());
        m_socket->write(
            "GET " + m_target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + m_userAgent
            + "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n");
    });
    // Only bytes handed to the network count: a certificate refused holds them back.
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_left = true; });
    connect(socket, &QTcpSocket::readyRead, this, &SingleTransmission::read);
    // Passing true lets the reader end a reply that has no length on the server's close.
    connect(socket, &QTcpSocket::disconnected, this, [this] { finish(true); });
    // A close comes as "disconnected" as well; any other error ends the try unanswered.
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(false);
    });
    // With no port in the URL, 443 is used for https and 80 otherwise.
    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
    if (tls)
        socket->connectToHostEncrypted(m_url.host(), port);
    else
        socket->connectToHost(m_url.host(), port);
}

void SingleTransmission::Abort()
{
    // Cleared first, so finish() finds no callback to run.
    OnDone = nullptr;
    finish(false);
}

void SingleTransmission::read()
{
    // Any state other than Reading (whole, too long or broken) ends the exchange here.
    if (m_deadline.hasExpired()
        || m_reader.feed(m_socket->readAll()) != HttpResponseReader::State::Reading)
        finish(false);
}

void SingleTransmission::finish(bool closed)
{
    m_expiry.stop();
    // A null socket means finish() already ran, so a later timer or signal does nothing.
    if (!m_socket)
        return;
    m_late = m_deadline.hasExpired();
    // A reply whose bytes came after the deadline is not fed, and so is never whole.
    if (!m_late) {
        m_reader.feed(m_socket->readAll());
        if (closed)
            m_reader.close();
    }
    // Disconnected first, so the disconnected signal raised by abort() does not re-enter finish().
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    const bool answered = !m_late && m_reader.state() == HttpResponseReader::State::Whole;
    // The exchange clears OnDone before the call, so it runs at most once even if finish() is
    // reached again.
    if (auto done = std::exchange(OnDone, nullptr))
        done(answered, answered ? m_reader.status() : 0, answered ? m_reader.body() : QByteArray());
}
