/*
 * Checks Money, a fixed-point amount held as a 64-bit raw count of ten-thousandths (12 is raw
 * 120000). The tests cover parsing, SQL text that ignores the locale, and locale display with
 * forced grouping. They also cover reading driver values with range errors, the rounding rules,
 * four-decimal arithmetic, and the exceptions for overflow and division by zero.
 */
#include "DbError.h"
#include "Money.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A failed parse is recorded, and zero is returned so the calling test can go on.
Money m(const char *text)
{
    auto value = Money::parse(QString::fromLatin1(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Money());
}

const QLocale EnglishLocale(QLocale::English, QLocale::UnitedStates);
const QLocale IndonesianLocale(QLocale::Indonesian, QLocale::Indonesia);

// A fifth decimal is rounded half to even. 1.00005 gives raw 10000, 1.00015 gives 10002, and
// 1.000051 gives 10001 because it is above the half. The largest whole number accepted,
// 922337203685477, gives raw 9223372036854770000, just under the 64-bit limit.
TEST(MoneyParse, PlainDecimalText)
{
    struct Case {
        const char *text;
        std::int64_t raw;
    } cases[] = {
        {"0", 0},           {"12", 120000},      {"-12.5", -125000},
        {"0.0001", 1},      {" 7.25 ", 72500},   {"1.00005", 10000},
        {"1.00015", 10002}, {"1.000051", 10001}, {"+3", 30000},
        {"-0.00005", 0},    {".5", 5000},        {"922337203685477", 9223372036854770000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m(c.text).raw(), c.raw) << c.text;
}

TEST(MoneyParse, RejectsWhatIsNotANumber)
{
    // "1,5" is refused because parse takes "." only; "99999999999999999" is refused because it
    // would overflow the raw count.
    for (const char *text : {"", "-", "abc", "1.2.3", "1,5", "12a", "1e5", "99999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(text)).has_value()) << text;
}

TEST(MoneyText, SqlTextNeverUsesTheLocale)
{
    QLocale::setDefault(IndonesianLocale);
    // SQL text drops trailing zeros and uses "." whatever the default locale is; Money(42) is the
    // whole amount 42.
    EXPECT_EQ(m("1250.5").toSqlText(), "1250.5");
    EXPECT_EQ(m("-0.0001").toSqlText(), "-0.0001");
    EXPECT_EQ(Money(42).toSqlText(), "42");
    EXPECT_EQ(m("3.1000").toVariant().toString(), "3.1");
    QLocale::setDefault(EnglishLocale);
}

// Display rounds half to even. 1250.5 shows as 1,250 and 1251.5 as 1,252. 999.995 to two places
// carries up to 1,000.00.
TEST(MoneyText, DisplayUsesTheLocaleSeparators)
{
    struct Case {
        const char *value;
        int decimals;
        const char *english;
        const char *indonesian;
    } cases[] = {
        {"1250000", 0, "1,250,000", "1.250.000"},
        {"1250.5", 0, "1,250", "1.250"}, // half to even
        {"1251.5", 0, "1,252", "1.252"},
        {"-1234.56", 2, "-1,234.56", "-1.234,56"},
        {"0.4999", 0, "0", "0"},
        {"999.995", 2, "1,000.00", "1.000,00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(m(c.value).toDisplay(c.decimals, EnglishLocale), c.english) << c.value;
        EXPECT_EQ(m(c.value).toDisplay(c.decimals, IndonesianLocale), c.indonesian) << c.value;
    }
}

// Grouping by thousands is forced where the locale gives none, using ","; a locale with its own
// separators, such as Indonesian, keeps them.
TEST(MoneyText, AmountsGroupThousandsEvenWhereTheLocaleGroupsNothing)
{
    QLocale noGrouping = EnglishLocale;
    noGrouping.setNumberOptions(QLocale::OmitGroupSeparator);
    struct Case {
        const char *name;
        QLocale locale;
        const char *whole;
        const char *twoDecimals;
    } cases[] = {
        {"C", QLocale::c(), "1,250,000", "-1,234.56"},
        {"POSIX", QLocale(u"POSIX"_qs), "1,250,000", "-1,234.56"},
        {"a locale told to omit grouping", noGrouping, "1,250,000", "-1,234.56"},
        {"id_ID", IndonesianLocale, "1.250.000", "-1.234,56"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Money(1250000).toDisplay(0, c.locale), c.whole) << c.name;
        EXPECT_EQ(m("-1234.56").toDisplay(2, c.locale), c.twoDecimals) << c.name;
        EXPECT_EQ(displayWhole(1250000, c.locale), c.whole) << c.name;
    }
    // Three digits get no separator; the fourth digit brings one.
    EXPECT_EQ(displayWhole(-999, QLocale::c()), "-999");
    EXPECT_EQ(displayWhole(1000, QLocale::c()), "1,000");

    // What the program shows by default on a station left at the C locale.
    QLocale::setDefault(QLocale::c());
    // With no arguments toDisplay uses the default locale, so at the C locale it still groups.
    EXPECT_EQ(Money(75000).toDisplay(), "75,000");
    QLocale::setDefault(EnglishLocale);
}

TEST(MoneyRead, AStoredNumberBeyondTheRangeIsAnErrorNotZero)
{
    // 999999999999999 times 10000 is past the 64-bit raw limit, and 1e15 is as well, so reading
    // them throws rather than giving zero; non-numeric text throws too.
    for (const QVariant &stored :
         {QVariant(u"999999999999999.0000"_qs), QVariant(1e15), QVariant(u"bukan angka"_qs)})
        EXPECT_THROW(Money::fromVariant(stored), DbError) << stored.toString().toStdString();
    EXPECT_EQ(Money::fromVariant(QVariant(u"922337203685477"_qs)),
              Money::fromWhole(922337203685477));
}

// Up rounds away from zero (-2.0001 gives -3) and Down toward zero. Ceiling and Floor go toward
// plus and minus infinity. HalfDown sends 2.5 to 2 but 2.5001 to 3.
TEST(MoneyRounding, EachRuleAtTheHalfAndBeside)
{
    struct Case {
        const char *value;
        Rounding rule;
        std::int64_t whole;
    } cases[] = {
        {"2.5", Rounding::HalfEven, 2},   {"3.5", Rounding::HalfEven, 4},
        {"-2.5", Rounding::HalfEven, -2}, {"2.5001", Rounding::HalfEven, 3},
        {"2.5", Rounding::HalfUp, 3},     {"-2.5", Rounding::HalfUp, -3},
        {"2.5", Rounding::HalfDown, 2},   {"2.5001", Rounding::HalfDown, 3},
        {"2.0001", Rounding::Up, 3},      {"-2.0001", Rounding::Up, -3},
        {"2.9999", Rounding::Down, 2},    {"-2.9999", Rounding::Down, -2},
        {"-2.1", Rounding::Ceiling, -2},  {"-2.1", Rounding::Floor, -3},
        {"7", Rounding::Up, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m(c.value).toWhole(c.rule), c.whole) << c.value << " rule " << int(c.rule);
    // A negative place count rounds to tens or hundreds: 1250 and 1350 fall to the even hundred,
    // 1200 and 1400.
    EXPECT_EQ(m("1234.5678").rounded(2), m("1234.57"));
    EXPECT_EQ(m("1250").rounded(-2, Rounding::HalfEven), m("1200"));
    EXPECT_EQ(m("1350").rounded(-2, Rounding::HalfEven), m("1400"));
}

TEST(MoneyArithmetic, ProductsAndQuotientsKeepFourDecimals)
{
    // Products and quotients are rounded to four decimals, halves to even. 20/3 gives 6.6667 and
    // -20/3 gives -6.6667, the same size.
    EXPECT_EQ(m("12500") * m("3"), m("37500"));
    EXPECT_EQ(m("0.3333") * m("3"), m("0.9999"));
    EXPECT_EQ(m("1.0001") * m("0.5"), m("0.5"));    // 0.50005 -> even
    EXPECT_EQ(m("1.0003") * m("0.5"), m("0.5002")); // 0.50015 -> even
    EXPECT_EQ(m("10") / m("3"), m("3.3333"));
    EXPECT_EQ(m("20") / m("3"), m("6.6667"));
    EXPECT_EQ(m("-20") / m("3"), m("-6.6667"));
    EXPECT_EQ(m("100000") - m("99999.9999"), m("0.0001"));
    EXPECT_EQ(m("1") / m("8"), m("0.125"));
}

TEST(MoneyArithmetic, OverflowAndDivisionByZeroThrow)
{
    // Adding one raw unit to the largest raw value overflows. fromWhole(max) fails because it
    // multiplies by 10000, and Money() is zero, so dividing by it throws.
    const Money huge = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(huge + Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(huge * Money(2), std::overflow_error);
    EXPECT_THROW(Money(1) / Money(), std::domain_error);
    EXPECT_THROW(Money::fromWhole(std::numeric_limits<std::int64_t>::max()), std::overflow_error);
}

TEST(MoneyVariant, ReadsWhatEitherDriverReturns)
{
    // Both driver shapes read correctly: decimal text with trailing zeros and a plain integer.
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1234.5600"))), m("1234.56"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(15))), Money(15));
    // A double is read to four decimals, so 0.1+0.2 comes out as exactly 0.3, and the largest
    // amounts of either sign survive.
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)), m("0.3"));
    EXPECT_EQ(Money::fromVariant(QVariant(99999999999.9999)), m("99999999999.9999"));
    EXPECT_EQ(Money::fromVariant(QVariant(-99999999999.9999)), m("-99999999999.9999"));
    EXPECT_EQ(Money::fromVariant(QVariant::fromValue(m("7.25"))), m("7.25"));
    // A null variant, even one typed as a string, reads as zero.
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(QMetaType(QMetaType::QString))), Money());
}

TEST(MoneyVariant, AValueItCannotReadOrHoldRaisesAnError)
{
    // The largest whole amount reads fine, while 1000000000000000 as text, integer or double, and
    // infinity and NaN, all throw.
    EXPECT_EQ(Money::fromVariant(QVariant(u"922337203685477.0000"_qs)).toWhole(), 922337203685477);
    const QVariant unreadable[] = {
        QVariant(u"abc"_qs),
        QVariant(u"1,5"_qs),
        QVariant(u"1000000000000000"_qs),
        QVariant(qlonglong(1000000000000000)),
        QVariant(1e15),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
    };
    for (const QVariant &value : unreadable)
        EXPECT_THROW(Money::fromVariant(value), DbError) << value.toString().toStdString();
}

TEST(MoneyVariant, AMoneyInAVariantReadsAsItsPlainText)
{
    // The text matches toSqlText, plain and with trailing zeros dropped.
    EXPECT_EQ(QVariant::fromValue(m("1250.5")).toString(), u"1250.5"_qs);
    EXPECT_EQ(QVariant::fromValue(Money(3)).toString(), u"3"_qs);
}

} // namespace
