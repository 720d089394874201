/*
 * Implements Money as a count of ten-thousandths in an int64, doing intermediate steps in __int128
 * and narrowing them through checked(), which throws std::overflow_error outside the int64 range.
 * Quotients are rounded by divideRounded, which rounded, toWhole, times and dividedBy all share.
 * Text comes in through parsePlain (strict plain decimal) or fromVariant (database values of
 * several types), and goes out as toSqlText's exact decimal or toDisplay's grouped text with
 * locale separators.
 */
#include "Money.h"

#include "DbError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Narrows a wide intermediate result to int64, throwing rather than truncating when the value lies
// outside the int64 range.
std::int64_t checked(__int128 value)
{
    if (value > std::numeric_limits<std::int64_t>::max()
        || value < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Nilai terlalu besar");
    return std::int64_t(value);
}

// Zero or negative n gives 1.
__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Parses digits with at most one '.' as decimal point; no signs other than a leading '-'.
std::optional<Money> parsePlain(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    // A leading '+' is accepted and dropped, so "+5" reads as 5. Only one sign character is
    // stripped, so "--5" fails on its second '-'.
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;

    __int128 whole = 0;
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    int roundDigit = -1; // first dropped digit beyond four decimals
    bool droppedNonZero = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        const int digit = c.unicode() - u'0';
        // The first four fraction digits are kept exactly. The fifth becomes the rounding digit,
        // and any later nonzero digit marks the dropped part as more than half when that digit is
        // 5.
        if (!seenPoint) {
            whole = whole * 10 + digit;
            // Checked after each digit, so a long digit run is refused before the __int128 could
            // overflow; whole * Scale is range-checked again by checked().
            if (whole > __int128(std::numeric_limits<std::int64_t>::max()))
                return std::nullopt;
        } else if (fractionDigits < Money::Decimals) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (roundDigit < 0) {
            roundDigit = digit;
        } else if (digit != 0) {
            droppedNonZero = true;
        }
    }
    // "." alone has a point but no digit and is refused; "5." and ".5" both read.
    if (!seenDigit)
        return std::nullopt;

    // Pads a short fraction to four digits: "12.5" gives whole 12 and fraction 5 with one digit,
    // so raw = 12*10000 + 5*1000 = 125000.
    __int128 raw = whole * Money::Scale + fraction * pow10(Money::Decimals - fractionDigits);
    // Text with more than four decimals rounds half to even, like every other rounding.
    if (roundDigit > 5 || (roundDigit == 5 && (droppedNonZero || (raw % 2) != 0)))
        ++raw;
    // The sign is applied after the magnitude is rounded: "-0.00015" gives raw 1, odd, so it
    // becomes 2 and then -2. A result past int64 comes back as nullopt instead of an exception.
    try {
        return Money::fromRaw(checked(negative ? -raw : raw));
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

// A Money in a QVariant (an exact decimal of a grid or report row) reads as its plain text.
[[maybe_unused]] const bool moneyConvertsToText =
    QMetaType::registerConverter<Money, QString>(&Money::toSqlText);

} // namespace

// Takes the truncated quotient and remainder, then compares twice the remainder with the divisor
// to decide whether to step one unit away from zero. With HalfEven, n = 25 and d = 10 give q 2 and
// r 5; twice is 10 == d and q is even, so the result is 2. With n = 35 it is 4.
__int128 divideRounded(__int128 n, __int128 d, Rounding rule)
{
    // A negative divisor is folded into the numerator, so the comparisons below always see a
    // positive d.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d; // truncates toward zero
    const __int128 r = n % d;
    if (r == 0)
        return q;
    // sign is the direction away from zero. Under C++ truncating division r has n's sign, so its
    // magnitude is used for the tie test.
    const int sign = n < 0 ? -1 : 1;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    bool away = false;
    switch (rule) {
    case Rounding::HalfEven:
        away = twice > d || (twice == d && (q % 2) != 0);
        break;
    case Rounding::HalfUp:
        away = twice >= d;
        break;
    case Rounding::HalfDown:
        away = twice > d;
        break;
    case Rounding::Up:
        away = true;
        break;
    case Rounding::Down:
        away = false;
        break;
    // Ceiling and Floor depend on the sign: -2.5 truncates to -2, which is already its ceiling, so
    // Ceiling steps away only for positive values.
    case Rounding::Ceiling:
        away = sign > 0;
        break;
    case Rounding::Floor:
        away = sign < 0;
        break;
    }
    return away ? q + sign : q;
}

// Any of three things counts as no grouping: the C language, an empty group separator, or
// OmitGroupSeparator among the number options. In each case the fixed pair replaces both
// separators, so the decimal point becomes '.' too.
AmountSeparators amountSeparators(const QLocale &locale)
{
    const bool groups = locale.language() != QLocale::C && !locale.groupSeparator().isEmpty()
                        && !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    if (!groups)
        return {QStringLiteral(","), QStringLiteral(".")};
    return {locale.groupSeparator(), locale.decimalPoint()};
}

QString displayWhole(qlonglong value, const QLocale &locale)
{
    // Unsigned negation gives the magnitude even for the smallest qlonglong, whose positive value
    // does not fit a signed 64-bit integer.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    const QString digits = QString::number(magnitude);
    const QString group = amountSeparators(locale).group;
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that starts a group of three counted from the right.
        // For "1250000" (7 digits) it goes before indexes 1 and 4, giving "1,250,000".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += group;
        text += digits[i];
    }
    return value < 0 ? locale.negativeSign() + text : text;
}

