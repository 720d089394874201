#include "CentralCopy.h"

#include "MainState.h"

CentralCopy requestQueue()
{
    return [](const QString &statement) { mainState().QueueRemoteSql(statement); };
}

QString centralKey(const QString &branchCode, const QString &localKey)
{
    return branchCode + u'-' + localKey;
}
