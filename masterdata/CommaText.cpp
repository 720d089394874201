/*
 * Converts a list of lines to and from one comma-separated text. toCommaText quotes a line only
 * when it holds a blank, quote or comma. fromCommaText walks the text with one cursor: it reads a
 * quoted or bare part, then skips blanks and at most one comma.
 */
#include "CommaText.h"

namespace {

constexpr QChar Quote = u'"';
constexpr QChar Delimiter = u',';

bool isBlank(QChar c)
{
    // Every character with a code up to the space counts as blank, so tabs and newlines also end a
    // bare part.
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString &line)
{
    for (QChar c : line) {
        if (isBlank(c) || c == Quote || c == Delimiter)
            return true;
    }
    return false;
}

} // namespace

QString toCommaText(const QStringList &lines)
{
    QStringList parts;
    for (const QString &line : lines) {
        if (needsQuotes(line)) {
            QString inner = line;
            inner.replace(Quote, QStringLiteral("\"\""));
            parts << Quote + inner + Quote;
        } else {
            parts << line;
        }
    }
    return parts.join(Delimiter);
}

QStringList fromCommaText(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        while (p < size && isBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < size) {
        QString line;
        if (text[p] == Quote) {
            ++p;
            while (p < size) {
                if (text[p] == Quote) {
                    // Inside quotes a doubled quote stands for one quote, and any other quote ends
                    // the part; for example "a""b" reads as a"b.
                    if (p + 1 < size && text[p + 1] == Quote) {
                        line += Quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                line += text[p++];
            }
        } else {
            const qsizetype start = p;
            // A bare part stops at the first blank or comma, so a b reads as two lines, a and b.
            while (p < size && !isBlank(text[p]) && text[p] != Delimiter)
                ++p;
            line = text.mid(start, p - start);
        }
        lines << line;
        skipBlanks();
        if (p < size && text[p] == Delimiter) {
            ++p;
            skipBlanks();
            // A comma at the very end still yields a trailing empty line, so a, gives two lines: a
            // and an empty one.
            if (p >= size)
                lines << QString();
        }
    }
    return lines;
}
