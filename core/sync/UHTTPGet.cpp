/*
 * Percent-encodes request URLs and runs one GET through a SingleTransmission owned by the
 * THTTPGet. When the transmission reports back, its flags are copied and done() stores the status
 * and body, schedules deletion and calls OnDone.
 */
#include "UHTTPGet.h"

#include "SingleTransmission.h"

namespace {

bool mustEscape(unsigned char byte)
{
    static constexpr QByteArrayView Listed("\"%<>[\\]^_`{|}~");
    // A space (0x20) becomes %20, and 'é' (UTF-8 C3 A9) becomes %C3%A9.
    return byte <= 0x20 || byte >= 0x7f || Listed.contains(char(byte));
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

THTTPGet::THTTPGet(QObject *parent) : QObject(parent) {}

void THTTPGet::Start()
{
    static const QByteArray UserAgent("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; SLCC1)");
    auto *once = new SingleTransmission(Url, UserAgent, TimeoutMs, MaxBytes, this);
    m_once = once;
    once->OnDone = [this, once](bool answered, int status, const QByteArray &body) {
        // The flags are copied before done(), so OnDone can read them.
        Unsent = !once->requestLeft();
        TooLong = once->replyTooLong();
        Late = once->replyLate();
        done(answered ? status : 0, body);
    };
    once->Start();
}

void THTTPGet::Abort()
{
    // The callback is cleared before the abort, so nothing is reported.
    OnDone = nullptr;
    if (m_once)
        m_once->Abort();
    deleteLater();
}

void THTTPGet::done(int status, const QByteArray &body)
{
    Status = status;
    Body = QString::fromUtf8(body);
    // Deletion waits for the event loop, so OnDone can still read Status and Body.
    deleteLater();
    if (OnDone)
        OnDone(Body);
}
