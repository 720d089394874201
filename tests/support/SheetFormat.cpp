/*
 * Turns a cell's stored number into the text a spreadsheet shows under a number format, for
 * comparing exported sheets. shownText handles General and fixed decimals itself; any other code
 * is split by tokens into date/time codes and literals, which dateText renders from the day
 * serial. Formats it cannot read fail the test.
 */
#include "SheetFormat.h"

#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Token {
    QString code; // a run of one date letter, or "AM/PM"; empty for a literal
    QString literal;
};

bool isDateLetter(QChar c)
{
    return QStringLiteral("dmyhs").contains(c.toLower());
}

// Splits a format into tokens: a quoted run or a backslash-escaped character becomes one literal,
// "AM/PM" in any case becomes a code, and a run of one date letter becomes its lower-case code
// ("MM" gives "mm"); any other character is a literal of its own.
QList<Token> tokens(const QString &format)
{
    QList<Token> list;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            list.append({{}, format.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u'\\') {
            list.append({{}, format.mid(i + 1, 1)});
            i += 2;
        } else if (format.mid(i, 5).toUpper() == u"AM/PM") {
            list.append({QStringLiteral("AM/PM"), {}});
            i += 5;
        } else if (isDateLetter(c)) {
            qsizetype n = 1;
            while (i + n < format.size() && format[i + n].toLower() == c.toLower())
                ++n;
            list.append({format.mid(i, n).toLower(), {}});
            i += n;
        } else {
            list.append({{}, QString(c)});
            ++i;
        }
    }
    return list;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString dateText(double serial, const QList<Token> &list)
{
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, rounded to
    // seconds: serial 1.75 gives 1899-12-31 18:00:00, which an AM/PM format shows as 6 PM.
    const double days = std::floor(serial);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    const QTime time = QTime(0, 0).addSecs(int(std::lround((serial - days) * 86400)));
    // One AM/PM token anywhere switches every hour in the format to the 12-hour clock.
    bool twelveHours = false;
    for (const Token &t : list)
        twelveHours = twelveHours || t.code == u"AM/PM";
    QString text;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &code = list[i].code;
        if (code.isEmpty()) {
            text += list[i].literal;
            continue;
        }
        // m is minutes right after an hour or right before seconds.
        QString before;
        QString after;
        for (qsizetype j = i - 1; j >= 0 && before.isEmpty(); --j)
            before = list[j].code;
        for (qsizetype j = i + 1; j < list.size() && after.isEmpty(); ++j)
            after = list[j].code;
        const bool minutes =
            code.startsWith(u'm') && (before.startsWith(u'h') || after.startsWith(u's'));
        // Hour 0 and 12 both show as 12, hour 13 as 1.
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        const int hour = twelveHours ? hour12 : time.hour();
        if (code == u"AM/PM")
            text += time.hour() < 12 ? u"AM"_qs : u"PM"_qs;
        else if (minutes)
            text += code.size() == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        else if (code == u"d" || code == u"dd")
            text += code.size() == 1 ? QString::number(date.day()) : twoDigits(date.day());
        else if (code == u"m" || code == u"mm")
            text += code.size() == 1 ? QString::number(date.month()) : twoDigits(date.month());
        else if (code == u"yy")
            text += twoDigits(date.year() % 100);
        else if (code == u"yyyy")
            text += QString::number(date.year());
        else if (code == u"h" || code == u"hh")
            text += code.size() == 1 ? QString::number(hour) : twoDigits(hour);
        else if (code == u"s" || code == u"ss")
            text += code.size() == 1 ? QString::number(time.second()) : twoDigits(time.second());
        else
            ADD_FAILURE() << "date code not read back: " << code.toStdString();
    }
    return text;
}

} // namespace

QString shownText(const QString &stored, const QString &formatCode)
{
    if (formatCode.isEmpty() || formatCode == u"General")
        return stored;
    const double value = stored.toDouble();
    // Rounds to a whole number; std::round takes halves away from zero, so 2.5 gives 3.
    if (formatCode == u"0")
        return QString::number(std::round(value), 'f', 0);
    // Only "0." followed by zeros passes: "0.00" has size 4 and three zeros, giving 2 decimals.
    if (formatCode.startsWith(u"0.") && formatCode.count(u'0') == formatCode.size() - 1)
        return QString::number(value, 'f', int(formatCode.size() - 2));
    // A format counts as a date one as soon as it holds any code token; one of only literals falls
    // through to the failure.
    const QList<Token> list = tokens(formatCode);
    for (const Token &t : list) {
        if (!t.code.isEmpty())
            return dateText(value, list);
    }
    ADD_FAILURE() << "number format not read back: " << formatCode.toStdString();
    return stored;
}

// Built-in ids 0 to 2 have fixed codes; every other id fails the test and is read as General.
QString builtInFormat(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    default:
        // Others show by the reader's own locale, so a test cannot know their text.
        ADD_FAILURE() << "built-in number format " << id;
        return QStringLiteral("General");
    }
}
