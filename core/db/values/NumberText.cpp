/*
 * Reads typed or stored number text in two stages. A form-specific step (stored, ungrouped, typed
 * or decimalOnly) turns the body, with its sign removed, into plain "digits[.digits]" text or
 * names a problem. readNumber then checks that text against the decimal, size, sign and
 * whole-number rules, using Money::parse. The other functions go the other way: they write Money
 * as editor, stored and plain texts, and turn a NumberProblem into the message shown to the user.
 */
#include "NumberText.h"

#include <clocale>

namespace {

bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QChar firstOr(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

// The text as "digits[.digits]" for Money::parse, or the reason it is none.
struct Plain {
    QString text;
    NumberProblem problem = NumberProblem::None;
};

Plain failed(NumberProblem problem)
{
    return {{}, problem};
}

// Integer digits, at most one decimal point, no grouping; point is the one decimal character.
Plain ungrouped(QStringView body, QChar point)
{
    // Only the first point splits the text; a second one lands in the fraction and fails
    // allDigits. Either side may be empty but not both, so "5." and ".5" pass while "." fails.
    const qsizetype at = body.indexOf(point);
    const QStringView whole = at < 0 ? body : body.left(at);
    const QStringView fraction = at < 0 ? QStringView() : body.mid(at + 1);
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return failed(NumberProblem::NotANumber);
    return {whole.toString() + (at < 0 ? QString() : u'.' + fraction.toString())};
}

Plain stored(QStringView body, const QLocale &locale)
{
    // Counts '.' and ',' alike and remembers the last one; since only one separator is allowed,
    // that is the separator.
    qsizetype separators = 0;
    qsizetype at = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (isSeparator(body[i])) {
            ++separators;
            at = i;
        }
    }
    if (separators == 0)
        return ungrouped(body, u'.');
    if (separators > 1)
        return failed(NumberProblem::NotANumber);
    // "2.500" may be 2.5 or a grouped 2500; "2,5" is 2.5 only where "," is the decimal point.
    if (body.size() - at - 1 == 3)
        return failed(NumberProblem::Ambiguous);
    // A ',' passes only where the locale's decimal point is ','. An empty decimal point counts as
    // '.', so the ',' is refused. A ',' that passes is turned into '.' for ungrouped.
    if (body[at] == u',' && firstOr(locale.decimalPoint(), u'.') != u',')
        return failed(NumberProblem::Ambiguous);
    return ungrouped(body.toString().replace(u',', u'.'), u'.');
}

Plain decimalOnly(QStringView body)
{
    return ungrouped(body.toString().replace(u',', u'.'), u'.');
}

// The locale's grouping, where groups after the first hold exactly three digits.
Plain typed(QStringView body, const QLocale &locale)
{
    const QChar point = firstOr(locale.decimalPoint(), u'.');
    // An empty group separator falls back to the usual partner of the decimal point. A group equal
    // to the point is cleared, so the text is read ungrouped.
    QChar group = firstOr(locale.groupSeparator(), point == u',' ? u'.' : u',');
    if (group == point)
        group = QChar();
    const qsizetype at = body.indexOf(point);
    const QStringView whole = at < 0 ? body : body.left(at);
    const QStringView fraction = at < 0 ? QStringView() : body.mid(at + 1);
    if (!allDigits(fraction))
        return failed(NumberProblem::NotANumber);
    // A text with no group character is read ungrouped, so "1250000" is accepted just as
    // "1,250,000" is.
    if (group.isNull() || !whole.contains(group))
        return ungrouped(body, point);
    const QList<QStringView> groups = whole.split(group);
    // "1,250,000" passes, but "12,5" (a last group of one digit), "1,25,000" and ",250" do not.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        const bool wellSized = i == 0 ? size >= 1 && size <= 3 : size == 3;
        if (!wellSized || !allDigits(groups[i]))
            return failed(NumberProblem::NotANumber);
    }
    return {whole.toString().remove(group) + (at < 0 ? QString() : u'.' + fraction.toString())};
}

// Decimals of a "digits[.digits]" text, zeros at the end aside: "1.500" has one.
qsizetype significantDecimals(QStringView plain)
{
    // "2.050" trims to "2.05", which has two; "2.000" and "7" have none.
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = plain.size();
    while (end > point + 1 && plain[end - 1] == u'0')
        --end;
    return end - point - 1;
}

