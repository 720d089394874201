#pragma once

#include <QString>

// Moves the file `from` over `target` in one step: an older file of that name stays until
// the new one is in place. Empty when moved; otherwise the system's reason, in Indonesian.
QString renameOver(const QString &from, const QString &target);
