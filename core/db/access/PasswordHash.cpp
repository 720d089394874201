/*
 * Hashes and checks passwords with libsodium's Argon2id string format, starting the library once
 * before the first use.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void initialiseSodium()
{
    // The static runs sodium_init only once; a failure stays cached and throws on every call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium tidak dapat dipakai");
}

} // namespace

QString hashPassword(const QString &password)
{
    initialiseSodium();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        throw std::runtime_error("Memori tidak cukup untuk menyandikan password");
    }
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    // A valid hash string must fit its NUL terminator within crypto_pwhash_STRBYTES; an empty or
    // longer text is refused before verifying.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), plain.size()) == 0;
}
