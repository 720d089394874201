#pragma once

#include "ReplyCaps.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class SingleTransmission;

// The request URL as the central endpoint expects it: bytes 00-20 and 7F-FF of the UTF-8
// text and the characters "%<>[\]^_`{|}~ become %XX (upper-case hex); all else, among it
// : / ? & = +, passes unchanged.
QByteArray percentEncodeUrl(const QString &url);

// One HTTP GET of an already percent-encoded URL to central, on the calling (window) thread's
// event loop, sent once over a connection of its own (SingleTransmission.h): the one client
// of every request to central. OnDone receives the response body whatever the HTTP status
// (kept in Status), or '' when the request fails, its reply passes MaxBytes or its last byte
// has not come TimeoutMs after the start (Status 0); the object then deletes itself.
class THTTPGet : public QObject {
    Q_OBJECT
public:
    explicit THTTPGet(QObject *parent = nullptr);

    QByteArray Url;
    QString Body;
    int Status = 0;
    std::function<void(const QString &)> OnDone;
    int TimeoutMs = 60000; // TimeoutWeb's default
    qsizetype MaxBytes = ReplyCap::Small;
    // Set when the request never left this station (refused connection or certificate, no
    // name found): it cannot have run.
    bool Unsent = false;
    // Set when the reply passed MaxBytes and was broken off unread.
    bool TooLong = false;
    // Set when TimeoutMs passed before the reply's last byte came.
    bool Late = false;

    void Start();
    // Drops the request without calling OnDone.
    void Abort();

private:
    void done(int status, const QByteArray &body);

    QPointer<SingleTransmission> m_once;
};
