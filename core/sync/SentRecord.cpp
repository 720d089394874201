#include "SentRecord.h"

#include "Database.h"
#include "IniFile.h"
#include "RestoredSchema.h"
#include "SourceId.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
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
    if (highestSent(folder, readSourceId(db)) <= highestQueueId(db))
        return -1;
    Transaction transaction(db);
    const qint64 held = holdRestoredQueue(db);
    renewSourceId(db);
    transaction.commit();
    return held;
}
