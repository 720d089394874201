/*
 * Writes a grid of text cells to an old-style spreadsheet file with SaveGridToXls and checks the
 * exact bytes that land on disk. Each test gets its own temporary folder from the fixture, and
 * written() reads the saved file back from it. An expected file is the fixed opening bytes, then
 * one label record per cell, then the closing bytes. Failed saves are also checked: the message
 * must be filled in and the earlier file left as it was.
 */
#include "SaveGridToXls.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

const QByteArray Bof = hex("0908 0800 0000 1000 0000 0000");
const QByteArray Eof = hex("0a00 0000");

class GridToXls : public ::testing::Test {
protected:
    // Every call gives the same path inside the fixture's folder, so later saves in one test
    // overwrite the same file.
    QString path() const { return m_dir.filePath(QStringLiteral("omset.xls")); }
    QByteArray written() const
    {
        QFile file(path());
        // "<no file>" makes a missing file fail the comparison visibly instead of looking like
        // empty output.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(GridToXls, WritesEveryCellColumnByColumnAsLabelRecords)
{
    struct Case {
        const char *name;
        GridCells cells;
        QByteArray labels;
    };
    // Cells are written column by column. In the second case, the "1" of row two comes right after
    // "No." and before "Omset", and the missing cell of the short second row still gets a record
    // with no text after it.
    const Case cases[] = {
        {"title row only",
         {{u"No."_qs, u"Tanggal"_qs}},
         hex("0402 0b00 0000 0000 0000 0300") + "No." + hex("0402 0f00 0000 0100 0000 0700")
             + "Tanggal"},
        {"two rows, an empty cell and a short row",
         {{u"No."_qs, u"Omset"_qs}, {u"1"_qs}},
         hex("0402 0b00 0000 0000 0000 0300") + "No." + hex("0402 0900 0100 0000 0000 0100") + "1"
             + hex("0402 0d00 0000 0100 0000 0500") + "Omset"
             + hex("0402 0800 0100 0100 0000 0000")},
        {"non-ASCII in the code page, the rest replaced",
         {{u"Caf\u00e9 \u20ac5 \u65e5\U0001F600"_qs}},
         hex("0402 1200 0000 0000 0000 0a00") + hex("436166e920803520 3f3f")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        ASSERT_TRUE(SaveGridToXls(c.cells, path(), &problem)) << problem.toStdString();
        // Spaced hex text makes a failing comparison show which byte differs.
        EXPECT_EQ(written().toHex(' ').toStdString(),
                  (Bof + c.labels + Eof).toHex(' ').toStdString());
    }
}

TEST_F(GridToXls, ReplacesAnOlderFileWhole)
{
    {
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old file is far longer than the new one, so any leftover tail would break the exact
        // match below.
        old.write(QByteArray(500, 'x'));
    }
    ASSERT_TRUE(SaveGridToXls({{u"A"_qs}}, path()));
    EXPECT_EQ(written(), Bof + hex("0402 0900 0000 0000 0000 0100") + "A" + Eof);
}

TEST_F(GridToXls, RefusesWhatTheFormatCannotHoldAndLeavesTheOldFile)
{
    ASSERT_TRUE(SaveGridToXls({{u"lama"_qs}}, path()));
    const QByteArray before = written();
    const GridCells longText{{QString(256, u'a')}};
    const GridCells tooManyColumns{QStringList(257, u"x"_qs)};
    // One cell of 256 characters, a row of 257 columns and 16385 rows of one cell are each
    // refused.
    const GridCells tooManyRows(16385, QStringList{u"x"_qs});
    for (const GridCells &cells : {longText, tooManyColumns, tooManyRows}) {
        QString problem;
        EXPECT_FALSE(SaveGridToXls(cells, path(), &problem));
        EXPECT_FALSE(problem.isEmpty());
        // Each refusal must leave the bytes of the "lama" save untouched.
        EXPECT_EQ(written(), before);
    }
    // 255 bytes still fit; an accented letter counts one byte in the code page.
    EXPECT_TRUE(SaveGridToXls({{QString(254, u'a') + u"\u00e9"_qs}}, path()));
}

TEST_F(GridToXls, AFolderThatDoesNotExistIsReported)
{
    QString problem;
    // The message must name the file, so the user can see which path failed.
    EXPECT_FALSE(SaveGridToXls({{u"A"_qs}}, path() + u"/tidak/ada.xls"_qs, &problem));
    EXPECT_TRUE(problem.contains(u"ada.xls"_qs)) << problem.toStdString();
}

} // namespace
