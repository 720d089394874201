#pragma once

#include <QString>

class QWidget;

// Typing on a shown window, as a user does: keys go to the widget that has the focus.

// Shows the window and makes it the active one, so that it takes the keys.
void showActive(QWidget *window);
// The widget the keys go to.
QWidget *focused();
void pressEnter();
void typeKeys(const QString &text);
