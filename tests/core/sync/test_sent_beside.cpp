/*
 * Checks the record kept beside a database file. writeSentBeside stores a SentBeside next to the
 * given path, and readSentBeside returns it equal, or nothing when the file is absent, cut short
 * or malformed. The fixture's helpers reach the same file through sentBesidePath, so tests can
 * read its raw bytes and overwrite them with any content.
 */
#include "SentBeside.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SentBesideRecord : public ::testing::Test {
protected:
    // Only a path in the temporary folder; no database file is created, since the record is only
    // named after it.
    QString databaseFile() const { return m_folder.filePath(QStringLiteral("verdan.db")); }
    void writeRaw(const QByteArray &bytes)
    {
        QFile record(sentBesidePath(databaseFile()));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(bytes);
    }
    QByteArray readRaw() const
    {
        QFile record(sentBesidePath(databaseFile()));
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    // 4294967396 is 2^32 + 100, so the round trip covers a count wider than 32 bits.
    const SentBeside m_record{{{QStringLiteral("5d0a"), 4294967396}, {QStringLiteral("77"), 3}},
                              {{QStringLiteral("tjual_m.nojual"), 23}}};
};

// What is written is read back whole, beside the file and under its name.
TEST_F(SentBesideRecord, IsReadBackAsWritten)
{
    EXPECT_FALSE(readSentBeside(databaseFile())) << "none yet";
    writeSentBeside(databaseFile(), m_record);
    EXPECT_EQ(readSentBeside(databaseFile()), m_record);
    EXPECT_TRUE(QFile::exists(databaseFile() + QStringLiteral(".terkirim")));
}

// A record cut short anywhere, or of any other shape, gives nothing: no number of it is
// taken for one sent.
TEST_F(SentBesideRecord, GivesNothingUnlessWholeAndWellFormed)
{
    writeSentBeside(databaseFile(), m_record);
    const QByteArray whole = readRaw();
    // Every prefix shorter than the trimmed whole is tried, starting from the empty file; trimming
    // keeps a copy that lacks only trailing whitespace from counting as cut short.
    for (qsizetype size = 0; size < whole.trimmed().size(); ++size) {
        SCOPED_TRACE(size);
        writeRaw(whole.left(size));
        EXPECT_FALSE(readSentBeside(databaseFile()));
    }
    const char *shapes[] = {
        "\x01\xff garbage",
        "[1,2]",
        R"({"antrian":{"a":1}})",
        R"({"antrian":[],"nomor":{}})",
        R"({"antrian":{"a":"7"},"nomor":{}})",
        R"({"antrian":{"a":-1},"nomor":{}})",
        R"({"antrian":{"a":1.5},"nomor":{}})",
        R"({"antrian":{"":1},"nomor":{}})",
        R"({"antrian":{},"nomor":{"tjual_m.nojual":null}})",
    };
    for (const char *shape : shapes) {
        SCOPED_TRACE(shape);
        writeRaw(shape);
        EXPECT_FALSE(readSentBeside(databaseFile()));
    }
}

} // namespace
