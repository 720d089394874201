#pragma once

class StationRegistry;

// Registers the sales windows with the main window.
void registerSalesWindows(StationRegistry &registry);
