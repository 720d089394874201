#pragma once

#include <QString>

#include <vector>

// Who may press a ribbon button.
enum class ButtonAccess {
    Open,         // everyone, rights or not
    Right,        // users whose level holds the named right (level "1" holds all)
    LevelOne,     // level "1" only
    SetupTool,    // open while no database is ready, then level "1" only
    DatabaseTool, // where the database tools work ("mysql"): level "1", or nobody logged in
                  // while no database is ready (a shop loading its first backup)
    DatabaseDump, // where the database tools work, level "1" only
    LoggedIn,     // anyone logged in
};

struct RibbonButton {
    QString tab;   // caption with its "&" access letter
    QString group; // shown in the group's label strip
    QString name;  // object name, also the key of the wiring
    QString caption;
    ButtonAccess access = ButtonAccess::Open;
    QString right; // the takses right name, for ButtonAccess::Right
};

// Every button of the ribbon, in tab and group order.
const std::vector<RibbonButton> &ribbonButtons();
const RibbonButton *findRibbonButton(const QString &name);
