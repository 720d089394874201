#pragma once

#include "Database.h"

#include <QHash>
#include <QList>
#include <QString>

// Numbers the branch gives itself as highest + 1 or from a counter, and sends as (part of) a
// central key. After a restore the central database already holds those given after the
// backup; the restore keeps the highest given before it as a floor (`topsi`
// "batas <table>.<column>"), and every allocator continues above it.
struct NumberedKey {
    const char *table;
    const char *column;
};
const QList<NumberedKey> &selfNumberedKeys();
// "table.column", as the numbers read elsewhere name the key.
QString numberedKeyName(const NumberedKey &key);

// The highest number taken, raised to the floor kept for the column.
qint64 aboveFloor(Database &db, const QString &table, const QString &column, qint64 highest);
// Runs an insert into `table` whose statement binds ":id" to its auto-increment key `column`:
// given so that the key goes on above the floor kept for it, left to the database (null)
// once the stored ids reach the floor. The id the row got.
qint64 insertAboveFloor(Database &db, const QString &table, const QString &column,
                        const QString &insert, Binds binds);
// The floors kept in the options table named (the database's own "topsi", or another
// database's), keyed "table.column".
QHash<QString, qint64> storedNumberFloors(Database &db, const QString &optionsTable);
// The highest number of each key the database holds, raised to the floor it keeps for it,
// keyed "table.column": no number it has given under a key is higher.
QHash<QString, qint64> highestNumbers(Database &db);
// Keeps the floor; joins the caller's transaction.
void setNumberFloor(Database &db, const QString &table, const QString &column, qint64 floor);
// Raises the floor of each key named in `given` (numberedKeyName) to the number given
// elsewhere where the database's own highest and floor are below it; never lowers one.
void raiseNumberFloors(Database &db, const QHash<QString, qint64> &given);
