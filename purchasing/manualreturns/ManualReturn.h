#pragma once

#include "ManualReturnLine.h"

#include <QDateTime>

#include <optional>

class Database;
struct StockContext;

// A manual sales return as the window holds it; number 0 is a new one.
struct ManualReturn {
    qint64 number = 0;
    QString idmember;
    QDateTime date;
    QList<ManualReturnLine> lines;
};

// Saves the return in one transaction with its central copies and returns its number. A new
// return takes the number after the highest one, read with a lock (the key refuses one that
// another station took meanwhile), and is always inserted. A loaded one takes its old lines'
// stock back, is written again under its number and is refused when lines of items deleted
// since would be lost. The goods go back into stock by quantity × contents (items of the
// no-stock categories keep theirs). Throws DocumentRefused or DbError, leaving nothing.
qint64 saveManualReturn(const StockContext &ctx, const ManualReturn &doc);

// The saved return with the lines whose item still exists; nothing when there is no such
// return. missingItems, when given, gets the number of lines whose item was deleted.
std::optional<ManualReturn> loadManualReturn(Database &db, qint64 number,
                                             int *missingItems = nullptr);

// Takes the lines' stock back and deletes the return, in one transaction with its central
// copies. Throws DocumentRefused when there is no such return, or DbError.
void deleteManualReturn(const StockContext &ctx, qint64 number);
