#pragma once

#include "DbError.h"
#include "DialogService.h"
#include "StockPosting.h"

#include <QString>

// A change of a member's points, deposit or marks asked for from the sales windows.

// Whether the user has the right; when not, "Anda tidak berhak <what>!" is shown.
inline bool allowed(bool right, const QString &what)
{
    if (!right)
        dialogs().information(QStringLiteral("Anda tidak berhak ") + what + u'!');
    return right;
}

// Runs the change; the message of a refusal or error is shown. True when it ran.
template <typename Change> bool changed(Change change)
{
    try {
        change();
        return true;
    } catch (const DocumentRefused &refused) {
        dialogs().information(refused.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    return false;
}
