#pragma once

#include <QString>
#include <QStringList>

// The member note is stored as comma text: the lines joined by ",", a line holding a
// character up to and including the space, a comma or a double quote enclosed in double
// quotes with its double quotes doubled. The sales window's note dialog writes the same form.
QString toCommaText(const QStringList &lines);

// The lines of a comma text: split at commas and, outside double quotes, at spaces and
// control characters; a quoted part loses its quotes and its doubled quotes become single.
QStringList fromCommaText(const QString &text);
