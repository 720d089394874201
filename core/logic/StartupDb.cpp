#include "StartupDb.h"

#include "AccessRightNames.h"
#include "Database.h"
#include "MissingIndexes.h"
#include "NumberFloors.h"
#include "PendingFill.h"
#include "RemadeTables.h"
#include "SalesSummary.h"
#include "SaveRun.h"
#include "SchemaCheck.h"
#include "SchemaDdl.h"
#include "Transaction.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <array>

namespace {

void renumber(Database &db, const QString &counter, const QString &table)
{
    const QVariant last =
        db.scalar(QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(counter, table));
    db.execute(QStringLiteral("update tnomor set %1=:n").arg(counter),
               {{QStringLiteral(":n"),
                 aboveFloor(db, table, counter, last.isValid() ? last.toLongLong() : 0)}});
}

// A table of lines with central keys, and its document number column.
struct LineTable {
    const char16_t *table;
    const char16_t *number;
};

// Lines keyed a chunk a statement: a statement a line kept a MariaDB station's start waiting
// seconds after a day of saves without a branch code (a round trip each).
constexpr qsizetype LineKeysPerStatement = 500;

// Writes the keys (line id, key) and empties the list; how many it wrote.
qsizetype writeLineKeys(Database &db, const QString &table,
                        QList<std::pair<QVariant, QString>> &keys)
{
    const qsizetype written = keys.size();
    if (written == 0)
        return 0;
    QStringList cases;
    QStringList ids;
    Binds binds;
    for (qsizetype n = 0; n < keys.size(); ++n) {
        const QString id = QStringLiteral(":i%1").arg(n);
        const QString key = QStringLiteral(":k%1").arg(n);
        const QString where = QStringLiteral(":w%1").arg(n);
        cases << QStringLiteral("when %1 then %2").arg(id, key);
        ids << where;
        binds << std::pair{id, keys[n].first} << std::pair{key, QVariant(keys[n].second)}
              << std::pair{where, keys[n].first};
    }
    db.execPrepared(QStringLiteral("update %1 set idpusat=case id %2 end where id in (%3)")
                        .arg(table, cases.join(u' '), ids.join(u',')),
                    binds)
        .finish();
    keys.clear();
    return written;
}

// Raises the counter to the highest stored number, never lowers it: numbers taken before
// the counter existed must not be given again.
void raiseToLast(Database &db, const QString &counter, const QString &table, const QString &key)
{
    const QVariant last =
        db.scalar(QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(key, table));
    db.execute(QStringLiteral("update tnomor set %1=:n where %1<:n").arg(counter),
               {{QStringLiteral(":n"), aboveFloor(db, table, key, last.toLongLong())}});
}

// Columns the schema declares that a database made by an older version lacks.
QList<const Column *> missingColumns(Database &db, const Table &table)
{
    const QSqlRecord stored = db.handle().record(QString::fromLatin1(table.name));
    QList<const Column *> lacking;
    for (const Column &column : table.columns) {
        if (column.scope != Scope::CentralOnly
            && !stored.contains(QString::fromLatin1(column.name)))
            lacking << &column;
    }
    return lacking;
}

void addMissingColumns(Database &db, QStringView name)
{
    const Table &table = *findTable(name);
    for (const Column *column : missingColumns(db, table))
        db.execDirect(addColumnStatement(table, *column, localTarget(db.protocol())));
}

void createWhenMissing(Database &db, const QString &table)
{
    if (!tableExists(db, table))
        db.execDirect(createTableStatement(*findTable(table), localTarget(db.protocol())));
}

} // namespace

void ensureCounterTable(Database &db)
{
    if (!db.dialect().isMySql() || tableExists(db, QStringLiteral("tnomor")))
        return;
    db.execDirect(createTableStatement(*findTable(u"tnomor"), localTarget(db.protocol())));
    db.execute(QStringLiteral("insert into tnomor(nobeli) values(0)"));
}

void ensureCounterColumns(Database &db)
{
    addMissingColumns(db, u"tnomor");
}

void ensureCollectionColumns(Database &db)
{
    for (const char16_t *table : {u"tbayarjual", u"tjualbayar", u"tpengeluaran"})
        addMissingColumns(db, table);
}

void ensureSaleLineColumns(Database &db)
{
    for (const char16_t *table : {u"tjual_d", u"tpending_m", u"tpending_d"})
        addMissingColumns(db, table);
}

