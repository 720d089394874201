/*
 * Turns a field value into report text along one of three paths chosen from the format string. An
 * empty format gives plain text. A format made only of date letters and separators goes through Qt
 * date formatting. A format holding # or 0 is parsed into a NumberPattern and rendered through
 * Money. A value that does not suit its path falls back to plain text, and number formats are
 * parsed again on every call.
 */
#include "ValueFormat.h"

#include "DateText.h"
#include "Money.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The parts of a parsed number format; both decimal counts are capped at Money::Decimals.
struct NumberPattern {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int decimals = 0;         // at most, from "0" and "#" after the point
    int requiredDecimals = 0; // at least, from "0" after the point
};

// "Rp #,##0.00 ,-" -> prefix "Rp ", grouping, two decimals, suffix " ,-".
std::optional<NumberPattern> numberPattern(const QString &format)
{
    const auto isPatternChar = [](QChar c) {
        return c == u'#' || c == u'0' || c == u',' || c == u'.';
    };
    // Looked for by hand: a month's report formats millions of values.
    const auto digit = std::find_if(format.cbegin(), format.cend(),
                                    [](QChar c) { return c == u'#' || c == u'0'; });
    if (digit == format.cend())
        return std::nullopt;
    // The body starts at the first # or 0 and runs over #, 0, comma and point. It is then trimmed
    // back to its last placeholder, so the run "#,##0," in "#,##0,-" ends at "0" and ",-" becomes
    // the suffix. The trim stops at start at the latest, because format[start] is a placeholder.
    const qsizetype start = digit - format.cbegin();
    qsizetype end = start;
    while (end < format.size() && isPatternChar(format[end]))
        ++end;
    while (format[end - 1] != u'#' && format[end - 1] != u'0') // "#,##0,-" ends in text ",-"
        --end;
    const QString body = format.mid(start, end - start);
    NumberPattern pattern;
    pattern.prefix = format.left(start);
    pattern.suffix = format.mid(end);
    const qsizetype point = body.indexOf(u'.');
    // Grouping is on when a comma comes before the point, or appears anywhere when there is no
    // point.
    pattern.grouping = body.left(point < 0 ? body.size() : point).contains(u',');
    if (point >= 0) {
        const QString fraction = body.mid(point + 1);
        // For "#,##0.0#", requiredDecimals is 1 and decimals is 2.
        pattern.requiredDecimals = std::min(int(fraction.count(u'0')), Money::Decimals);
        pattern.decimals =
            std::min(int(fraction.count(u'0') + fraction.count(u'#')), Money::Decimals);
    }
    return pattern;
}

bool isDateFormat(const QString &format)
{
    // Anchored, so every character must be a date letter or a separator; "Rp" fails and falls
    // through to the number path.
    static const QRegularExpression letters(QStringLiteral("^[dmyhnsDMYHNS/:\\-. ,]+$"));
    return !format.contains(u'#') && !format.contains(u'0') && letters.match(format).hasMatch();
}

// Our date letters to Qt's: m is the month, n the minute.
QString qtDateFormat(const QString &format)
{
    QString result;
    for (QChar c : format) {
        // Letters are matched ignoring case. m becomes Qt's month M, n becomes Qt's minute m, and
        // other letters pass through lower-cased, so "DD/MM/YYYY HH:NN" becomes "dd/MM/yyyy
        // hh:mm".
        switch (c.toLower().unicode()) {
        case u'm':
            result += u'M';
            break;
        case u'n':
            result += u'm';
            break;
        case u'h':
            result += u'h';
            break;
        default:
            result += c.isLetter() ? c.toLower() : c;
        }
    }
    return result;
}

std::optional<Money> asMoney(const QVariant &value)
{
    // Money is taken as it stands, integer and floating types go through Money::fromVariant, and
    // strings are trimmed and parsed. Any other type gives nullopt, and the caller then prints
    // plain text.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromVariant(value);
    case QMetaType::QString:
        return Money::parse(value.toString().trimmed());
    default:
        return std::nullopt;
    }
}

QString formatNumber(Money amount, const NumberPattern &pattern, const QLocale &locale)
{
    // Without grouping, the locale's group separator is stripped from Money's display text.
    QString digits =
        pattern.grouping
            ? amount.toDisplay(pattern.decimals, locale)
            : amount.toDisplay(pattern.decimals, locale).remove(amountSeparators(locale).group);
    // Optional decimals ("#") are dropped while they are trailing zeros.
    const QString point = amountSeparators(locale).decimal;
    int shown = pattern.decimals;
    // Zeros are chopped only while more than the required decimals are shown. With "0.0#" and a
    // point as decimal mark, 1.50 becomes "1.5"; with "0.##", 2.00 becomes "2." and then loses the
    // point.
    while (shown > pattern.requiredDecimals && digits.endsWith(u'0')) {
        digits.chop(1);
        --shown;
    }
    if (shown == 0 && digits.endsWith(point))
        digits.chop(point.size());
    return pattern.prefix + digits + pattern.suffix;
}

QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date without a format uses this fixed layout whatever the locale.
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values go through Money, so they print as Money's decimal text.
        return Money::fromVariant(value).toSqlText();
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>().toSqlText();
        return value.toString();
    }
}

} // namespace

QString formatValue(const QVariant &value, const QString &format, const QLocale &locale)
{
    // A null or invalid value prints nothing whatever the format.
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty())
        return plainText(value);
    if (isDateFormat(format)) {
        const QString qtFormat = qtDateFormat(format);
        if (value.typeId() == QMetaType::QDate)
            return dateText(value.toDate(), qtFormat);
        if (value.typeId() == QMetaType::QDateTime)
            return dateText(value.toDateTime(), qtFormat);
        // A date format on a value that is neither a date nor a date-time prints the plain text.
        return plainText(value);
    }
    const auto pattern = numberPattern(format);
    const auto amount = asMoney(value);
    // A format with no # or 0 that is not a date format, such as "Rp", has no pattern and prints
    // plain text; so does a value that Money cannot take.
    if (!pattern || !amount)
        return plainText(value);
    return formatNumber(*amount, *pattern, locale);
}
