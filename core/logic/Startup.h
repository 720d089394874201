#pragma once

#include <QString>
#include <QStringList>

class MainState;

// What start-up tells the window to show.
struct StartupOutcome {
    QString caption; // "Verdan v<version><suffix><role>"
    bool connected = false;
    QStringList log; // lines for the main window's log
};

// The host id written into each document: the station's address and the program's version
// (release and build, see Version.h), e.g. "192.168.1.5-v1.0.0+6a10750": an IPv4 address and
// even a whole commit hash with "-dirty" stay within the host columns' 80 characters.
QString stationHostId(const QString &ipAddress, const QString &version);

// Reads Setting.ini from the folder into the state, connects when the settings ask
// for it, checks the schema and loads counters, serials, VAT list and options.
// The database steps (upgradeOnStart, upkeepOnStart) run beside the window while a small
// window and the terminal show which runs and how far it is (StartupProgress).
// A failed connection is shown once and start-up goes on without a database; any
// other error ends start-up where it happened, shown through the dialog service.
StartupOutcome startUp(MainState &state, const QString &folder);

// A station whose database was not ready at start-up (its server not answering yet, or its
// tables not there yet) takes it up as start-up would have: connects when not connected and
// runs the steps start-up skipped, beside the window and shown as at start-up. Failures are
// shown as start-up shows them; returns the lines for the main window's log.
QStringList takeUpDatabase(MainState &state, const QString &folder);

// At start-up, a database behind what was sent from it (by this station's record, or under
// SQLite the one beside the file) is an earlier copy put back: its unsent rows are held, it
// takes a new source id, and its number floors rise to the numbers recorded beside the file
// and, on a Server that can read the central database, to those central holds. Says so in
// the log and a warning; does nothing to a database that is not behind.
void takeOverCopiedBack(MainState &s, const QString &folder, QStringList &log);
