#pragma once

class StationRegistry;

// Registers the master-data windows with the main window.
void registerMasterDataWindows(StationRegistry &registry);
