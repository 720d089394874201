/*
 * Hands out the next key of a cash table from its tnomor counter column, never one at or below a
 * key already stored.
 */
#include "CashIds.h"

#include "Database.h"
#include "NumberFloors.h"

namespace {

struct KeyPlace {
    const char *counter;
    const char *table;
    const char *column;
};

// Maps a key to its counter column in tnomor and to the table and column it numbers; an
// out-of-range key is unreachable.
KeyPlace placeOf(CashKey key)
{
    switch (key) {
    case CashKey::PayrollNumber:
        return {"nogaji", "tpenggajian_m", "notrx"};
    case CashKey::PayrollLine:
        return {"idgaji", "tpenggajian_d", "id"};
    case CashKey::Expense:
        return {"idkeluar", "tpengeluaran", "id"};
    case CashKey::Income:
        return {"idmasuk", "tpemasukan", "id"};
    }
    Q_UNREACHABLE();
}

} // namespace

qint64 takeCashKey(Database &db, CashKey key)
{
    const KeyPlace place = placeOf(key);
    const QString counter = QString::fromLatin1(place.counter);
    // The update locks the counter row first: whoever reads the table below holds it.
    db.execute(QStringLiteral("update tnomor set %1=%1+1").arg(counter));
    qint64 next = db.scalar(QStringLiteral("select %1 from tnomor").arg(counter)).toLongLong();
    const QString table = QLatin1StringView(place.table);
    const QString column = QLatin1StringView(place.column);
    const QVariant last =
        db.scalar(QStringLiteral("select %2 from %1 order by %2 desc limit 1").arg(table, column)
                  + db.dialect().forUpdate());
    // Above the numbers a restore found given after its backup, too.
    const qint64 highest = aboveFloor(db, table, column, last.toLongLong());
    // Example: the counter goes from 41 to 42, but the top stored id is 45, so 46 is returned and
    // written back to the counter; the next call then gives 47.
    if (highest >= next) {
        next = highest + 1;
        db.execute(QStringLiteral("update tnomor set %1=:n").arg(counter),
                   {{QStringLiteral(":n"), next}});
    }
    return next;
}
