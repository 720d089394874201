#pragma once

#include "CentralCopy.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;

// What the writes of purchases take from the running station, as values.
struct PurchaseContext {
    QString branchCode;
    QString userId;
    QString hostId;
    int priceUpdate = 0; // the item's cost becomes: 0 the purchase price, 1 the new average
    QStringList noStockCategories;
    CentralCopy queue;

    // The logged-in station's values and its request queue.
    static PurchaseContext ofStation();
    // The same for a save from the window, taken the moment it saves: throws PurchaseError
    // when nobody is logged in or the right the window was opened with is no longer held.
    static PurchaseContext forSave(const QWidget *window);

    QString central(const QString &localKey) const { return centralKey(branchCode, localKey); }
    // Whether stock is kept for items of the category (compared in upper case).
    bool keepsStock(const QString &category) const;
};

// A purchase that may not be written, with the message for the user; nothing was written.
class PurchaseError : public std::runtime_error {
public:
    explicit PurchaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
