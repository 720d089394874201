/*
 * Keeps a floor in topsi for each self-numbered table column, under the key "batas
 * <table>.<column>". aboveFloor and insertAboveFloor lift a new number past that floor.
 * highestNumbers gathers each column's highest number, merged with the stored floors and keyed
 * "table.column". raiseNumberFloors takes such a map and stores as the new floor any number above
 * both the local maximum and the current floor.
 */
#include "NumberFloors.h"

#include "Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

const QString FloorPrefix = QStringLiteral("batas ");

QString floorKey(const QString &table, const QString &column)
{
    return FloorPrefix + table + u'.' + column;
}

} // namespace

const QList<NumberedKey> &selfNumberedKeys()
{
    // Both highestNumbers and raiseNumberFloors walk this list, so a column missing from it gets
    // no floor from either.
    static const QList<NumberedKey> keys{
        {"tjual_m", "nojual"},
        {"tbeli_m", "nobeli"},
        {"tbuang_m", "nobuang"},
        {"topname_m", "notrx"},
        {"tpending_m", "nojual"},
        {"tpindah_m", "nojual"},
        {"tbayarjual", "id"},
        {"tbayarbeli", "id"},
        {"tpengeluaran", "id"},
        {"tmanualrj_m", "noret"},
        {"treturn_jual_m", "noreturn"},
        {"treturn_beli_m", "noreturn"},
        {"tpemasukan", "id"},
        {"tpenggajian_m", "notrx"},
        {"tpenggajian_d", "id"},
        {"tpecahbarang", "id"},
        {"tsawal", "id"},
        {"thistorydep", "id"},
    };
    return keys;
}

QString numberedKeyName(const NumberedKey &key)
{
    return QStringLiteral("%1.%2").arg(QLatin1StringView(key.table), QLatin1StringView(key.column));
}

qint64 aboveFloor(Database &db, const QString &table, const QString &column, qint64 highest)
{
    const QVariant floor = db.scalar(QStringLiteral("select isi from topsi where ket=:k"),
                                     {{QStringLiteral(":k"), floorKey(table, column)}});
    // A missing row gives an invalid QVariant, read as 0, so the highest number stands; highest 40
    // with floor 100 gives 100.
    return std::max(highest, floor.toLongLong());
}

qint64 insertAboveFloor(Database &db, const QString &table, const QString &column,
                        const QString &insert, Binds binds)
{
    const qint64 floor = aboveFloor(db, table, column, 0);
    // Only when the table's maximum is below the floor is the number chosen here; an empty table's
    // max is null, read as 0, so any positive floor applies.
    const bool belowFloor =
        floor > 0
        && db.scalar(QStringLiteral("select max(%1) from %2").arg(column, table)).toLongLong()
               < floor;
    // A typed null :id leaves the number to the insert statement and lastInsertId; with floor 100
    // and maximum 42, :id is 101 and 101 is returned.
    binds.append({QStringLiteral(":id"),
                  belowFloor ? QVariant(floor + 1) : QVariant(QMetaType::fromType<qint64>())});
    const QVariant given = db.exec(insert, binds).lastInsertId();
    return belowFloor ? floor + 1 : given.toLongLong();
}

QHash<QString, qint64> storedNumberFloors(Database &db, const QString &optionsTable)
{
    QSqlQuery stored =
        db.exec(QStringLiteral("select ket,isi from %1 where ket like :p").arg(optionsTable),
                {{QStringLiteral(":p"), FloorPrefix + u'%'}});
    QHash<QString, qint64> floors;
    while (stored.next())
        floors.insert(stored.value(0).toString().mid(FloorPrefix.size()),
                      stored.value(1).toLongLong());
    return floors;
}

QHash<QString, qint64> highestNumbers(Database &db)
{
    QStringList reads;
    for (const NumberedKey &key : selfNumberedKeys())
        reads << QStringLiteral("select '%1',max(%2) from %3")
                     .arg(numberedKeyName(key), QLatin1StringView(key.column),
                          QLatin1StringView(key.table));
    // Floors seed the map, so each value ends as the larger of its floor and its column's maximum;
    // numbers[] adds 0 for a key without a floor.
    QHash<QString, qint64> numbers = storedNumberFloors(db, QStringLiteral("topsi"));
    QSqlQuery highest = db.exec(reads.join(QStringLiteral(" union all ")));
    while (highest.next()) {
        qint64 &number = numbers[highest.value(0).toString()];
        number = std::max(number, highest.value(1).toLongLong());
    }
    return numbers;
}

void setNumberFloor(Database &db, const QString &table, const QString &column, qint64 floor)
{
    const QString key = floorKey(table, column);
    // Delete, then insert, leaves one row per key; the floor is stored as text.
    db.execute(QStringLiteral("delete from topsi where ket=:k"), {{QStringLiteral(":k"), key}});
    db.execute(QStringLiteral("insert into topsi(ket,isi) values(:k,:v)"),
               {{QStringLiteral(":k"), key}, {QStringLiteral(":v"), QString::number(floor)}});
}

void raiseNumberFloors(Database &db, const QHash<QString, qint64> &given)
{
    for (const NumberedKey &key : selfNumberedKeys()) {
        const auto number = given.constFind(numberedKeyName(key));
        if (number == given.constEnd())
            continue;
        const QString table = QLatin1StringView(key.table);
        const QString column = QLatin1StringView(key.column);
        const qint64 highest =
            db.scalar(QStringLiteral("select max(%1) from %2").arg(column, table)).toLongLong();
        // Only a number above both the maximum and the current floor is stored, so a floor never
        // goes down.
        if (*number > aboveFloor(db, table, column, highest))
            setNumberFloor(db, table, column, *number);
    }
}