void ensureCentralLineKeys(Database &db, const QString &branchCode, const StepFigure &told)
{
    const QString column = QStringLiteral("idpusat");
    QList<LineTable> due;
    for (const LineTable &lines : {LineTable{u"tjual_d", u"nojual"}, {u"tbeli_d", u"nobeli"}}) {
        const QString name = QString::fromUtf16(lines.table);
        if (!tableExists(db, name))
            continue;
        // Marked before the column is added and cleared with the keys written, so a start
        // without a branch code (or one cut short) leaves the keys for a later start.
        if (!columnExists(db, name, column)) {
            markPendingFill(db, name, column);
            addMissingColumns(db, lines.table);
        } else if (!fillPending(db, name, column)) {
            continue;
        }
        if (branchCode.isEmpty())
            continue;
        // The index on the key finds the lines without one; an older database gains it here,
        // before the reads it serves.
        Table keyIndex = *findTable(lines.table);
        std::erase_if(keyIndex.indexes, [&column](const Index &index) {
            return index.columns.size() != 1 || QLatin1StringView(index.columns[0]) != column;
        });
        createMissingIndexes(db, keyIndex, localTarget(db.protocol()), storedIndexes(db));
        due << lines;
    }
    // How far it is: the lines still without a key, counted before any is written.
    qint64 total = 0;
    for (const LineTable &lines : due)
        total += db.scalar(QStringLiteral("select count(*) from %1 where idpusat is null or "
                                          "idpusat=''")
                               .arg(QString::fromUtf16(lines.table)))
                     .toLongLong();
    qint64 done = 0;
    const auto keyed = [&](qsizetype written) {
        done += written;
        if (told && written > 0)
            told(done, total);
    };
    for (const LineTable &lines : due) {
        const QString name = QString::fromUtf16(lines.table);
        // Every old line may want its key: the other stations' tills go on saving meanwhile.
        Transaction transaction(db, Transaction::Counter::AtFirstCopy);
        // Only the documents holding a line without a key, with all their lines: a line's
        // position counts the lines before it.
        QSqlQuery read = db.exec(QStringLiteral("select id,%1,idpusat from %2 where %1 in "
                                                "(select %1 from %2 where idpusat is null or "
                                                "idpusat='') order by %1,id")
                                     .arg(QString::fromUtf16(lines.number), name));
        QList<std::pair<QVariant, QString>> keys;
        qint64 document = 0;
        int position = 0;
        while (read.next()) {
            const qint64 line = read.value(1).toLongLong();
            position = line == document && position > 0 ? position + 1 : 1;
            document = line;
            // Lines saved with a code keep the key their central copy was sent under.
            if (!read.value(2).toString().isEmpty())
                continue;
            keys.append({read.value(0),
                         QStringLiteral("%1-%2-%3").arg(branchCode).arg(document).arg(position)});
            if (keys.size() == LineKeysPerStatement)
                keyed(writeLineKeys(db, name, keys));
        }
        keyed(writeLineKeys(db, name, keys));
        clearPendingFill(db, name, column);
        transaction.commit();
    }
}

void ensureQueueTables(Database &db)
{
    addMissingColumns(db, u"tantrian");
    createWhenMissing(db, QStringLiteral("tantriangagal"));
}

void ensureAppliedMessagesTable(Database &db)
{
    createWhenMissing(db, QStringLiteral("tpesanditerapkan"));
}

void ensureSummaryTable(Database &db, const StepFigure &told)
{
    fitRemadeTables(db, SalesSummaryTables, told);
}

void ensureIndexes(Database &db)
{
    const QStringList present = db.handle().tables();
    const QSet<QString> indexes = storedIndexes(db);
    const DdlTarget target = localTarget(db.protocol());
    for (const Table &table : tablesFor(target)) {
        if (present.contains(QLatin1StringView(table.name), Qt::CaseInsensitive))
            createMissingIndexes(db, table, target, indexes);
    }
}

void ensureStatistics(Database &db)
{
    // InnoDB keeps its own statistics and renews them as tables grow.
    if (db.dialect().isMySql())
        return;
    if (!tableExists(db, QStringLiteral("sqlite_stat1"))) {
        analyzeTables(db);
        return;
    }
    // An empty table's indexes get no statistics: only rows without them count.
    QSqlQuery lacking = db.exec(
        QStringLiteral("select distinct m.tbl_name from sqlite_master m where m.type='index' "
                       "and not exists (select 1 from sqlite_stat1 s where s.idx=m.name)"));
    QStringList tables;
    while (lacking.next())
        tables << lacking.value(0).toString();
    // Read to the end first: ANALYZE under an open read could not write once another station
    // had saved meanwhile, and would fail at once instead of waiting its turn.
    lacking.finish();
    for (const QString &table : tables) {
        if (db.scalar(QStringLiteral("select 1 from ") + table + QStringLiteral(" limit 1"))
                .isValid()) {
            analyzeTables(db);
            return;
        }
    }
}

