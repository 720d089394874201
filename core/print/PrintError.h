#pragma once

#include <QString>

#include <stdexcept>

// A print that could not be done (no such printer, paper or job refused), with the
// text the calling window shows to the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message);

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
