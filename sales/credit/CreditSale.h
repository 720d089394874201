#pragma once

#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// A credit sale as its instalments and settlements see it.
struct CreditSale {
    qint64 number = 0;
    QString memberId;
    QString memberName;
    QDate saleDate;
    QDate dueDate;
    QString status; // sts
    Money charged;  // chargedExpression: the total without the late fee and payments
    Money fine;     // denda as stored
    Money paid;     // nilaibayar, the deposit used included

    // owedExpression: positive while owed.
    Money owed() const { return charged + fine - paid; }
    // Decided from the stored figures: a late fee is only asked of a sale still owing.
    bool paidUp() const { return owed() <= Money(); }
    // A replaced or cancelled sale takes no payment.
    bool replaced() const;
};

// The sale with its member's name, or nothing when there is no sale of that number.
std::optional<CreditSale> readCreditSale(Database &db, qint64 number);
// The same inside the caller's transaction, the sale's row locked until the commit (no
// member name).
std::optional<CreditSale> lockCreditSale(Database &db, qint64 number);

// The figures of an instalment taken on a day.
struct InstalmentTerms {
    bool overdue = false;
    Money percent;       // the late-fee percent applied, 0 when not overdue
    Money fine;          // replaces the stored fee
    Money totalWithFine; // the charge with this fee
    Money owed;          // still owed before the instalment, with this fee
};

// From 00:00 of the due date the fee is the percent of the charge, in whole rupiah (half
// up), so what the window shows is what is stored; before it there is none. A sale
// without a due date is never overdue.
InstalmentTerms instalmentTerms(const CreditSale &sale, Money percent, QDate day);
