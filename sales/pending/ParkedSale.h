#pragma once

#include "SaleCart.h"
#include "SaleTotals.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
struct StockContext;

// The kind of parked document the sales window keeps.
inline const QString ParkedSaleKind = QStringLiteral("PENJUALAN");

// A cart put aside: everything needed to ring it up again.
struct ParkedSale {
    QString memberId;
    QString alias;
    QDateTime saleDate;
    QDate dueDate;
    QString paymentType = QStringLiteral("Lunas");
    QList<SaleLine> lines;
    QStringList serials; // "serial=item code"
    SaleTotals totals;
    Money discount;
    Money shipping;
    Money donation;
    QString courier = QStringLiteral("-");
    QString courierService = QStringLiteral("-");
};

// Parks the cart in one transaction with its central copies and gives its number. The
// parked sales the cart took up (replaces, in loading order) are deleted inside it, so a
// failed park loses nothing; the cart goes back under the first of them while that one is
// still parked, otherwise under the next parked-sale number. Throws DbError.
qint64 parkSale(const StockContext &ctx, const ParkedSale &sale, const QList<qint64> &replaces);

// The parked sale with its lines at the price level their price stands at (level 1 with
// the parked price when it matches none of the item's prices 2 to 5); lines whose item is
// gone are left out. Nothing when it has neither header nor lines.
std::optional<ParkedSale> loadParkedSale(const StockContext &ctx, qint64 number,
                                         const QStringList &categoryVat);

// Appends the parked lines and serials to the cart; the last line becomes current.
void addParkedLines(SaleCart &cart, const ParkedSale &parked);

// Deletes the parked sale here and queues its central deletes, inside the caller's
// transaction; true when its header was still there.
bool removeParked(const StockContext &ctx, qint64 number);

// Deletes the parked sale and queues its central deletes, in one transaction.
void deleteParkedSale(const StockContext &ctx, qint64 number);
