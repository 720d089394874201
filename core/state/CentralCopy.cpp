/*
 * Builds the statement sinks that writers get for the central copy: one through the main state's
 * queue, one bound to another connection with the settings read now. It also builds the
 * branch-qualified central key.
 */
#include "CentralCopy.h"

#include "MainState.h"
#include "RemoteQueue.h"

CentralCopy requestQueue()
{
    return [](const QString &statement) { mainState().QueueRemoteSql(statement); };
}

CentralCopyOn requestQueueBeside()
{
    const MainState &s = mainState();
    if (!s.OnlineSync)
        return [](Database &) { return CentralCopy([](const QString &) {}); };
    return [baseUrl = s.BaseUrl, source = s.RunSource](Database &own) -> CentralCopy {
        return [&own, baseUrl, source](const QString &statement) {
            queueRemoteSql(own, baseUrl, statement, source);
        };
    };
}

QString centralKey(const QString &branchCode, const QString &localKey)
{
    return branchCode + u'-' + localKey;
}
