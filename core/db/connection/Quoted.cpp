/*
 * Turns a value into a single-quoted SQL literal for statements sent as text, and writes SqlNull
 * and an invalid date as a bare null.
 */
#include "Quoted.h"

QString quoted(const QString &text)
{
    if (text == SqlNull)
        return QStringLiteral("null");
    QString out;
    // Two more characters for the surrounding quotes; any escape only grows it further.
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0:
            out += u"\\0";
            break;
        case '\n':
            out += u"\\n";
            break;
        case '\r':
            out += u"\\r";
            break;
        case 0x1a:
            out += u"\\Z";
            break;
        case '\\':
            out += u"\\\\";
            break;
        case '\'':
            // The quote is doubled, not backslash-escaped: it's becomes 'it''s'.
            out += u"''";
            break;
        case '"':
            out += u"\\\"";
            break;
        default:
            out += c;
        }
    }
    out += u'\'';
    return out;
}

QString quotedDate(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("null");
    return u'\'' + date.toString(QStringLiteral("yyyy/MM/dd")) + u'\'';
}
