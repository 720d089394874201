/*
 * Converts values into display text for grids and into typed spreadsheet cells. gridCellText
 * writes Money and floating-point values as Money SQL text, and dates in the locale's short
 * format. sheetCell starts from that text and makes a Number of a numeric value whose digits fit a
 * double, with a fixed format that shows the same decimals. A date or date-time becomes a Date
 * when sheetDateFormat can translate the locale's short format and the year is 1900 or later. Any
 * other non-empty value stays Text, and an empty text keeps the default cell.
 */
#include "SheetCells.h"

#include "Money.h"

#include <QLocale>

namespace {

constexpr int SafeDigits = 15; // a double keeps 15 significant decimal digits exactly

bool isMoney(const QVariant &value)
{
    // Money is a custom type, so it is matched by its full metatype rather than by one of the
    // built-in type ids.
    return value.metaType() == QMetaType::fromType<Money>();
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return isMoney(value);
    }
}

// "0" for whole numbers, "0.00" for two decimals: the text a number cell shows as it is.
QString fixedFormat(const QString &text)
{
    // For example, "12.50" has its point at index 2 of 5 characters, which gives "0.00"; "-7" has
    // no point, which gives "0".
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? QStringLiteral("0")
                     : QStringLiteral("0.") + QString(text.size() - point - 1, u'0');
}

int significantDigits(const QString &text)
{
    // Sign, point and leading zeros are dropped, but trailing zeros count. "-0.0123" becomes
    // "123", giving 3, and "100" gives 3.
    QString digits = text;
    digits.remove(u'-').remove(u'.');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return int(digits.size());
}

// A run of one pattern letter in a Qt format and its sheet form; empty when unsupported.
QString sheetCode(QChar letter, qsizetype count, bool withAmPm)
{
    // Day and month runs longer than 2 letters, such as day or month names, have no translation.
    // Years must be exactly 2 or 4 letters, and month M and minute m both map to m.
    switch (letter.unicode()) {
    case u'd':
        return count <= 2 ? QString(count, u'd') : QString();
    case u'M':
        return count <= 2 ? QString(count, u'm') : QString();
    case u'y':
        return count == 2 || count == 4 ? QString(count, u'y') : QString();
    case u'h':
    case u'H':
        // The sheet's h is 12-hour exactly when an AM/PM marker is present, as Qt's h.
        if (letter == u'H' && withAmPm)
            return {};
        return count <= 2 ? QString(count, u'h') : QString();
    case u'm':
        return count <= 2 ? QString(count, u'm') : QString();
    case u's':
        return count <= 2 ? QString(count, u's') : QString();
    default:
        return {};
    }
}

} // namespace

QString gridCellText(const QVariant &value)
{
    // Null and invalid values give an empty text, which sheetCell also treats as an empty cell.
    if (value.isNull() || !value.isValid())
        return {};
    if (isMoney(value))
        return value.value<Money>().toSqlText();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        // Doubles and floats go through Money, so they are written with the same text as money
        // amounts.
        return Money::fromVariant(value).toSqlText();
    default:
        return value.toString();
    }
}

std::optional<QString> sheetDateFormat(const QString &qtFormat)
{
    // AP is checked across the whole format, because an H run anywhere must be rejected when the
    // 12-hour marker is present.
    const bool withAmPm = qtFormat.contains(QLatin1String("AP"));
    QString format;
    QString literal;
    const auto flushLiteral = [&] {
        if (!literal.isEmpty())
            format += u'"' + literal + u'"';
        literal.clear();
    };
    // Quoted Qt text and other non-letters collect in literal, which is flushed as one
    // double-quoted sheet literal before the next code. For example, "dd/MM/yyyy" becomes
    // dd"/"mm"/"yyyy.
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        if (c == u'\'') {
            const qsizetype end = qtFormat.indexOf(u'\'', i + 1);
            if (end < 0)
                return std::nullopt;
            // Two adjacent quotes stand for one single-quote character. An unterminated quote
            // makes the whole format untranslatable.
            literal += end == i + 1 ? QStringLiteral("'") : qtFormat.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // AP is matched before letter runs, because an A run alone has no sheet code.
        if (qtFormat.mid(i, 2) == u"AP") {
            flushLiteral();
            format += QStringLiteral("AM/PM");
            i += 2;
            continue;
        }
        if (!c.isLetter()) {
            // A double quote cannot be placed inside the sheet's double-quoted literal, so such a
            // format is rejected.
            if (c == u'"')
                return std::nullopt;
            literal += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < qtFormat.size() && qtFormat[i + count] == c)
            ++count;
        const QString code = sheetCode(c, count, withAmPm);
        if (code.isEmpty())
            return std::nullopt;
        flushLiteral();
        format += code;
        i += count;
    }
    flushLiteral();
    return format;
}

SheetCell sheetCell(const QVariant &value)
{
    SheetCell cell;
    cell.text = gridCellText(value);
    if (cell.text.isEmpty())
        return cell;
    cell.kind = SheetCell::Kind::Text;
    if (isNumber(value)) {
        // A number with more than SafeDigits significant digits stays Text, so the sheet does not
        // round it; for example, a 16-digit amount is kept as text.
        if (significantDigits(cell.text) <= SafeDigits) {
            cell.kind = SheetCell::Kind::Number;
            cell.number = cell.text.toDouble();
            cell.format = fixedFormat(cell.text);
        }
        return cell;
    }
    const bool date = value.typeId() == QMetaType::QDate;
    if (!date && value.typeId() != QMetaType::QDateTime)
        return cell;
    // A plain date becomes midnight at the start of that day, so both kinds end up as a QDateTime
    // in cell.when.
    const QDateTime when = date ? value.toDate().startOfDay() : value.toDateTime();
    const std::optional<QString> format =
        sheetDateFormat(date ? QLocale().dateFormat(QLocale::ShortFormat)
                             : QLocale().dateTimeFormat(QLocale::ShortFormat));
    // The sheet counts days from 1900 on.
    if (format && when.date().year() >= 1900) {
        cell.kind = SheetCell::Kind::Date;
        cell.when = when;
        cell.format = *format;
    }
    return cell;
}
