#include "StationRegistry.h"
#include "Subsystems.h"

namespace {

// The main-window tests run the whole program: every subsystem registered, as app/ does.
const bool registered = (registerSubsystems(stationRegistry()), true);

} // namespace
