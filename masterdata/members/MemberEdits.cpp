/*
 * Small helpers for the member edits: the price-group choices, a digits-only validator and
 * splitting a notes memo into lines.
 */
#include "MemberEdits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>


QStringList priceGroups()
{
    return {QStringLiteral("Harga 1"), QStringLiteral("Harga 2"), QStringLiteral("Harga 3"),
            QStringLiteral("Harga 4"), QStringLiteral("Harga 5")};
}

void acceptDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting empty text would give one empty line, so an empty memo yields no lines instead.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
