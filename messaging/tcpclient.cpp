/*
 * Wraps a QSslSocket as a link that starts as plain TCP and is upgraded by StartTLS. m_connecting
 * holds from Connect until the socket connects or fails, and m_connected from connected until
 * disconnected. Those two flags decide which signal a socket error becomes. sslErrors either
 * accepts a certificate whose SHA-256 digest matches Fingerprint or keeps the error text in
 * m_tlsError, which socketError then reports as OnTlsFailed before aborting. Send and StartTLS do
 * nothing unless connected.
 */
#include "tcpclient.h"

#include <QSslConfiguration>

// Strips colons and blanks and decodes the hex, so "AB:CD" and "ab cd" both give the bytes 0xAB
// 0xCD. An empty text gives an empty array, which sslErrors reads as no fingerprint set.
QByteArray normalisedFingerprint(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    return QByteArray::fromHex(hex.toLatin1());
}

TTCPClient::TTCPClient(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QSslSocket::connected, this, [this] {
        m_connecting = false;
        m_connected = true;
        Q_EMIT OnConnected();
    });
    connect(&m_socket, &QSslSocket::disconnected, this, [this] {
        // A disconnect without an earlier connect, such as after an aborted attempt, emits
        // nothing.
        if (!m_connected)
            return;
        m_connected = false;
        Q_EMIT OnDisconnected();
    });
    connect(&m_socket, &QSslSocket::readyRead, this, [this] {
        const QByteArray data = m_socket.readAll();
        if (!data.isEmpty())
            Q_EMIT OnData(data);
    });
    connect(&m_socket, &QSslSocket::encrypted, this, &TTCPClient::OnTlsReady);
    connect(&m_socket, &QSslSocket::errorOccurred, this, &TTCPClient::socketError);
    connect(&m_socket, &QSslSocket::sslErrors, this, &TTCPClient::sslErrors);
}

TTCPClient::~TTCPClient()
{
    // Closing during destruction reports nothing, but what was sent last (the final presence
    // and the stream's end) still goes out before the socket closes.
    m_socket.disconnect(this);
    if (m_socket.state() == QAbstractSocket::ConnectedState
        || m_socket.state() == QAbstractSocket::ClosingState) {
        m_socket.disconnectFromHost();
        // disconnectFromHost may close at once when nothing is pending, so only a socket still
        // closing is waited for, at most two seconds; abort then drops whatever is left.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(2000);
    }
    m_socket.abort();
}

void TTCPClient::Connect()
{
    if (m_connected || m_connecting)
        return;
    // Set before connectToHost so that an error reported while connecting becomes OnConnectFailed.
    m_connecting = true;
    // Otherwise a previous link's TLS error would turn a later plain socket error into
    // OnTlsFailed.
    m_tlsError.clear();
    m_socket.abort();
    m_socket.connectToHost(Host, Port);
}

void TTCPClient::Disconnect()
{
    if (m_connecting) {
        m_connecting = false;
        m_socket.abort();
    }
    if (m_connected)
        m_socket.disconnectFromHost();
}

void TTCPClient::StartTLS()
{
    if (!m_connected)
        return;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The CA file's certificates are added to the default CAs, not put in their place.
    if (!CaFile.isEmpty()) {
        QList<QSslCertificate> cas = config.caCertificates();
        cas += QSslCertificate::fromPath(CaFile);
        config.setCaCertificates(cas);
    }
    m_socket.setSslConfiguration(config);
    // The certificate must name PeerName; without one, the host the socket dialled is checked.
    m_socket.setPeerVerifyName(PeerName.isEmpty() ? Host : PeerName);
    m_socket.startClientEncryption();
}

void TTCPClient::Send(const QByteArray &data)
{
    if (m_connected)
        m_socket.write(data);
}

void TTCPClient::sslErrors(const QList<QSslError> &errors)
{
    const QByteArray wanted = normalisedFingerprint(Fingerprint);
    const QSslCertificate peer = m_socket.peerCertificate();
    // The errors are set aside only when a fingerprint is set and equals the peer's SHA-256
    // digest. Otherwise the handshake fails and socketError reports the text kept here.
    if (!wanted.isEmpty() && !peer.isNull() && peer.digest(QCryptographicHash::Sha256) == wanted) {
        m_socket.ignoreSslErrors(errors);
        return;
    }
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    m_tlsError = texts.join(QStringLiteral("; "));
    // What a shop whose own server this is can do about it, with the digest to compare.
    m_tlsError += QStringLiteral(". Bila server ini milik toko sendiri, isi File CA (jca) di "
                                 "Pengaturan dengan sertifikat CA server, atau Fingerprint "
                                 "(jfinger) dengan sidik sertifikatnya setelah dicocokkan di "
                                 "server");
    // The digest is in the same AB:CD form the Fingerprint setting accepts, so it can be copied
    // there once it has been compared on the server.
    if (!peer.isNull())
        m_tlsError += QStringLiteral(": ") + fingerprintText(peer);
}

QString fingerprintText(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

void TTCPClient::socketError(QAbstractSocket::SocketError error)
{
    const QString text = QString::number(int(error)) + QLatin1Char(',') + m_socket.errorString();
    // A failure before the link was up goes to OnConnectFailed only.
    if (m_connecting) {
        m_connecting = false;
        Q_EMIT OnConnectFailed(text);
        return;
    }
    // Errors arriving after the link has already ended are dropped.
    if (!m_connected)
        return;
    if (error == QAbstractSocket::SslHandshakeFailedError || !m_tlsError.isEmpty()) {
        // Nothing more goes over a link whose server could not be trusted.
        Q_EMIT OnTlsFailed(m_tlsError.isEmpty() ? m_socket.errorString() : m_tlsError);
        m_socket.abort();
        return;
    }
    Q_EMIT OnSocketError(text);
    // After a remote close the socket disconnects by itself; any other error aborts the link here.
    if (error != QAbstractSocket::RemoteHostClosedError)
        m_socket.abort();
}
