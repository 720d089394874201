/*
 * Turns a list into one line of text and back. toCommaText quotes only the items that need it.
 * fromCommaText walks the text once with an index: it reads a quoted part, then whatever lies
 * before the next comma. A list survives the round trip, so an empty item and an empty list stay
 * apart.
 */
#include "CommaText.h"

namespace {

bool needsQuotes(const QString &item)
{
    if (item.isEmpty())
        return true;
    for (QChar c : item) {
        if (c <= u' ' || c == u',' || c == u'"')
            return true;
    }
    return false;
}

bool isBlank(QChar c)
{
    return c <= u' ';
}

} // namespace

QString toCommaText(const QStringList &items)
{
    QStringList written;
    written.reserve(items.size());
    for (const QString &item : items) {
        if (needsQuotes(item))
            written << u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            written << item;
    }
    return written.join(u',');
}

QStringList fromCommaText(QStringView text)
{
    QStringList items;
    // An empty list writes nothing and reads back here as no items, while a list of one empty item
    // writes two quote marks, which pass this test and read back as one empty item.
    if (text.trimmed().isEmpty())
        return items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && isBlank(text[i]))
            ++i;
        QString item;
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        }
        // Unquoted text, or whatever follows a closing quote, runs to the next comma.
        const qsizetype comma = text.indexOf(u',', i);
        const qsizetype end = comma < 0 ? n : comma;
        item += text.mid(i, end - i).trimmed();
        items << item;
        if (comma < 0)
            break;
        i = comma + 1;
    }
    return items;
}
