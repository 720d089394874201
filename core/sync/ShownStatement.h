#pragma once

#include <QString>

// A queued central statement as a box or a grid shows it: the value it gives a password
// column (a user's password hash, or an older version's AES_ENCRYPT of the typed password)
// reads '********', in an insert's values and in an assignment alike; the rest stands as it
// is. What is queued and sent keeps the value.
QString shownStatement(const QString &statement);
