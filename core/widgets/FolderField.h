#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The edit with a "..." button beside it (named after the edit + "Button") that asks
// for a folder through the dialog service, starting at the edit's folder; a chosen
// folder replaces the edit's text, a cancelled choice leaves it.
QWidget *folderField(QLineEdit *edit, const QString &caption);
