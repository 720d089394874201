#pragma once

#include <QString>

// A text as the sync log and its dialogs show it: whole while it is short, else its first few
// hundred characters and its size in bytes ("… (3.145.728 byte)"), so that a reply of
// megabytes does not hold the window thread while it is laid out.
QString logExcerpt(const QString &text);
