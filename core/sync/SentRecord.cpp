#include "SentRecord.h"

#include "Database.h"
#include "IniFile.h"
#include "SourceId.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

const QString Section = QStringLiteral("Terkirim");

QString recordPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Terkirim.ini"));
}

} // namespace

void recordSent(const QString &folder, const QString &source, qint64 id)
{
    IniFile record(recordPath(folder));
    if (record.value(Section, source).toLongLong() < id)
        record.setValue(Section, source, QString::number(id));
}

qint64 highestSent(const QString &folder, const QString &source)
{
    if (source.isEmpty() || !QFileInfo::exists(recordPath(folder)))
        return 0;
    return IniFile(recordPath(folder)).value(Section, source).toLongLong();
}

qint64 highestQueueId(Database &db)
{
    if (db.protocol() == Protocol::Sqlite)
        return db.scalar(QStringLiteral("select seq from sqlite_sequence where name='tantrian'"))
            .toLongLong();
    const QVariant next =
        db.scalar(QStringLiteral("select AUTO_INCREMENT from INFORMATION_SCHEMA.TABLES where "
                                 "TABLE_SCHEMA=database() and TABLE_NAME='tantrian'"));
    return next.isNull() ? 0 : next.toLongLong() - 1;
}

qint64 takeOverCopiedBackDatabase(Database &db, const QString &folder)
{
    const QString own = readSourceId(db);
    const qint64 sentHere = highestSent(folder, own);
    if (sentHere == 0)
        return -1;
    QHash<QString, qint64> sentUnder;
    const auto sent = [&](const QString &source) {
        auto known = sentUnder.constFind(source);
        if (known == sentUnder.constEnd())
            known = sentUnder.insert(source, highestSent(folder, source));
        return *known;
    };
    // The database that sent them has deleted every row up to the highest id sent but the
    // first, whose send may still be out.
    bool behind = highestQueueId(db) < sentHere;
    QSqlQuery rows = db.exec(QStringLiteral("select id,sumber from tantrian order by id"));
    for (bool first = true; rows.next(); first = false) {
        const qint64 id = rows.value(0).toLongLong();
        const QString source = rows.value(1).toString();
        if (id <= sentHere && !(first && sent(source.isEmpty() ? own : source) == id))
            behind = true;
    }
    rows.finish();
    if (!behind)
        return -1;
    Transaction transaction(db);
    db.execute(QStringLiteral("update tantrian set sumber=:s where coalesce(sumber,'')=''"),
               {{QStringLiteral(":s"), own}});
    QStringList copied;
    QSqlQuery sources = db.exec(QStringLiteral("select distinct sumber from tantrian"));
    while (sources.next()) {
        if (sent(sources.value(0).toString()) > 0)
            copied << sources.value(0).toString();
    }
    sources.finish();
    for (const QString &source : copied)
        db.execute(QStringLiteral("update tantrian set dipulihkan=1 where sumber=:s"),
                   {{QStringLiteral(":s"), source}});
    renewSourceId(db);
    transaction.commit();
    return db.scalar(QStringLiteral("select count(*) from tantrian where dipulihkan=1"))
        .toLongLong();
}
