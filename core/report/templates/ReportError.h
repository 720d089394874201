#pragma once

#include <QString>

#include <stdexcept>

// A template that cannot be found, read or filled; the message names the file and is
// meant for the user as it stands.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A preparation the user stopped; nothing was made and nothing needs saying.
class ReportCancelled : public std::exception {};
