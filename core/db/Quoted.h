#pragma once

#include <QDate>
#include <QString>

// SQL that travels as text (the central copies) quotes its values here. MySQL reads
// backslash escapes inside literals, so the backslash, quotes, NUL and line breaks are
// all escaped; a typed \' can never end the literal.
QString quoted(const QString &text);
// A date as the central database expects it: 'yyyy/mm/dd'.
QString quotedDate(const QDate &date);
