#pragma once

#include "StationWork.h"

// The stations beside the tills and the back office; each runs until its time is over, on a
// thread of its own.

// Takes store messages in through the program's intake, on a connection of its own.
StationTally takeStoreMessages(const StationRun &run);

// Starts now and then: a new connection, start-up's database steps, closed again.
StationTally restartNowAndThen(const StationRun &run);
