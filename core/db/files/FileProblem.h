#pragma once

#include <QFileDevice>
#include <QString>

// Why a file could not be made, written, read or renamed, in Indonesian, from the C library's
// error number: "folder tidak ada", "disk penuh", ...
QString fileProblemText(int errorNumber);

// The same from the reason a Qt file object gives (errorString()), which is the C library's
// text for the error number, in English or in the PC's language. A reason of another kind
// is kept as it is.
QString fileProblemText(const QString &systemReason);

// The same from a Qt file object after a failure: the reason of its errorString() where that
// is the system's, otherwise what the kind of failure (error()) says.
QString fileProblemText(const QFileDevice &file);
