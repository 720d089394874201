/*
 * Checks three helpers from ItemPicker.h. convertScannerText splits raw scanner output into
 * code=quantity lines, using the separators a scanner sends for Tab and Enter. pickedLines turns
 * such lines, or else one chosen code, into picked entries. itemPicturePath finds an item's
 * picture by trying extensions in a fixed order.
 */
#include "ItemPicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ScannerList, TextBecomesCodeEqualsQuantityLines)
{
    struct Case {
        const char *text, *tab, *enter;
        QStringList lines;
    } cases[] = {
        {"BRG01;2\r\nBRG02;5\r\n", ";", "", {u"BRG01=2"_qs, u"BRG02=5"_qs}},
        {"BRG01,2|BRG02,5|", ",", "|", {u"BRG01=2"_qs, u"BRG02=5"_qs}},
        {"BRG01x3YBRG02x1", "X", "y", {u"BRG01=3"_qs, u"BRG02=1"_qs}}, // letters without case
        {"  \tBRG01=1\n\nBRG02=4\r", "", "", {u"BRG01=1"_qs, u"BRG02=4"_qs}},
        {"BRG01 TAB 7 ENTER BRG02 TAB 8", " tab ", " enter ", {u"BRG01=7"_qs, u"BRG02=8"_qs}},
        {"", ";", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(convertScannerText(QString::fromLatin1(c.text), QString::fromLatin1(c.tab),
                                     QString::fromLatin1(c.enter)),
                  c.lines)
            << c.text;
}

TEST(PickedLines, LinesFirstThenTheChosenCodeThenNothing)
{
    // With lines given, the chosen code BRG09 is ignored and each line splits at its equals sign,
    // keeping 2.5 as text.
    const auto lines = pickedLines({u"BRG01=1"_qs, u"BRG02=2.5"_qs}, u"BRG09"_qs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].code, u"BRG02"_qs);
    EXPECT_EQ(lines[1].quantity, u"2.5"_qs);

    // With no lines, the chosen code alone comes back with quantity 1.
    const auto single = pickedLines({}, u"BRG09"_qs);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single[0].code, u"BRG09"_qs);
    EXPECT_EQ(single[0].quantity, u"1"_qs);

    EXPECT_TRUE(pickedLines({}, QString()).isEmpty());
}

TEST(ItemPicture, TheFirstExistingExtensionWins)
{
    QTemporaryDir folder;
    // The files stay empty; only their names count. sabun has two candidates, so the png winning
    // shows that png is tried before jfif.
    for (const char *name : {"sabun.png", "sabun.jfif", "sikat.jfif"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(itemPicturePath(folder.path(), u"sabun"_qs), folder.filePath(u"sabun.png"_qs));
    EXPECT_EQ(itemPicturePath(folder.path(), u"sikat"_qs), folder.filePath(u"sikat.jfif"_qs));
    EXPECT_TRUE(itemPicturePath(folder.path(), u"pasta"_qs).isEmpty());
}

} // namespace
