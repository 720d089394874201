#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;
struct StockContext;

// One line of a disposal: the quantity written off and its cost.
struct DisposalLine {
    QString kodebrg;
    QString namabrg;
    QString satuan;
    Money jumlah = 1;
    Money hargajual; // the unit cost, taken from the item's hargabeli
    QString keterangan;

    Money total() const { return jumlah.rounded(4) * hargajual; }
};

// A disposal as the window holds it; number 0 is a new one.
struct Disposal {
    qint64 number = 0;
    QDateTime date;
    QList<DisposalLine> lines;

    Money value() const;
    Money quantity() const;
};

// Saves the disposal in one transaction with its central copies and returns its number: a
// new one takes the next disposal number; a loaded one first gives its old lines' stock
// back and is written again under its number. Items of the no-stock categories keep their
// stock. A quantity of 0 or less or a negative price is refused. Throws DbError or
// DocumentRefused, leaving nothing behind.
qint64 saveDisposal(const StockContext &ctx, const Disposal &disposal);

// The saved disposal with every line, also those whose item has since been deleted.
Disposal loadDisposal(Database &db, qint64 number);

// Gives the lines' stock back (no-stock categories skipped, as the save did) and deletes
// the disposal, in one transaction with its central copies.
void deleteDisposal(const StockContext &ctx, qint64 number);
