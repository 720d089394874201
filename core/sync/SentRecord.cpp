/*
 * Keeps, for each source id, the highest queue id sent, and detects a database that was put back
 * over a newer one. recordSending raises that mark in Terkirim.ini and, for an SQLite file, in the
 * record beside the file, together with the database's number highs. takeOverCopiedBackDatabase
 * compares these marks with the queue. When the file is behind, it flags the rows of sources
 * already sent as restored, raises the number floors and renews the source id, all in one
 * transaction.
 */
#include "SentRecord.h"

#include "Database.h"
#include "IniFile.h"
#include "NumberFloors.h"
#include "SentBeside.h"
#include "SourceId.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

const QString Section = QStringLiteral("Terkirim");

QString recordPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Terkirim.ini"));
}

// The SQLite file the connection opened, '' for a server database or one in memory.
QString databaseFileOf(const Database &db)
{
    const QString file = db.settings().database;
    // A name starting with ":", such as ":memory:", is not a file.
    if (db.protocol() != Protocol::Sqlite || file.isEmpty() || file.startsWith(u':'))
        return {};
    return file;
}

void raiseTo(qint64 &recorded, qint64 number)
{
    recorded = std::max(recorded, number);
}

} // namespace

void recordSent(const QString &folder, const QString &source, qint64 id)
{
    IniFile record(recordPath(folder));
    // The mark only rises; an older id never lowers it.
    if (record.value(Section, source).toLongLong() < id)
        record.setValue(Section, source, QString::number(id));
}

qint64 highestSent(const QString &folder, const QString &source)
{
    if (source.isEmpty() || !QFileInfo::exists(recordPath(folder)))
        return 0;
    return IniFile(recordPath(folder)).value(Section, source).toLongLong();
}

void recordSending(Database &db, const QString &folder, const QString &source, const QString &own,
                   qint64 id)
{
    recordSent(folder, source, id);
    // A row sent under another source raises the station's own mark as well.
    if (source != own)
        recordSent(folder, own, id);
    const QString file = databaseFileOf(db);
    if (file.isEmpty())
        return;
    // One unreadable is begun anew: what goes now is what a copy put back must be held to.
    SentBeside record = readSentBeside(file).value_or(SentBeside{});
    raiseTo(record.queueIds[source], id);
    raiseTo(record.queueIds[own], id);
    // The number highs are taken at this send, so a copy put back later can be floored to them.
    const QHash<QString, qint64> numbers = highestNumbers(db);
    for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it)
        raiseTo(record.numbers[it.key()], it.value());
    writeSentBeside(file, record);
}

qint64 highestQueueId(Database &db)
{
    if (db.protocol() == Protocol::Sqlite)
        return db.scalar(QStringLiteral("select seq from sqlite_sequence where name='tantrian'"))
            .toLongLong();
    const QVariant next =
        db.scalar(QStringLiteral("select AUTO_INCREMENT from INFORMATION_SCHEMA.TABLES where "
                                 "TABLE_SCHEMA=database() and TABLE_NAME='tantrian'"));
    // AUTO_INCREMENT is the next id, so 58 means 57 was the last given; no row means 0.
    return next.isNull() ? 0 : next.toLongLong() - 1;
}

std::optional<CopyTakenOver> takeOverCopiedBackDatabase(Database &db, const QString &folder)
{
    // Read before the queue: a Server sending meanwhile has finished every row below the id
    // it records.
    const QString file = databaseFileOf(db);
    const std::optional<SentBeside> beside = file.isEmpty() ? std::nullopt : readSentBeside(file);
    const QString own = readSourceId(db);
    QHash<QString, qint64> sentUnder;
    // Each source's mark is the higher of the ini record and the beside record, looked up once and
    // then cached.
    const auto sent = [&](const QString &source) {
        auto known = sentUnder.constFind(source);
        if (known == sentUnder.constEnd())
            known = sentUnder.insert(source,
                                     std::max(highestSent(folder, source),
                                              beside ? beside->queueIds.value(source) : qint64(0)));
        return *known;
    };
    const qint64 sentHere = own.isEmpty() ? 0 : sent(own);
    if (sentHere == 0)
        return std::nullopt;
    // The database that sent them has deleted every row up to the highest id sent but the
    // first, whose send may still be out.
    bool behind = highestQueueId(db) < sentHere;
    QSqlQuery rows = db.exec(QStringLiteral("select id,sumber from tantrian order by id"));
    for (bool first = true; rows.next(); first = false) {
        const qint64 id = rows.value(0).toLongLong();
        const QString source = rows.value(1).toString();
        // With 57 sent here, a row with id 56 marks the file as behind; a first row with id 57
        // whose source sent exactly 57 does not.
        if (id <= sentHere && !(first && sent(source.isEmpty() ? own : source) == id))
            behind = true;
    }
    rows.finish();
    if (!behind)
        return std::nullopt;
    Transaction transaction(db);
    // Rows without a source get the station's own source first, so the flagging below covers them.
    db.execute(QStringLiteral("update tantrian set sumber=:s where coalesce(sumber,'')=''"),
               {{QStringLiteral(":s"), own}});
    QStringList copied;
    QSqlQuery sources = db.exec(QStringLiteral("select distinct sumber from tantrian"));
    // The sources are all gathered and the query is finished before any update runs on the same
    // table.
    while (sources.next()) {
        if (sent(sources.value(0).toString()) > 0)
            copied << sources.value(0).toString();
    }
    sources.finish();
    for (const QString &source : copied)
        db.execute(QStringLiteral("update tantrian set dipulihkan=1 where sumber=:s"),
                   {{QStringLiteral(":s"), source}});
    CopyTakenOver taken;
    if (beside) {
        raiseNumberFloors(db, beside->numbers);
        // This is true only when the beside record itself, not just the ini, holds the latest send
        // here.
        taken.floorsRaised = beside->queueIds.value(own) == sentHere;
    }
    renewSourceId(db);
    taken.held =
        db.scalar(QStringLiteral("select count(*) from tantrian where dipulihkan=1")).toLongLong();
    transaction.commit();
    return taken;
}
