#pragma once

#include <QStringList>

// The names of the access rights, one `takses` row each, in the order a new database
// lists them.
const QStringList &accessRightNames();

// The rights whose buttons or windows an added right was carved from: a level holding any of
// them could do what the added right now guards, so an older database grants it to that
// level. Empty for a right of the original set, and for one carved from level 1 alone.
QStringList rightCarvedFrom(const QString &right);
