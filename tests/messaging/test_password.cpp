/*
 * Checks sealPassword and openPassword, which keep the Jabber password sealed with the folder's
 * key file Jabber.key: a sealed text starts with sb1:, holds no plain text, differs between two
 * seals and opens only with the key it was sealed under. Text without the prefix is returned as it
 * is, and a five-byte key file is reported by stationKeyDamaged and replaced at the next seal.
 */
#include "IniFile.h"
#include "JabberPassword.h"

#include <QFile>
#include <QTemporaryDir>

TEST(JabberPassword, SealedWithTheStationsKey)
{
    QTemporaryDir station, other;
    const QString sealed = sealPassword(station.path(), u"rahasia-toko1"_qs);
    EXPECT_TRUE(sealed.startsWith(u"sb1:"_qs));
    EXPECT_FALSE(sealed.contains(u"rahasia"_qs));
    EXPECT_NE(sealPassword(station.path(), u"rahasia-toko1"_qs), sealed);
    EXPECT_EQ(openPassword(station.path(), sealed), u"rahasia-toko1"_qs);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(station.filePath(u"Jabber.key"_qs)) & others);
    // Copied to another station, or damaged, it opens to nothing.
    sealPassword(other.path(), u"x"_qs);
    // The other folder got its own key just above, so this fails on a different key rather than on
    // none.
    EXPECT_EQ(openPassword(other.path(), sealed), QString());
    EXPECT_EQ(openPassword(station.path(), sealed.left(sealed.size() - 4)), QString());
    // A password an older version wrote in plain text is still read.
    EXPECT_EQ(openPassword(station.path(), u"lama"_qs), u"lama"_qs);
}

TEST(JabberPassword, ADamagedKeyIsReplacedWhenSealing)
{
    QTemporaryDir station;
    QFile key(station.filePath(u"Jabber.key"_qs));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("12345");
    key.close();
    EXPECT_TRUE(stationKeyDamaged(station.path()));
    const QString sealed = sealPassword(station.path(), u"rahasia-toko1"_qs);
    EXPECT_EQ(key.size(), 32);
    EXPECT_FALSE(stationKeyDamaged(station.path()));
    EXPECT_EQ(openPassword(station.path(), sealed), u"rahasia-toko1"_qs);
}
