#pragma once

#include "DocumentVersion.h"
#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct StockContext;

// One line of a goods transfer, valued at the item's cost.
struct TransferLine {
    QString kodebrg;
    QString namabrg;
    Money jumlah = 1; // in the line's unit
    QString sat;      // the line's unit
    Money hargajual;  // the item's cost (hargabeli)
    QString keterangan;
    Money kali = 1;    // base units per line unit
    QString satuan;    // the item's base unit
    Money stokAwal;    // the item's stock when the line was added or loaded
    Money available;   // stokAwal and what the item's packs can supply, in base units
    bool keepsStock = true; // false for items of the categories that keep no stock

    Money total() const { return jumlah * hargajual; }
    Money baseQuantity() const { return jumlah * kali; }
};

// A transfer as the window holds it; replaces is the number of the version being edited,
// 0 for a new transfer.
struct Transfer {
    qint64 replaces = 0;
    QString idmember;
    QString alias;
    QDateTime date;
    QList<TransferLine> lines;
    QStringList serials; // serial numbers leaving with the transfer

    Money value() const;
};

// Saves the transfer in one transaction with its central copies and returns its number.
// An edited transfer's old version becomes "Diedit" with a reversing document that gives
// its stock back, and the lines are written as a new "Editan" version. A line whose stock
// is short breaks packs of its larger item first. Lines of quantity 0 are left out; one
// below 0 is refused, as are serials a sale or another transfer holds.
// Throws DbError or DocumentRefused, leaving nothing behind.
qint64 saveTransfer(const StockContext &ctx, const Transfer &transfer);

// Cancels a current transfer: it becomes "Dibatalkan", a reversing document gives its stock
// back and its serial numbers are free again. Returns the reversing document's number.
qint64 cancelTransfer(const StockContext &ctx, qint64 number);

// The saved transfer with its lines and serial numbers, for editing; replaces is its number
// (0: no such transfer). Lines whose item no longer exists are left out; a line's available
// stock counts the quantity the new version gets back.
Transfer loadTransfer(const StockContext &ctx, qint64 number);

bool memberExists(Database &db, const QString &idmember);
// The highest transfer number, 0 when there is none.
qint64 lastTransferNumber(Database &db);
