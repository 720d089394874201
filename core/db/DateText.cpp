/*
 * Formats dates and times with one Indonesian locale, built once on first use and shared by both
 * overloads.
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
