#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class SingleTransmission;

// The request URL as the central endpoint expects it: bytes 00-20 and 7F-FF of the UTF-8
// text and the characters "%<>[\]^_`{|}~ become %XX (upper-case hex); all else, among it
// : / ? & = +, passes unchanged.
QByteArray percentEncodeUrl(const QString &url);

// One HTTP GET of an already percent-encoded URL, on the calling (window) thread's event
// loop. OnDone receives the response body whatever the HTTP status (kept in Status), or ''
// when the request fails or outlasts the transfer time-out (Status 0); the object then
// deletes itself. A request sent once ends unanswered TimeoutMs after its start.
class THTTPGet : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 15000;

    THTTPGet(QNetworkAccessManager &manager, QObject *parent = nullptr);

    QByteArray Url;
    QString Body;
    int Status = 0;
    std::function<void(const QString &)> OnDone;
    int TimeoutMs = DefaultTimeoutMs;
    // Sent once over a connection of its own (SingleTransmission.h), never again by the
    // network layer: for requests whose error reply must answer the only transmission, and
    // for those that need its bounds, one deadline to the reply's last byte and a size cap.
    bool SendOnce = false;
    // Set when a request sent once never left this station (refused connection or
    // certificate, no name found): it cannot have run.
    bool Unsent = false;
    // Set when the reply to a request sent once passed HttpResponseReader::MaxBytes and was
    // broken off unread.
    bool TooLong = false;

    void Start();
    // Drops the request without calling OnDone.
    void Abort();

private:
    void finished();
    void done(int status, const QByteArray &body);

    QNetworkAccessManager &m_manager;
    QPointer<QNetworkReply> m_reply;
    QPointer<SingleTransmission> m_once;
};
