#pragma once

#include <QObject>
#include <QSslSocket>

// The XMPP connection on the window thread: a TCP link that STARTTLS upgrades. The server's
// certificate is checked against the system's CAs plus an optional CA file, or matched by
// its SHA-256 fingerprint for a shop's self-signed server; any other certificate fails.
class TTCPClient : public QObject {
    Q_OBJECT
public:
    explicit TTCPClient(QObject *parent = nullptr);
    ~TTCPClient() override;

    QString Host;
    quint16 Port = 5222;
    // The name the certificate must carry (the XMPP domain).
    QString PeerName;
    QString CaFile;
    QString Fingerprint;

    bool Connected() const { return m_connected; }
    bool Encrypted() const { return m_socket.isEncrypted(); }
    void Connect();
    void Disconnect();
    void StartTLS();
    void Send(const QByteArray &data);

Q_SIGNALS:
    void OnConnected();
    void OnDisconnected();
    void OnTlsReady();
    void OnTlsFailed(const QString &text);
    void OnData(const QByteArray &data);
    void OnSocketError(const QString &text);
    void OnConnectFailed(const QString &text);

private:
    void socketError(QAbstractSocket::SocketError error);
    void sslErrors(const QList<QSslError> &errors);

    QSslSocket m_socket;
    bool m_connected = false;
    bool m_connecting = false;
    QString m_tlsError;
};

// "AB:CD:..." or "abcd...": the SHA-256 digest of a certificate, as a shop may write it.
QByteArray normalisedFingerprint(const QString &text);
// The certificate's SHA-256 digest as "AB:CD:...".
QString fingerprintText(const QSslCertificate &certificate);
