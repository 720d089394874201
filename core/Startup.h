#pragma once

#include <QString>

#include "Database.h"

class MainState;
struct PcSettings;

// What start-up tells the window to show.
struct StartupOutcome {
    QString caption;      // "Verdan v<version><suffix><role>"
    bool connected = false;
};

// The connection the settings describe; an SQLite file named without a folder lives in
// the working folder. Throws DbError for an unknown protocol.
ConnectionSettings connectionSettingsOf(const PcSettings &s, const QString &folder);

// Reads Setting.ini from the folder into the state, connects when the settings ask
// for it, checks the schema and loads counters, serials, VAT list and options.
// A failed connection is shown once and start-up goes on without a database; any
// other error ends start-up where it happened, shown through the dialog service.
StartupOutcome startUp(MainState &state, const QString &folder);

