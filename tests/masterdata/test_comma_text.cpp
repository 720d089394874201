/*
 * Checks that toCommaText and fromCommaText undo each other for every case. A line holding a
 * comma, blank, tab or quote is quoted, with inner quotes doubled. A second test covers how the
 * reader treats text the writer never makes.
 */
#include "CommaText.h"

#include <gtest/gtest.h>

namespace {

TEST(CommaText, WritesAndReadsTheNoteLines)
{
    struct Case {
        QStringList lines;
        QString text;
    } cases[] = {
        {{}, u""_qs},
        {{u"-"_qs}, u"-"_qs},
        {{u"Jl. Mawar 1"_qs, u"Pagi"_qs}, u"\"Jl. Mawar 1\",Pagi"_qs},
        {{u"a,b"_qs, u"say \"hi\""_qs}, u"\"a,b\",\"say \"\"hi\"\"\""_qs},
        {{u"a"_qs, QString(), u"b"_qs}, u"a,,b"_qs},
        {{u"tab\there"_qs}, u"\"tab\there\""_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toCommaText(c.lines), c.text) << c.text.toStdString();
        EXPECT_EQ(fromCommaText(c.text), c.lines) << c.text.toStdString();
    }
}

TEST(CommaText, UnquotedBlanksSplitAndATrailingCommaGivesAnEmptyLine)
{
    EXPECT_EQ(fromCommaText(u"satu dua,tiga"_qs), (QStringList{u"satu"_qs, u"dua"_qs, u"tiga"_qs}));
    EXPECT_EQ(fromCommaText(u"  a , b,"_qs), (QStringList{u"a"_qs, u"b"_qs, QString()}));
    // A quote left open runs to the end of the text.
    EXPECT_EQ(fromCommaText(u"\"open"_qs), QStringList{u"open"_qs});
}

} // namespace
