/*
 * Returns a copier that hands each statement to the current main state's queue.
 */
#include "CentralCopy.h"

#include "MainState.h"

CentralCopy requestQueue()
{
    return [](const QString &statement) { mainState().QueueRemoteSql(statement); };
}
