#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The stored form of a list in one text (Setting.ini and topsi values, member notes).
// Items are joined by ","; an item that is empty or holds a blank or control character,
// a comma or a double quote is enclosed in double quotes, its quotes doubled.
QString toCommaText(const QStringList &items);

// Reads what toCommaText writes and the plain joins stored before it: a quoted item may
// hold blanks, commas and doubled quotes; an unquoted item ends at the next comma and
// keeps its inner blanks. Blanks around an item are dropped; an empty text is no items.
QStringList fromCommaText(QStringView text);
