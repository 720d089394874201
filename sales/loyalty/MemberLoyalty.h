#pragma once

#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct StockContext;

// Points and deposits of one member, each change in one transaction against the member's
// locked row: amounts move relatively and the central copies carry what was read back.
// A change the data does not allow throws DocumentRefused with nothing written.

struct PointExchange {
    qint64 id = 0;
    Money before; // points held when the exchange ran
    Money after;
    Money value; // rupiah
};

// Records an exchange of points for their value in ttukarpoin and lowers the member's
// points; refused for a negative count or more points than the member holds.
PointExchange exchangePoints(const StockContext &ctx, const QString &memberId, Money points,
                             Money pointValue, const QDate &date);

// Every point of the member into the deposit at pointValue each, with a "TUKAR POIN"
// history row; refused when the points are worth nothing. Gives the new balance.
Money pointsToDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                      Money pointValue);

// Raises (or, negative, lowers) the member's deposit with a "DEPOSIT" history row; refused
// for 0 and for a lowering below zero. Gives the new balance.
Money changeDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                    Money amount);

// The member's points to 0.
void resetPoints(const StockContext &ctx, const QString &memberId);
// Every member's points, gift flags or spend per point of this branch; the central copies
// change only this branch's members.
void resetAllPoints(const StockContext &ctx);
void resetAllGifts(const StockContext &ctx);
void setAllPointMultiples(const StockContext &ctx, Money multiple);
// The member's spend per point, as the sales window's "Kel. Poin" sets it on purpose.
void setPointMultiple(const StockContext &ctx, const QString &memberId, Money multiple);

// The gift flag of the member; local only.
void setGift(const StockContext &ctx, const QString &memberId, bool gift);

// Removes an exchange from the history; the member's points stay.
void deleteExchange(const StockContext &ctx, qint64 id);

// What the deposit receipt prints.
struct DepositReceipt {
    QString company;
    QString info1;
    QString info2;
    int width = 40;
    QDateTime moment;
    QString memberId;
    QString memberName;
    Money amount; // negative for a lowering
    Money balance;
    QStringList footer;
};

// The thirteen lines of the deposit receipt: shop, date, member, amount and new balance,
// the first two footer lines, between rules of the receipt's width.
QStringList depositReceiptLines(const DepositReceipt &receipt);
