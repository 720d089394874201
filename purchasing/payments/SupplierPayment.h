#pragma once

#include "Money.h"
#include "PurchaseContext.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// A credit purchase as the payment dialog shows it.
struct PurchaseToPay {
    qint64 nobeli = 0;
    QString supplierName;
    QDate tglbeli;
    Money total; // ttl
    Money paid;  // nilaibayar
    QString status;

    // nilaibayar - ttl: negative while owed.
    Money balance() const { return paid - total; }
};

// The purchase, or nothing when there is none of that number.
std::optional<PurchaseToPay> readPurchaseToPay(Database &db, qint64 nobeli);

struct SavedPayment {
    qint64 id = 0;
    Money debtBefore; // the balance found inside the transaction
    Money remaining;  // the balance after the payment
    QString paymentType;
};

// Records one payment of the purchase in one transaction: the paid amount is read with a
// lock and raised, the payment row takes the next id, and both get their central copies with
// the absolute values written here. Throws PurchaseError with nothing written for an amount
// of 0 or less, a missing purchase, one that was replaced or cancelled, or one paid up.
SavedPayment savePayment(Database &db, const PurchaseContext &ctx, qint64 nobeli, QDate paidOn,
                         Money amount);
