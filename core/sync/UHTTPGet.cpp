#include "UHTTPGet.h"

#include "SingleTransmission.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

bool mustEscape(unsigned char byte)
{
    static constexpr QByteArrayView Listed("\"%<>[\\]^_`{|}~");
    return byte <= 0x20 || byte >= 0x7f || Listed.contains(char(byte));
}

// The body counts as the reply when the server answered, whatever its status.
bool serverAnswered(QNetworkReply &reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const auto error = reply.error();
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied
               && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError
               && error <= QNetworkReply::UnknownServerError);
}

} // namespace

QByteArray percentEncodeUrl(const QString &url)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : url.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (mustEscape(byte)) {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

THTTPGet::THTTPGet(QNetworkAccessManager &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
}

void THTTPGet::Start()
{
    static const QByteArray UserAgent("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; SLCC1)");
    if (SendOnce) {
        auto *once = new SingleTransmission(Url, UserAgent, TimeoutMs, this);
        m_once = once;
        once->OnDone = [this, once](bool answered, int status, const QByteArray &body) {
            Unsent = !once->requestLeft();
            TooLong = once->replyTooLong();
            done(answered ? status : 0, body);
        };
        m_once->Start();
        return;
    }
    QNetworkRequest request(QUrl::fromEncoded(Url, QUrl::StrictMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("text/html; charset=utf-8"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Only the configured endpoint answers: a redirect's page is the reply, not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::finished, this, &THTTPGet::finished);
}

void THTTPGet::Abort()
{
    OnDone = nullptr;
    if (m_reply) {
        m_reply->abort();
        return;
    }
    if (m_once)
        m_once->Abort();
    deleteLater();
}

void THTTPGet::finished()
{
    QNetworkReply *reply = m_reply;
    reply->deleteLater();
    if (serverAnswered(*reply))
        done(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    else
        done(0, {});
}

void THTTPGet::done(int status, const QByteArray &body)
{
    Status = status;
    Body = QString::fromUtf8(body);
    deleteLater();
    if (OnDone)
        OnDone(Body);
}
