#pragma once

#include <QString>

// The text a spreadsheet program shows for a number cell: its stored value under its
// number format (General, fixed decimals such as "0.00", or a date and time format such
// as m"/"d"/"yy with the day serial of 1900 dates).
QString shownText(const QString &stored, const QString &formatCode);

// The format code of one of the sheet's built-in number formats the tests meet.
QString builtInFormat(int id);
