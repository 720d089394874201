/*
 * Seals and opens the chat password with libsodium secretbox, under a random key kept in
 * Jabber.key in the given folder. Sealing creates the key when it is missing or of the wrong
 * length. Opening never creates one, so a missing or damaged key makes sealed values open as
 * empty.
 */
#include "JabberPassword.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <stdexcept>

namespace {

const QString sealedPrefix = QStringLiteral("sb1:");

QString keyPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Jabber.key"));
}

QByteArray stationKey(const QString &folder, bool create)
{
    // sodium_init must succeed before randombytes or secretbox are used. A failure is thrown as a
    // runtime_error.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium tidak dapat dipakai");
    QFile file(keyPath(folder));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        file.close(); // a damaged key is replaced below
    }
    // Opening passes create as false. A missing or damaged key then gives an empty key rather than
    // a new one that could not open older values.
    if (!create)
        return {};
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    // If the owner-only write fails, the throw stops a password being sealed with a key that is
    // not kept.
    const QString failure = writeWholeFile(keyPath(folder), key, OwnerOnly);
    if (!failure.isEmpty())
        throw std::runtime_error(
            (QStringLiteral("Kunci password Jabber tidak dapat disimpan. ") + failure)
                .toStdString());
    return key;
}

} // namespace

bool stationKeyDamaged(const QString &folder)
{
    const QFileInfo key(keyPath(folder));
    return key.isFile() && key.size() != crypto_secretbox_KEYBYTES;
}

QString sealPassword(const QString &folder, const QString &password)
{
    const QByteArray key = stationKey(folder, true);
    const QByteArray plain = password.toUtf8();
    // The stored layout is the nonce, then the MAC and ciphertext. A 5-byte password takes 24 + 16
    // + 5 = 45 bytes before base64 and the sb1: prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          quint64(plain.size()), out,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return sealedPrefix + QString::fromLatin1(sealed.toBase64());
}

QString openPassword(const QString &folder, const QString &stored)
{
    // A value without the prefix is taken as plain text and returned unchanged.
    if (!stored.startsWith(sealedPrefix))
        return stored;
    const QByteArray key = stationKey(folder, false);
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(sealedPrefix.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (key.isEmpty() || sealed.size() < overhead)
        return {};
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const unsigned char *>(sealed.constData());
    // Decrypts what follows the nonce. A wrong key or altered bytes fail the MAC check and give an
    // empty result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   in + crypto_secretbox_NONCEBYTES,
                                   quint64(sealed.size() - crypto_secretbox_NONCEBYTES), in,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return {};
    return QString::fromUtf8(plain);
}
