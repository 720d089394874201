#pragma once

#include <QString>

#include <optional>

class MainState;
class QWidget;

// What a window's saves need held at the moment they write: the ribbon button it was opened
// from, or a right of the user's level by its name (an edit right, say).
struct SaveRight {
    QString button;
    QString right;
};

// Records on the window what its saves need; the window opener does it for every window.
void recordSaveRight(QWidget &window, const SaveRight &right);

// Why a save from the window may not be written now: nobody is logged in, or the user no
// longer holds what the window (or the nearest window it belongs to) was opened with. None
// when the save may go ahead under the user logged in now.
std::optional<QString> saveRefusal(const MainState &state, const QWidget *window);

// The words for a right the user lacks, shared by the buttons that need it.
QString missingRightText(const QString &right);
// For a button that needs a right: true when it is held, else says which right is missing.
bool rightHeldOrSaid(bool held, const QString &right);