void analyzeTables(Database &db)
{
    if (db.dialect().isMySql()) {
        for (const QString &table : db.handle().tables())
            db.exec(QStringLiteral("analyze table ") + table);
        return;
    }
    // Whole indexes, not a sample: a sample misjudges the rows per day and per sale the
    // reports' plans are chosen by. A busy year takes a few seconds, once.
    db.execDirect(QStringLiteral("ANALYZE"));
}

void ensureAccessRights(Database &db)
{
    QHash<QString, std::array<bool, 4>> present;
    QSqlQuery stored = db.exec(QStringLiteral("select aplikasi,level2,level3,level4,level5 "
                                              "from takses"));
    while (stored.next()) {
        std::array<bool, 4> &granted = present[stored.value(0).toString()];
        for (int level = 0; level < 4; ++level)
            granted[level] = granted[level] || stored.value(level + 1).toString() == u"yes";
    }
    for (const QString &right : accessRightNames()) {
        if (present.contains(right))
            continue;
        // The levels that could already do what the right now guards keep doing it.
        std::array<bool, 4> granted{};
        for (const QString &source : rightCarvedFrom(right)) {
            const std::array<bool, 4> held = present.value(source);
            for (int level = 0; level < 4; ++level)
                granted[level] = granted[level] || held[level];
        }
        Binds binds{{QStringLiteral(":a"), right}};
        for (int level = 0; level < 4; ++level)
            binds.append({QStringLiteral(":l%1").arg(level + 2),
                          granted[level] ? QStringLiteral("yes") : QStringLiteral("no")});
        db.execute(QStringLiteral("insert into takses(aplikasi,level2,level3,level4,level5) "
                                  "values(:a,:l2,:l3,:l4,:l5)"),
                   binds);
    }
}

void ensureSerialHolderColumn(Database &db)
{
    const QString table = QStringLiteral("tbarcode");
    const QString column = QStringLiteral("nopindah");
    if (columnExists(db, table, column)) {
        if (!fillPending(db, table, column))
            return;
    } else {
        markPendingFill(db, table, column);
        addMissingColumns(db, u"tbarcode");
    }
    // Once over every serial: the other stations' tills go on saving meanwhile.
    Transaction transaction(db, Transaction::Counter::AtFirstCopy);
    // Transfers wrote their number where sales write theirs: a serial whose item is on
    // transfer N and not on sale N was the transfer's; any other stays the sale's.
    db.execute(
        QStringLiteral("update tbarcode set nopindah=nojual,nojual=null where nojual>0 "
                       "and exists(select 1 from tpindah_d p where p.nojual=tbarcode.nojual "
                       "and p.kodebrg=tbarcode.kodebrg) "
                       "and not exists(select 1 from tjual_d j where j.nojual=tbarcode.nojual "
                       "and j.kodebrg=tbarcode.kodebrg)"));
    clearPendingFill(db, table, column);
    transaction.commit();
}

void renumberCounters(Database &db)
{
    // A save of its own: the counter row is taken before the highest numbers are read, so a
    // till's sale being saved meanwhile is committed and seen, never written over.
    runSave(db, [&] {
        renumber(db, QStringLiteral("nojual"), QStringLiteral("tjual_m"));
        renumber(db, QStringLiteral("nobeli"), QStringLiteral("tbeli_m"));
        raiseToLast(db, QStringLiteral("nobuang"), QStringLiteral("tbuang_m"),
                    QStringLiteral("nobuang"));
        raiseToLast(db, QStringLiteral("noopname"), QStringLiteral("topname_m"),
                    QStringLiteral("notrx"));
        raiseToLast(db, QStringLiteral("nopending"), QStringLiteral("tpending_m"),
                    QStringLiteral("nojual"));
    });
}

void deleteExpiredSerials(Database &db, const QDate &today)
{
    // xpr holds 'yyyy/mm/dd' text under both protocols; an empty one is no expiry.
    db.execute(QStringLiteral("delete from tbarcode where xpr <= :d and xpr <> ''"),
               {{QStringLiteral(":d"), today.toString(QStringLiteral("yyyy/MM/dd"))}});
}
