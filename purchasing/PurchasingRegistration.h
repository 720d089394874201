#pragma once

class StationRegistry;

// Registers the purchase and return windows with the main window.
void registerPurchasingWindows(StationRegistry &registry);
