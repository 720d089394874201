#pragma once

#include <QString>

// A text from outside (central's replies and refusals, chat and store messages) as a log, a
// message box or a grid shows it: whole while it is short, else its first few hundred
// characters and its size in bytes ("… (3.145.728 byte)"), so that a text of megabytes does
// not hold the window thread while it is laid out.
QString logExcerpt(const QString &text);
