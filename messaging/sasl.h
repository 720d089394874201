#pragma once

#include <QByteArray>
#include <QString>

// The answer to a CRAM-MD5 challenge: the user, a blank and the HMAC-MD5 of the challenge
// keyed with the password, in lower-case hexadecimal. Offered by old servers only.
QByteArray cramMd5Response(const QString &user, const QString &password, const QByteArray &challenge);

// SCRAM-SHA-1 (RFC 5802) without channel binding: the password never crosses the link,
// and the server proves it knows the account too.
class ScramSha1 {
public:
    // The client nonce is random unless a test gives one.
    explicit ScramSha1(QString user, QString password, QByteArray clientNonce = {});

    QByteArray clientFirst() const;
    // Empty when the server's message is malformed or weakens the exchange.
    QByteArray clientFinal(const QByteArray &serverFirst);
    // The server's "v=" proves it holds the account's keys.
    bool serverFinalValid(const QByteArray &serverFinal) const;

private:
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_nonce;
    QByteArray m_authMessage;
    QByteArray m_saltedPassword;
};
