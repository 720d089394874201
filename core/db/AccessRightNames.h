#pragma once

#include <QStringList>

// The names of the access rights, one `takses` row each, in the order a new database
// lists them.
const QStringList &accessRightNames();
