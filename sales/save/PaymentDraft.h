#pragma once

#include "SaleDocument.h"

#include <QStringList>

#include <optional>

class Database;

// The payment dialog's lines and arithmetic, without widgets. The paid total is always
// the sum of the lines, so a dialog without lines has paid nothing.
class PaymentDraft {
public:
    enum class Added { Yes, Duplicate, AboveDeposit, NoAmount };

    Money saleTotal;      // the amount due
    Money depositBalance; // upper limit of a "SALDO" line
    Money donation;

    const QList<PaymentLine> &lines() const { return m_lines; }
    // A line of the method with the amount as typed ("#,##0"); each method once, "SALDO"
    // up to the deposit.
    Added add(const QString &method, const QString &amountText);
    void remove(int index);
    // The lines of a sale loaded for an edit, as they were stored.
    void setLines(const QList<PaymentLine> &lines) { m_lines = lines; }

    Money paidTotal() const;
    // Paid total less donation and amount due; negative when the payment falls short.
    Money remainder() const { return paidTotal() - (donation + saleTotal); }
    bool onCredit() const { return remainder() < Money(); }

    // Why the payment cannot be confirmed as it stands, or nothing.
    std::optional<QString> refusal(bool changeToDeposit, Money changeDeposit,
                                   bool mustPayInFull) const;
    // The question that confirms the save.
    QString question() const;

private:
    QList<PaymentLine> m_lines;
};

// An amount typed as "#,##0" (its digits); 0 without any.
Money typedAmount(const QString &text);

// The shop's payment methods ("metode"); "TUNAI" and "SALDO" when none are stored.
QStringList loadPaymentMethods(Database &db);
void storePaymentMethods(Database &db, const QStringList &methods);
// The first two methods stay.
constexpr int FixedPaymentMethods = 2;
// Adding or removing methods changes the shop's options: the right "Opsi".
bool mayEditPaymentMethods(Database &db, const QString &userLevel);
