/*
 * Formats dates through one Indonesian locale, built on first use, and times through the default
 * locale's long pattern with its time-zone field taken out.
 */
#include "DateText.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QLocale &names()
{
    static const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    return indonesian;
}

} // namespace

QString dateText(const QDate &day, const QString &format)
{
    return names().toString(day, format);
}

QString dateText(const QDateTime &moment, const QString &format)
{
    return names().toString(moment, format);
}

QString longTimeText(const QTime &time)
{
    const QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        // A quote character toggles literal mode and is always kept, so a 't' inside quotes stays;
        // only an unquoted 't' is dropped.
        if (quoted || c != u't') {
            kept += c;
            continue;
        }
        // The zone field goes with the blank before it.
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
    }
    return QLocale().toString(time, kept.trimmed());
}
