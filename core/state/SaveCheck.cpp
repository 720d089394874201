/*
 * Checks at save time whether a window's write may go ahead. recordSaveRight stores two dynamic
 * properties on the window: the ribbon button and the named right it was opened with. saveRefusal
 * later walks from the window up through its parents to the first one that carries either
 * property. It tests those against the current user's enabled buttons and level rights, and builds
 * the refusal text. missingRightText gives the refusal and the warning one shared wording.
 */
#include "SaveCheck.h"

#include "AccessRights.h"
#include "DialogService.h"
#include "MainState.h"
#include "RibbonButtons.h"

#include <QWidget>

namespace {

constexpr const char *buttonProperty = "verdanSaveButton";
constexpr const char *rightProperty = "verdanSaveRight";

// An empty text means the button is enabled for the user. Otherwise it gives the name shown as
// missing: the button's own right when the button is right-gated, else "Level 1", which also
// covers a name not in the ribbon list.
QString buttonRefusal(const MainState &state, const QString &button)
{
    if (state.EnabledRibbonButtons.contains(button))
        return {};
    const RibbonButton *b = findRibbonButton(button);
    if (b && b->access == ButtonAccess::Right)
        return b->right;
    return QStringLiteral("Level 1");
}

} // namespace

void recordSaveRight(QWidget &window, const SaveRight &right)
{
    window.setProperty(buttonProperty, right.button);
    window.setProperty(rightProperty, right.right);
}

std::optional<QString> saveRefusal(const MainState &state, const QWidget *window)
{
    // The user id is set at login and cleared at logout; a password change keeps it.
    if (state.UserId.isEmpty())
        return QStringLiteral("Tidak ada user yang login, data tidak disimpan. Silakan Login "
                              "terlebih dahulu!");
    // Only the nearest window carrying either property decides, so a popup without properties
    // takes its parent's. When no ancestor carries one, the save goes ahead.
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        const QString button = w->property(buttonProperty).toString();
        const QString right = w->property(rightProperty).toString();
        if (button.isEmpty() && right.isEmpty())
            continue;
        // The button is checked first, so when both fail the text names the button's missing
        // right, not the window's extra right.
        QString missing = button.isEmpty() ? QString() : buttonRefusal(state, button);
        if (missing.isEmpty() && !right.isEmpty()
            && !holdsRight(state, state.EnabledRibbonButtons, right))
            missing = right;
        if (missing.isEmpty())
            return std::nullopt;
        return missingRightText(missing) + QStringLiteral(" Data tidak disimpan.");
    }
    return std::nullopt;
}

QString missingRightText(const QString &right)
{
    return QStringLiteral("Maaf, Anda tidak mempunyai hak akses \"%1\"!").arg(right);
}

bool rightHeldOrSaid(bool held, const QString &right)
{
    if (!held)
        dialogs().warning(missingRightText(right));
    return held;
}
