/*
 * Checks hashPassword and verifyPassword. Hashes are argon2id strings with a salt each, so the
 * same password hashes differently every time. A hash verifies only the exact password, including
 * non-ASCII text, and stored values that are not hashes never verify.
 */
#include "PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString hash = hashPassword(u"Rahasia Toko 1"_qs);
    EXPECT_TRUE(hash.startsWith(u"$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(verifyPassword(hash, u"Rahasia Toko 1"_qs));
    // Each near miss differs from the password only by case, a trailing space, emptiness or a
    // missing last word.
    for (const char *other : {"rahasia toko 1", "Rahasia Toko 1 ", "", "Rahasia Toko"})
        EXPECT_FALSE(verifyPassword(hash, QString::fromLatin1(other))) << other;
}

TEST(PasswordHash, SaltsEveryHash)
{
    const QString first = hashPassword(u"kasir"_qs);
    const QString second = hashPassword(u"kasir"_qs);
    // Two hashes of "kasir" differ, yet the second one still verifies, so the difference is the
    // salt and not a broken hash.
    EXPECT_NE(first, second);
    EXPECT_TRUE(verifyPassword(second, u"kasir"_qs));
}

TEST(PasswordHash, KeepsTextBeyondAscii)
{
    const QString password = u"kata sandi ñ ü 漢字"_qs;
    EXPECT_TRUE(verifyPassword(hashPassword(password), password));
}

// A stored value that is no hash (an old plain password, an empty column) never matches.
TEST(PasswordHash, RejectsWhatIsNoHash)
{
    EXPECT_FALSE(verifyPassword(u"kasir"_qs, u"kasir"_qs));
    EXPECT_FALSE(verifyPassword(QString(), QString()));
    EXPECT_FALSE(verifyPassword(QString(200, u'x'), u"x"_qs));
}

} // namespace
