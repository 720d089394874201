#pragma once

#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

// The price groups a member can have, in order.
QStringList priceGroups();
// Only the digits 0-9 reach the edit.
void acceptDigitsOnly(QLineEdit *edit);
// The lines of a note memo; none when it is empty.
QStringList memoLines(const QPlainTextEdit *memo);

