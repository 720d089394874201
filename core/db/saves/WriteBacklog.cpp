#include "WriteBacklog.h"

#include "Database.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

namespace {

constexpr qint64 LongestWaitMs = 1000;
constexpr unsigned long PauseMs = 20;

} // namespace

double writeBacklogShare(Database &db)
{
    if (!db.dialect().isMySql())
        return -1;
    QSqlQuery status = db.exec(u"show global status like 'Innodb_checkpoint%age'"_qs);
    qint64 age = -1, most = -1;
    while (status.next()) {
        const QString name = status.value(0).toString();
        if (name.compare(u"Innodb_checkpoint_age"_qs, Qt::CaseInsensitive) == 0)
            age = status.value(1).toLongLong();
        else if (name.compare(u"Innodb_checkpoint_max_age"_qs, Qt::CaseInsensitive) == 0)
            most = status.value(1).toLongLong();
    }
    return age >= 0 && most > 0 ? double(age) / double(most) : -1;
}

void waitForWriteBacklog(Database &db, int sixteenths)
{
    QElapsedTimer waited;
    waited.start();
    while (writeBacklogShare(db) * 16 > sixteenths && waited.elapsed() < LongestWaitMs)
        QThread::msleep(PauseMs);
}
