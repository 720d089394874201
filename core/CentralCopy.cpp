#include "CentralCopy.h"

CentralCopy requestQueue()
{
    // Nothing is copied until the request queue is part of the program.
    return [](const QString &) {};
}
