/*
 * Builds central row keys and hands statements to the shared queue.
 */
#include "CentralCopyQueue.h"

#include "MainState.h"

QString branchKey(const QString &branchCode, const QString &localKey)
{
    return branchCode + u'-' + localKey;
}

void queueCentralCopy(const QString &sql)
{
    mainState().QueueRemoteSql(sql);
}
