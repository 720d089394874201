#pragma once

class StationRegistry;

// Registers the stock and cash windows with the main window.
void registerStockWindows(StationRegistry &registry);
