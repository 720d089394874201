/*
 * Tests the comma-separated list form used in settings. toCommaText quotes items that hold a
 * blank, comma or quote, as well as empty items, and leaves other items bare; fromCommaText reads
 * that form and plain joins alike. readPcSettings and loadShopOptions are then checked to read
 * pole display ports and no-stock categories from either form.
 */
#include "CommaText.h"
#include "IniFile.h"
#include "PcSettings.h"
#include "SchemaDatabase.h"
#include "ShopOptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommaText, ListsSurviveTheStoredForm)
{
    // Each case must hold in both directions: the list writes to exactly the stored text, and that
    // text reads back to the same list.
    struct Case {
        const char *name;
        QStringList items;
        QString stored;
    } cases[] = {
        {"no items", {}, u""_qs},
        {"plain names", {u"JASA"_qs, u"PULSA"_qs}, u"JASA,PULSA"_qs},
        {"a blank inside", {u"MAKANAN RINGAN"_qs, u"MINUMAN"_qs}, u"\"MAKANAN RINGAN\",MINUMAN"_qs},
        {"a comma inside", {u"A,B"_qs, u"C"_qs}, u"\"A,B\",C"_qs},
        {"quotes inside", {u"KUE \"LAPIS\""_qs}, u"\"KUE \"\"LAPIS\"\"\""_qs},
        {"an empty item", {u"A"_qs, u""_qs, u"B"_qs}, u"A,\"\",B"_qs},
        {"a port path",
         {u"/dev/serial/by-id/usb-Pole_Display-if00"_qs, u"ttyS0"_qs},
         u"/dev/serial/by-id/usb-Pole_Display-if00,ttyS0"_qs},
        {"a note line",
         {u"05-03-25//Komplain: barang rusak//Ani"_qs},
         u"\"05-03-25//Komplain: barang rusak//Ani\""_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toCommaText(c.items), c.stored) << c.name;
        EXPECT_EQ(fromCommaText(c.stored), c.items) << c.name;
    }
}

// toCommaText would not write these texts, so only reading is checked. Blanks around items are
// trimmed and blanks inside kept, empty slots stay as empty items, an unclosed quote takes the
// rest of the text, and text after a closing quote joins its item.
TEST(CommaText, ReadsThePlainJoinsStoredBeforeAndStrayBlanks)
{
    struct Case {
        const char *name;
        QString stored;
        QStringList items;
    } cases[] = {
        {"a plain join keeps inner blanks",
         u"MAKANAN RINGAN,MINUMAN"_qs,
         {u"MAKANAN RINGAN"_qs, u"MINUMAN"_qs}},
        {"blanks around items", u" JASA , PULSA "_qs, {u"JASA"_qs, u"PULSA"_qs}},
        {"blanks around a quoted item", u"  \"A B\" ,C"_qs, {u"A B"_qs, u"C"_qs}},
        {"only blanks", u"   "_qs, {}},
        {"two commas", u"A,,B"_qs, {u"A"_qs, u""_qs, u"B"_qs}},
        {"a trailing comma", u"A,"_qs, {u"A"_qs, u""_qs}},
        {"an unclosed quote runs to the end", u"\"A,B"_qs, {u"A,B"_qs}},
        {"text after the closing quote", u"\"A\"B,C"_qs, {u"AB"_qs, u"C"_qs}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fromCommaText(c.stored), c.items) << c.name;
}

TEST(CommaText, PolePortsOfSettingIniInEitherForm)
{
    QTemporaryDir dir;
    // "COM 1" holds a blank, so the plain join only reads as two ports if the blank inside an item
    // is kept.
    for (const QString &stored : {u"\"COM 1\",/dev/ttyUSB0"_qs, u"COM 1,/dev/ttyUSB0"_qs}) {
        IniFile ini(IniFile::pathIn(dir.path()));
        ini.setValue(u"Printer"_qs, u"listcom"_qs, stored);
        PcSettings s;
        readPcSettings(ini, s);
        EXPECT_EQ(s.PoleDisplayPorts,
                  (QStringList{u"COM 1"_qs, u"/dev/ttyUSB0"_qs}))
            << stored.toStdString();
    }
}

// The empty subclass gives this suite its own name for INSTANTIATE_FOR_BOTH_PROTOCOLS, which runs
// it under each parameter of SchemaDatabase.
class StoredCategories : public SchemaDatabase {};

TEST_P(StoredCategories, NoStockCategoriesLoadFromEitherForm)
{
    for (const QString &stored : {u"\"MAKANAN RINGAN\",MINUMAN"_qs, u"MAKANAN RINGAN,MINUMAN"_qs}) {
        // Each form is stored under tanpastok in turn, and each time a fresh ShopOptions is loaded
        // from the database.
        storeShopOption(db(), u"tanpastok"_qs, stored);
        ShopOptions o;
        loadShopOptions(db(), o);
        EXPECT_EQ(o.NoStockCategories,
                  (QStringList{u"MAKANAN RINGAN"_qs, u"MINUMAN"_qs}))
            << stored.toStdString();
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StoredCategories);

} // namespace
