#pragma once

#include "WindowOpener.h"

#include <QString>

#include <map>

class TFutama;

// What a ribbon button does: open a window the given way, or run a main-window action.
struct WiredButton {
    OpenWay way = OpenWay::Child;
    WindowOpener::Factory create;
    void (TFutama::*action)() = nullptr;
};

// The buttons that do something, by object name: the main window's own and those the
// subsystems registered. A button missing here stays disabled.
const std::map<QString, WiredButton> &ribbonWiring();
