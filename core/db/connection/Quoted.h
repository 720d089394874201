#pragma once

#include <QDate>
#include <QString>

// SQL that travels as text (the central copies) quotes its values here. MySQL reads
// backslash escapes inside literals, so the backslash, quotes, NUL and line breaks are
// all escaped; a typed \' can never end the literal.
// SqlNull stands for SQL NULL among the values quoted, which writes it unquoted; it begins with
// a Unicode noncharacter, which no typed or imported text holds.
QString quoted(const QString &text);
inline const QString SqlNull = QStringLiteral("\uFDD0null");
// A date as the central database expects it: 'yyyy/mm/dd'; null for no date.
QString quotedDate(const QDate &date);