Money Money::fromWhole(std::int64_t whole)
{
    return fromRaw(checked(__int128(whole) * Scale));
}

std::optional<Money> Money::parse(QStringView text)
{
    return parsePlain(text);
}

Money Money::fromVariant(const QVariant &value)
{
    // An SQL NULL and an invalid variant both read as zero.
    if (value.isNull() || !value.isValid())
        return {};
    std::optional<Money> read;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        // An integer is taken only while its value times Scale fits int64, so fromWhole cannot
        // throw; a larger one ends in the DbError below.
        const qlonglong limit = std::numeric_limits<std::int64_t>::max() / Scale;
        bool ok = false;
        const qlonglong whole = value.toLongLong(&ok);
        if (ok && whole <= limit && whole >= -limit)
            read = fromWhole(whole);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // SQLite keeps decimals as doubles; up to the maximum four decimals survive.
        const double scaled = std::nearbyint(value.toDouble() * Scale);
        // 0x1p63 is 2 to the 63rd. Scaled magnitudes at or beyond it, infinity and NaN are all
        // refused before the cast to int64.
        if (std::isfinite(scaled) && std::fabs(scaled) < 0x1p63)
            read = fromRaw(std::int64_t(scaled));
        break;
    }
    default:
        // Any other type is either a Money already held in the variant or is read as plain decimal
        // text, where grouping or a ',' makes parsePlain fail.
        if (value.metaType() == QMetaType::fromType<Money>())
            read = value.value<Money>();
        else
            read = parse(value.toString());
        break;
    }
    // Every failed path leaves read empty and ends here, quoting the stored value.
    if (!read)
        throw DbError(QStringLiteral("Nilai tersimpan \"%1\" bukan angka yang dapat dibaca")
                          .arg(value.toString()));
    return *read;
}

QString Money::toSqlText() const
{
    const bool negative = m_raw < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(m_raw)
                                                  : static_cast<unsigned long long>(m_raw);
    // Splits the magnitude into whole units and a four-digit fraction, then strips trailing zeros.
    // raw -12500 gives "1" and "2500", trimmed to "25", so "-1.25"; raw 1 gives "0.0001".
    QString text = QString::number(magnitude / Scale);
    unsigned long long fraction = magnitude % Scale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(Decimals, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

QString Money::toDisplay(int decimals, const QLocale &locale, Rounding rule) const
{
    // Decimals outside 0..4 are clamped, so asking for six shows four.
    decimals = std::clamp(decimals, 0, Decimals);
    const Money value = rounded(decimals, rule);
    const __int128 unit = pow10(Decimals - decimals);
    // The rounded raw value is cut to units of the shown precision and then split. raw 12345678
    // with two decimals rounds to 12345700; unit 100 gives 123457 units, and divisor 100 gives
    // whole 1234 and fraction 57, shown as "1,234.57" under en_US.
    const std::int64_t units = std::int64_t(__int128(value.m_raw) / unit);
    const std::int64_t divisor = std::int64_t(pow10(decimals));
    const std::int64_t whole = units / divisor;
    QString text = displayWhole(qlonglong(whole < 0 ? -whole : whole), locale);
    if (decimals > 0) {
        const std::int64_t fraction = units < 0 ? -(units % divisor) : units % divisor;
        text += amountSeparators(locale).decimal
                + QString::number(fraction).rightJustified(decimals, u'0');
    }
    // The sign is taken from units, not from the raw value, so an amount that rounds to zero shows
    // no minus. The whole part went in unsigned, so the minus is added only once.
    return units < 0 ? locale.negativeSign() + text : text;
}

Money Money::rounded(int decimals, Rounding rule) const
{
    // Four or more decimals return the value unchanged, since nothing is held beyond four.
    if (decimals >= Decimals)
        return *this;
    const __int128 unit = pow10(Decimals - decimals);
    // Rounds raw to a multiple of unit. With HalfEven and 0 decimals, raw 25000 (2.5) divides by
    // 10000 to 2 with remainder 5000, a tie with an even quotient, so the result is 20000.
    return fromRaw(checked(divideRounded(m_raw, unit, rule) * unit));
}

std::int64_t Money::toWhole(Rounding rule) const
{
    return checked(divideRounded(m_raw, Scale, rule));
}

Money Money::operator-() const
{
    return fromRaw(checked(-__int128(m_raw)));
}

Money &Money::operator+=(Money other)
{
    m_raw = checked(__int128(m_raw) + other.m_raw);
    return *this;
}

Money &Money::operator-=(Money other)
{
    m_raw = checked(__int128(m_raw) - other.m_raw);
    return *this;
}

Money Money::times(Money factor, Rounding rule) const
{
    // A product of two raws carries eight decimals and is divided by Scale once: 1.5 * 2.25 is
    // 15000 * 22500 = 337500000, which becomes 33750, that is 3.375.
    return fromRaw(checked(divideRounded(__int128(m_raw) * factor.m_raw, Scale, rule)));
}

Money Money::dividedBy(Money divisor, Rounding rule) const
{
    if (divisor.m_raw == 0)
        throw std::domain_error("Pembagian dengan nol");
    // The dividend is scaled up first so the quotient keeps four decimals: 1 / 3 is 10000*10000 /
    // 30000 = 3333 remainder 10000, which is below half, so 0.3333.
    return fromRaw(checked(divideRounded(__int128(m_raw) * Scale, divisor.m_raw, rule)));
}
