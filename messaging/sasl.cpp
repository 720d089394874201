/*
 * Builds the client side of CRAM-MD5 and SCRAM-SHA-1 logins. A ScramSha1 is used in order:
 * clientFirst, then clientFinal with the server's first message, then serverFinalValid with the
 * server's final message. clientFinal derives the salted password and keeps the auth message, and
 * serverFinalValid reads both. The helpers read one "name=value" attribute from a comma-separated
 * message and escape the user name for it.
 */
#include "sasl.h"

#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

QByteArray hmac(const QByteArray &key, const QByteArray &text)
{
    return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha1);
}

// Returns the value of the first part named this way, or empty when none is. For example,
// "r=abc,s=QSX,i=4096" with 'i' gives "4096".
QByteArray attribute(const QByteArray &message, char name)
{
    for (const QByteArray &part : message.split(',')) {
        if (part.size() >= 2 && part.at(0) == name && part.at(1) == '=')
            return part.mid(2);
    }
    return {};
}

// '=' is escaped before ',' so the '=' inside "=2C" is not escaped again: "a,b=c" becomes
// "a=2Cb=3Dc".
QByteArray saslName(const QString &user)
{
    QByteArray name = user.toUtf8();
    return name.replace("=", "=3D").replace(",", "=2C");
}

} // namespace

QByteArray cramMd5Response(const QString &user, const QString &password, const QByteArray &challenge)
{
    return user.toUtf8() + ' '
           + QMessageAuthenticationCode::hash(challenge, password.toUtf8(), QCryptographicHash::Md5).toHex();
}

ScramSha1::ScramSha1(QString user, QString password, QByteArray clientNonce)
    : m_user(saslName(user)), m_password(password.toUtf8()), m_nonce(std::move(clientNonce))
{
    // Only an empty nonce is replaced. 24 random bytes, filled as six 32-bit words, give a
    // 32-character base64 nonce.
    if (m_nonce.isEmpty()) {
        QByteArray random(24, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                              random.size() / 4);
        m_nonce = random.toBase64();
    }
}

QByteArray ScramSha1::clientFirst() const
{
    return "n,,n=" + m_user + ",r=" + m_nonce;
}

QByteArray ScramSha1::clientFinal(const QByteArray &serverFirst)
{
    const QByteArray nonce = attribute(serverFirst, 'r');
    const QByteArray salt = QByteArray::fromBase64(attribute(serverFirst, 's'));
    // A missing or non-numeric "i" gives 0, which the check below refuses.
    const int iterations = attribute(serverFirst, 'i').toInt();
    // The server's nonce must extend ours; too few rounds would make the hash cheap to attack.
    if (!nonce.startsWith(m_nonce) || nonce.size() == m_nonce.size() || salt.isEmpty()
        || iterations < 1024)
        return {};
    m_saltedPassword = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha1, m_password, salt,
                                                           iterations, 20);
    // "biws" is the base64 of the "n,," header sent in clientFirst, the channel binding for no
    // binding.
    const QByteArray withoutProof = "c=biws,r=" + nonce;
    // The auth message joins three parts with commas: client-first without its "n,," header,
    // server-first as received, and client-final without the proof.
    m_authMessage = "n=" + m_user + ",r=" + m_nonce + ',' + serverFirst + ',' + withoutProof;
    const QByteArray clientKey = hmac(m_saltedPassword, "Client Key");
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha1);
    const QByteArray signature = hmac(storedKey, m_authMessage);
    // The proof is the client key XORed byte by byte with the signature, over the 20 bytes of a
    // SHA-1 digest.
    QByteArray proof = clientKey;
    for (int i = 0; i < proof.size(); ++i)
        proof[i] = char(proof.at(i) ^ signature.at(i));
    return withoutProof + ",p=" + proof.toBase64();
}

bool ScramSha1::serverFinalValid(const QByteArray &serverFinal) const
{
    // The auth message stays empty until clientFinal has succeeded, so a server final that comes
    // earlier, or after a refused first message, is never accepted.
    if (m_authMessage.isEmpty())
        return false;
    const QByteArray serverKey = hmac(m_saltedPassword, "Server Key");
    return QByteArray::fromBase64(attribute(serverFinal, 'v')) == hmac(serverKey, m_authMessage);
}
