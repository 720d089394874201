/*
 * Tests two ways of filling the named placeholders of an SQL statement. bindsFor returns ":name"
 * and value pairs for a prepared query, and withQuotedValues writes each value into the text as a
 * quoted literal. It also tests QueryLines, which keeps a statement as numbered lines and turns a
 * search on one line into a LIKE with a bound pattern.
 */
#include "QueryLines.h"
#include "StatementPattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The first three tests share this statement; its three placeholders appear in the order
// namasupplier, telp, oldkey.
const QString Update = u"update tsupplier set namasupplier=:namasupplier,telp=:telp "
                       "where kodesupplier=:oldkey"_qs;

TEST(StatementPattern, TheSamePatternBindsLocallyAndQuotesCentrally)
{
    const NamedValues values{{u"namasupplier"_qs, u"Toko O'Neil \\ Pusat"_qs},
                             {u"telp"_qs, u""_qs},
                             {u"oldkey"_qs, u"B1-S01"_qs}};

    EXPECT_EQ(placeholderNames(Update),
              (QStringList{u"namasupplier"_qs, u"telp"_qs, u"oldkey"_qs}));
    const Binds binds = bindsFor(Update, values);
    ASSERT_EQ(binds.size(), 3);
    EXPECT_EQ(binds[0].first, u":namasupplier"_qs);
    EXPECT_EQ(binds[0].second.toString(), u"Toko O'Neil \\ Pusat"_qs);

    // Quoting doubles each single quote and each backslash, and an empty value becomes '' rather
    // than NULL.
    EXPECT_EQ(withQuotedValues(Update, values),
              u"update tsupplier set namasupplier='Toko O''Neil \\\\ Pusat',telp='' "
              "where kodesupplier='B1-S01'"_qs);
}

// Placeholders are found in the pattern, not in the values put into it, so ":telp" inside a value
// stays literal text.
TEST(StatementPattern, AValueThatLooksLikeAPlaceholderStaysAValue)
{
    const NamedValues values{
        {u"namasupplier"_qs, u":telp"_qs}, {u"telp"_qs, u"x"_qs}, {u"oldkey"_qs, u"k"_qs}};
    EXPECT_EQ(withQuotedValues(Update, values),
              u"update tsupplier set namasupplier=':telp',telp='x' where kodesupplier='k'"_qs);
}

// A placeholder with no value throws instead of binding or quoting an empty string.
TEST(StatementPattern, AMissingValueIsAProgrammingError)
{
    EXPECT_THROW(bindsFor(Update, {{u"telp"_qs, u"1"_qs}}), std::invalid_argument);
    EXPECT_THROW(withQuotedValues(Update, {}), std::invalid_argument);
}

TEST(QueryLines, ASearchLineBindsTheTypedTextAndLeavesTheOthers)
{
    QueryLines lines({u"Select * from tsupplier where 1=1"_qs, u"and 1=1"_qs, u"and 1=1"_qs,
                      u"order by namasupplier"_qs});
    // Index 2 is the third line. The typed text is bound as :line2, with % on both sides and the
    // escape character '|' doubled, while the quote passes through unchanged because it is bound.
    lines.setContains(2, u"kodesupplier"_qs, u"a'b|c"_qs);
    EXPECT_EQ(lines.sql(), u"Select * from tsupplier where 1=1\nand 1=1\n"
                           "and kodesupplier like :line2 escape '|'\norder by namasupplier"_qs);
    ASSERT_EQ(lines.binds().size(), 1);
    EXPECT_EQ(lines.binds()[0].second.toString(), u"%a'b||c%"_qs);

    // Putting back a plain line also drops that line's bind.
    lines.setLine(2, u"and 1=1"_qs);
    EXPECT_TRUE(lines.binds().isEmpty());
}

} // namespace
