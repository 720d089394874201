/*
 * Checks readNumber under each NumberForm. Typed follows the locale's marks and needs well-formed
 * grouping. Stored accepts only text it cannot misread in any locale. Plain takes digits and "."
 * only, and Decimal treats either mark as the point. The tests also cover the one upper limit for
 * all amounts and the limit on shown decimals. They check that storedNumberText always reads back
 * under both locales, and that numberRefusal builds Indonesian messages naming the field.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);

using P = NumberProblem;

// By their use below, the second flag lets negatives through, the third refuses fractions, and the
// fourth limits how many decimals a cell takes.
constexpr NumberRules typed{NumberForm::Typed};
constexpr NumberRules signedTyped{NumberForm::Typed, true};
constexpr NumberRules wholeTyped{NumberForm::Typed, false, true};
constexpr NumberRules stored{NumberForm::Stored, true};
constexpr NumberRules plain{NumberForm::Plain};
constexpr NumberRules decimal{NumberForm::Decimal};
constexpr NumberRules twoDecimals{NumberForm::Typed, false, false, 2};
constexpr NumberRules noDecimals{NumberForm::Typed, false, false, 0};

// One case gives the text, the rules and the locale, plus either the expected plain decimal text
// or nullptr with the problem that refuses it.
struct Case {
    const char *text;
    NumberRules rules;
    const QLocale *locale;
    const char *value; // plain decimal text; nullptr when refused
    NumberProblem problem;
};

// Each failure message names the text, form and locale, so it points at its case.
std::string describe(const Case &c)
{
    return std::string("'") + c.text + "' form " + std::to_string(int(c.rules.form)) + " in "
           + c.locale->name().toStdString();
}

TEST(NumberText, EveryFormReadsOrRefusesAsItShould)
{
    const QLocale c = QLocale::c();
    // Grouping must come in threes, so "1,25,000" and ",250" are refused. "-0" passes even without
    // the sign flag, being zero. "1.00005" rounds half to even down to 1.
    const Case cases[] = {
        // Amount edits follow the locale, and its grouping must be well formed.
        {"1,250,000", typed, &english, "1250000", P::None},
        {" 12.50 ", typed, &english, "12.5", P::None},
        {"1,234.5", typed, &english, "1234.5", P::None},
        {"12,5", typed, &english, nullptr, P::NotANumber},
        {"1,25,000", typed, &english, nullptr, P::NotANumber},
        {",250", typed, &english, nullptr, P::NotANumber},
        {"1.234,5", typed, &english, nullptr, P::NotANumber},
        {"1,250", typed, &c, "1250", P::None},
        {"1.250.000", typed, &indonesian, "1250000", P::None},
        {"2,5", typed, &indonesian, "2.5", P::None},
        {"1.250,75", typed, &indonesian, "1250.75", P::None},
        {"12.5", typed, &indonesian, nullptr, P::NotANumber},
        {"Rp", typed, &indonesian, nullptr, P::NotANumber},
        {"", typed, &english, nullptr, P::NotANumber},
        {"-", typed, &english, nullptr, P::NotANumber},
        {"1e5", typed, &english, nullptr, P::NotANumber},
        {"-1", typed, &english, nullptr, P::Negative},
        {"-1", signedTyped, &english, "-1", P::None},
        {"-0", typed, &english, "0", P::None},
        {"2.5", wholeTyped, &english, nullptr, P::Fraction},
        {"15,000", wholeTyped, &english, "15000", P::None},
        {"1.00005", typed, &english, "1", P::None},
        // One maximum for every amount.
        {"99,999,999,999.9999", typed, &english, "99999999999.9999", P::None},
        {"-99999999999.9999", signedTyped, &english, "-99999999999.9999", P::None},
        {"100,000,000,000", typed, &english, nullptr, P::TooLarge},
        {"99999999999.99995", typed, &english, nullptr, P::TooLarge},
        {"99999999999999999999999", typed, &english, nullptr, P::TooLarge},
        // A cell that shows fewer than four decimals takes no more than it shows.
        {"1,005", twoDecimals, &indonesian, nullptr, P::Decimals},
        {"0,00001", twoDecimals, &indonesian, nullptr, P::Decimals},
        {"2,500", twoDecimals, &indonesian, "2.5", P::None},
        {"1.250,75", twoDecimals, &indonesian, "1250.75", P::None},
        {"1.000,5", noDecimals, &indonesian, nullptr, P::Decimals},
        {"1.000,00", noDecimals, &indonesian, "1000", P::None},
        {"1,000.5", noDecimals, &english, nullptr, P::Decimals},
        // Stored options and settings: never guessed.
        {"2500", stored, &english, "2500", P::None},
        {"2.5", stored, &english, "2.5", P::None},
        {"2.5000", stored, &english, "2.5", P::None},
        {"-3", stored, &english, "-3", P::None},
        {"2,5", stored, &english, nullptr, P::Ambiguous},
        {"2,5", stored, &indonesian, "2.5", P::None},
        {"2.500", stored, &english, nullptr, P::Ambiguous},
        {"2,500", stored, &english, nullptr, P::Ambiguous},
        {"2.500", stored, &indonesian, nullptr, P::Ambiguous},
        {"2,500", stored, &indonesian, nullptr, P::Ambiguous},
        {"1,234.5", stored, &english, nullptr, P::NotANumber},
        {"sebelas", stored, &english, nullptr, P::NotANumber},
        {"100000000000", stored, &english, nullptr, P::TooLarge},
        // Edits that take digits and "." only.
        {"2.500", plain, &indonesian, "2.5", P::None},
        {"1,5", plain, &english, nullptr, P::NotANumber},
        // Percentages: either mark is the decimal point.
        {"2,5", decimal, &english, "2.5", P::None},
        {"2.5", decimal, &indonesian, "2.5", P::None},
        {"1.234,5", decimal, &english, nullptr, P::NotANumber},
    };
    for (const Case &c : cases) {
        const NumberReading read = readNumber(QString::fromLatin1(c.text), c.rules, *c.locale);
        EXPECT_EQ(read.problem, c.problem) << describe(c);
        if (c.value) {
            ASSERT_TRUE(read.value) << describe(c);
            EXPECT_EQ(read.value->toSqlText(), QString::fromLatin1(c.value)) << describe(c);
        } else {
            EXPECT_FALSE(read.value) << describe(c);
        }
    }
}

// Three decimal places would be ambiguous to stored reading, so 2.125 is written as 2.1250. Each
// written text must read back to the same value under both locales.
TEST(NumberText, StoredTextReadsBackOnEveryPc)
{
    const struct {
        const char *value;
        const char *text;
    } cases[] = {
        {"2500", "2500"},
        {"2.5", "2.5"},
        {"2.125", "2.1250"},
        {"-0.0001", "-0.0001"},
        {"99999999999.9999", "99999999999.9999"},
    };
    for (const auto &c : cases) {
        const Money value = *Money::parse(QString::fromLatin1(c.value));
        const QString text = storedNumberText(value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        for (const QLocale *locale : {&english, &indonesian})
            EXPECT_EQ(readNumber(text, stored, *locale).value, value) << c.value;
    }
}

// Messages are in Indonesian and lead with the field name. The TooLarge one shows the maximum in
// Indonesian format. A Decimals refusal with zero places asks for a whole number instead of naming
// a count.
TEST(NumberText, RefusalsNameTheField)
{
    EXPECT_EQ(numberRefusal(P::NotANumber, u"Harga Beli"_qs), u"Harga Beli harus berupa angka!"_qs);
    EXPECT_EQ(numberRefusal(P::Negative, u"Stok Min"_qs),
              u"Stok Min tidak boleh kurang dari 0!"_qs);
    EXPECT_EQ(numberRefusal(P::TooLarge, u"Harga Jual 1"_qs),
              u"Harga Jual 1 tidak boleh lebih dari 99.999.999.999,9999!"_qs);
    EXPECT_EQ(numberRefusal(P::Decimals, u"Direturn"_qs, twoDecimals),
              u"Direturn hanya menerima 2 angka desimal!"_qs);
    EXPECT_EQ(numberRefusal(P::Decimals, u"Harga Beli"_qs, noDecimals),
              u"Harga Beli harus berupa bilangan bulat!"_qs);
}

} // namespace
