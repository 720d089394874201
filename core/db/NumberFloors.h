#pragma once

#include <QList>
#include <QString>

class Database;

// Numbers the branch gives itself as highest + 1 or from a counter, and sends as (part of) a
// central key. After a restore the central database already holds those given after the
// backup; the restore keeps the highest given before it as a floor (`topsi`
// "batas <table>.<column>"), and every allocator continues above it.
struct NumberedKey {
    const char *table;
    const char *column;
};
const QList<NumberedKey> &selfNumberedKeys();

// The highest number taken, raised to the floor kept for the column.
qint64 aboveFloor(Database &db, const QString &table, const QString &column, qint64 highest);
// Keeps the floor; joins the caller's transaction.
void setNumberFloor(Database &db, const QString &table, const QString &column, qint64 floor);
