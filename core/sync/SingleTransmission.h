#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// One HTTP/1.0 GET written once over a connection of its own. Qt's network layer sends a
// request again by itself when the connection closes before the reply, also on a fresh
// connection; here a close before the reply is the request's outcome, so an error reply
// always answers the only transmission.
class SingleTransmission : public QObject {
    Q_OBJECT
public:
    // The target as given: the URL's percent-encoded path and query go on the wire unchanged.
    SingleTransmission(const QByteArray &encodedUrl, QByteArray userAgent, int timeoutMs,
                       QObject *parent = nullptr);

    // Called once: answered is false when no whole response came (refused, closed, timed out).
    std::function<void(bool answered, int status, const QByteArray &body)> OnDone;

    void Start();
    // Drops the request without calling OnDone.
    void Abort();

private:
    // closed: the server closed the connection, which ends a response without a length.
    void finish(bool closed);

    QUrl m_url;
    QByteArray m_target;
    QByteArray m_userAgent;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_received;
    QTimer m_idle; // no byte in either direction for this long ends the try
};
