#pragma once

#include <QString>

// Purchases, sales and transfers version: a saved document is never changed but for its
// status word; an edit or a cancel marks it and writes a reversal with the amounts and
// quantities negated.

inline const QString StatusFirst = QStringLiteral("Asli");
inline const QString StatusCurrentEdit = QStringLiteral("Editan");
inline const QString StatusEdited = QStringLiteral("Diedit");
inline const QString StatusCancelled = QStringLiteral("Dibatalkan");

// Whether the status word is that of a current version ("Asli", "Editan"), which may be
// edited, cancelled and paid.
inline bool isCurrentVersion(const QString &status)
{
    return status == StatusFirst || status == StatusCurrentEdit;
}

// The SQL condition that the document whose status word is in the column is no replaced or
// cancelled version.
inline QString notReplacedOrCancelled(const QString &statusColumn)
{
    return QStringLiteral("not %1='Diedit' and not %1='Dibatalkan'").arg(statusColumn);
}
