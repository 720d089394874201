#pragma once

#include "SaleLine.h"
#include "SaleTotals.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The method that pays from the member's deposit.
inline const QString DepositMethod = QStringLiteral("SALDO");
// The payment row that stores the change given back.
inline const QString ChangeRowName = QStringLiteral("SISA/KEMBALIAN");

struct PaymentLine {
    QString method;
    Money amount; // whole rupiah
};

// What the payment dialog gathered. Built by name: the braced fields may be left out.
struct SalePayment {
    QList<PaymentLine> lines;
    Money donation{};
    bool changeToDeposit = false;
    Money changeDeposit{}; // the part of the change put into the member's deposit
    QString waNumber{};

    Money paidTotal() const;
    // The amount of the last "SALDO" line, 0 without one.
    Money depositUsed() const;
};

// A cart ready to be saved, with the values the window showed when it was confirmed.
struct SaleDocument {
    QString memberId;
    QString memberName;
    QString alias;
    QDateTime saleDate;
    QDate dueDate;
    QList<SaleLine> lines;
    QStringList serials; // "serial=item code"
    SaleTotals totals;
    Money discount;
    Money shipping;
    QString courier = QStringLiteral("-");
    QString courierService = QStringLiteral("-");
    SalePayment payment;
    QList<qint64> parkedSales; // taken up into this cart; deleted with the save
    qint64 replacing = 0;      // the saved sale this cart is an edit of; 0 for a new sale

    Money amountDue() const { return totals.amountDue; }
    // Paid total less donation and amount due: change when positive, owed when negative.
    Money remainder() const;
    bool onCredit() const { return remainder() < Money(); }
    // "Lunas" or "Tempo".
    QString paymentType() const;
};
