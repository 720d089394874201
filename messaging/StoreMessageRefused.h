#pragma once

#include <QString>

#include <stdexcept>

// Why a store message was not applied, for the intake's log; nothing of it was written.
class StoreMessageRefused : public std::runtime_error {
public:
    explicit StoreMessageRefused(const QString &reason)
        : std::runtime_error(reason.toStdString()), m_reason(reason)
    {
    }
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};
