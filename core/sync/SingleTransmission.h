#pragma once

#include "HttpResponseReader.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// One HTTP/1.1 GET written once over a connection of its own, closed after the reply. Qt's
// network layer sends a request again by itself when the connection closes before the
// reply, also on a fresh connection; here a close before the reply is the request's
// outcome, so an error reply always answers the only transmission.
class SingleTransmission : public QObject {
    Q_OBJECT
public:
    // The target as given: the URL's percent-encoded path and query go on the wire unchanged.
    // The reply's last byte must come within timeoutMs of Start(), and the reply, interim ones
    // included, hold at most maxBytes.
    SingleTransmission(const QByteArray &encodedUrl, QByteArray userAgent, int timeoutMs,
                       qsizetype maxBytes, QObject *parent = nullptr);

    // Called once: answered is false when no whole response came by the deadline (refused,
    // closed, too large, too late).
    std::function<void(bool answered, int status, const QByteArray &body)> OnDone;

    void Start();
    // Drops the request without calling OnDone.
    void Abort();
    // Whether any byte of the request went out; one that never did cannot have run.
    bool requestLeft() const { return m_left; }
    // Whether the reply was broken off for passing its cap.
    bool replyTooLong() const { return m_reader.tooLong(); }
    // Whether the deadline came before the reply's last byte.
    bool replyLate() const { return m_late; }

private:
    void read();
    // closed: the server closed the connection, which ends a response without a length.
    void finish(bool closed);

    QUrl m_url;
    QByteArray m_target;
    QByteArray m_userAgent;
    QPointer<QTcpSocket> m_socket;
    HttpResponseReader m_reader;
    int m_timeoutMs;
    QDeadlineTimer m_deadline; // a reply read after it is late even when the timer was held up
    QTimer m_expiry;
    bool m_left = false;
    bool m_late = false;
};
