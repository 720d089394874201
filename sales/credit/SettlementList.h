#pragma once

#include "SaleSettlement.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>

class Database;

// A sale of the member still owed, as the settlement list shows it.
struct OpenSale {
    qint64 number = 0;
    QDate saleDate;
    Money saleValue;
    Money shipping;
    Money donation;
    Money fine;
    Money discount;
    Money total;     // the sale with its fee
    Money paidCash;  // paid other than from the deposit
    Money paidSaldo; // paid from the deposit
    Money owed;      // owedExpression
    QDate dueDate;
    QDateTime editedAt; // "tgledit": when the sale was last written
    QString userId;
    QString host;
};

// The member's open sales with what the cashier pays now on each: a ticked sale pays its
// whole owed amount unless lowered, an unticked one pays nothing. The amounts live here,
// never in the database.
class SettlementList {
public:
    // Reads the member's sales still owed (neither replaced nor cancelled), by number. Ticks
    // and amounts of sales still listed stay, each amount at most what is now owed.
    void load(Database &db, const QString &memberId);
    // Clears every tick and amount.
    void clear();
    // Orders the listed sales; ticks and amounts follow their sales.
    void sortBy(const std::function<bool(const OpenSale &, const OpenSale &)> &less);

    const QList<OpenSale> &sales() const { return m_sales; }
    bool isTicked(int row) const;
    Money amount(int row) const;
    Money amountOf(qint64 number) const { return m_amounts.value(number); }
    void setTicked(int row, bool ticked);
    void tickAll(bool ticked);
    // An amount above what is owed is lowered to it; an unticked sale keeps 0. False (and
    // nothing changed) for a negative amount.
    bool setAmount(int row, Money amount);

    Money owedTotal() const; // every listed sale
    Money listTotal() const; // every listed sale's total
    Money paidTotal() const; // the amounts
    // The ticked sales and their amounts, in list order.
    QList<SettlementLine> lines() const;

private:
    QList<OpenSale> m_sales;
    QHash<qint64, Money> m_amounts; // ticked sales only
};

// The figures under the list: paid now, after the discount, and still owed after it.
struct SettlementFigures {
    Money paid;
    Money toPay;
    Money owedAfter;
};
SettlementFigures settlementFigures(const SettlementList &list, Money discount);
