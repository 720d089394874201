#pragma once

class StationRegistry;

// Registers the report windows with the main window.
void registerReportWindows(StationRegistry &registry);
