#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Lets gtest show Qt texts as text in failure messages; include it in every file of a
// test program that compares them.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << "\" (" << bytes.size() << " bytes)";
}
