#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an entry window takes from the item picker: an item code with a quantity.
struct PickedLine {
    QString code;
    QString quantity; // as the line gives it; the opener reads it as its window does
};

// The picker's contract with its openers: the "code=quantity" lines when there are any,
// otherwise the chosen code with quantity 1, otherwise nothing.
QList<PickedLine> pickedLines(const QStringList &checkedCodes, const QString &itemCode);

// A hand scanner's stored text as "code=quantity" lines: every tab separator becomes "=",
// every enter separator a line break (both without regard to letter case; an empty one
// changes nothing), blanks and control characters at either end go, empty lines are dropped.
QStringList convertScannerText(const QString &text, const QString &tab, const QString &enter);

// The item picture <folder>/<name> with the first existing extension of .jpg, .jpeg, .png,
// .jfif; empty when none exists.
QString itemPicturePath(const QString &folder, const QString &name);