Plain plainOf(QStringView body, NumberForm form, const QLocale &locale)
{
    switch (form) {
    case NumberForm::Stored:
        return stored(body, locale);
    case NumberForm::Plain:
        return ungrouped(body, u'.');
    case NumberForm::Typed:
        return typed(body, locale);
    case NumberForm::Decimal:
        return decimalOnly(body);
    }
    // Reached only for a form outside the enumerators, which reads as no number.
    return failed(NumberProblem::NotANumber);
}

} // namespace

NumberReading readNumber(QStringView text, NumberRules rules, const QLocale &locale)
{
    // The sign is removed before the form step, so no reader sees it; '+' is accepted and ignored.
    QStringView body = text.trimmed();
    bool negative = false;
    if (body.startsWith(u'-') || body.startsWith(u'+')) {
        negative = body.front() == u'-';
        body = body.mid(1);
    }
    const Plain plain = plainOf(body, rules.form, locale);
    if (plain.problem != NumberProblem::None)
        return {std::nullopt, plain.problem};
    // The limit is checked on the text, before Money::parse rounds past four decimals, so
    // "1.23456" with a limit of four is refused rather than rounded.
    if (rules.decimals && significantDecimals(plain.text) > *rules.decimals)
        return {std::nullopt, NumberProblem::Decimals};
    // Digits that Money::parse cannot hold are beyond the maximum anyway.
    const std::optional<Money> magnitude = Money::parse(plain.text);
    // exceedsMax is tested on the magnitude; its bound is symmetric, so negatives are held to the
    // same size.
    if (!magnitude || magnitude->exceedsMax())
        return {std::nullopt, NumberProblem::TooLarge};
    const Money value = negative ? -*magnitude : *magnitude;
    // "-0" negates to raw 0, which is not negative, so it passes even where negatives are refused.
    if (value.isNegative() && !rules.negativeAllowed)
        return {std::nullopt, NumberProblem::Negative};
    // Where no decimals limit is set, this tests the rounded value: "2.00001" parses to raw 20000
    // and passes as whole.
    if (rules.wholeOnly && value.raw() % Money::Scale != 0)
        return {std::nullopt, NumberProblem::Fraction};
    return {value, NumberProblem::None};
}

// Starts at four decimals and drops trailing zero digits of the fraction while more than
// shownDecimals remain. raw 12500 (1.25) with two shown ends at two, giving "1.25"; raw 12345
// keeps all four.
QString exactText(Money value, int shownDecimals)
{
    int decimals = Money::Decimals;
    for (auto fraction = value.raw() % Money::Scale; decimals > shownDecimals && fraction % 10 == 0;
         fraction /= 10)
        --decimals;
    return value.toDisplay(decimals);
}

QString numberRefusal(NumberProblem problem, const QString &caption, const NumberRules &rules)
{
    switch (problem) {
    case NumberProblem::Decimals:
        // A zero limit is worded as a whole-number requirement.
        if (rules.decimals.value_or(0) > 0)
            return caption
                   + QStringLiteral(" hanya menerima %1 angka desimal!").arg(*rules.decimals);
        return caption + QStringLiteral(" harus berupa bilangan bulat!");
    case NumberProblem::None:
        return {};
    case NumberProblem::Negative:
        return caption + QStringLiteral(" tidak boleh kurang dari 0!");
    case NumberProblem::Fraction:
        return caption + QStringLiteral(" harus berupa bilangan bulat!");
    case NumberProblem::TooLarge:
        return caption + QStringLiteral(" tidak boleh lebih dari 99.999.999.999,9999!");
    case NumberProblem::NotANumber:
    case NumberProblem::Ambiguous:
        break;
    }
    // NotANumber, Ambiguous and any value outside the enumerators share the generic message.
    return caption + QStringLiteral(" harus berupa angka!");
}

QString storedNumberText(Money value)
{
    const QString text = value.toSqlText();
    const qsizetype point = text.indexOf(u'.');
    // "0.5" stays as it is, while 12.375 becomes "12.3750", which stored() reads back as 12.375
    // instead of refusing it as ambiguous.
    if (point >= 0 && text.size() - point - 1 == 3)
        return text + u'0';
    return text;
}

QString plainNumberText(Money value, const QLocale &locale)
{
    // toSqlText writes no group separators, so swapping its single '.' is enough.
    return value.toSqlText().replace(u'.', locale.decimalPoint());
}

void useCNumbersInTheCLibrary()
{
    // Sets only the LC_NUMERIC category; the C library's other locale categories stay as the
    // application object set them.
    std::setlocale(LC_NUMERIC, "C");
}
