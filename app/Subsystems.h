#pragma once

class StationRegistry;

// Registers every subsystem's windows and services, in the order their additions need:
// master data before the subsystems that add to its windows.
void registerSubsystems(StationRegistry &registry);
