#pragma once

#include "Database.h"
#include "Money.h"

#include <QMap>
#include <QStringList>

#include <mutex>
#include <vector>

// Several stations of one shop on one database, each on a connection of its own, saving
// through the functions the windows and the intake call.
enum class StationRole {
    // Sells (80 %), edits (10 %) and cancels (5 %) sales of any till and takes goods back
    // against them (5 %).
    Till,
    // Buys, half on credit, returns to the supplier, pays its credit purchases in parts and
    // cancels some of those payments.
    BackOffice,
    // Takes in store messages as other stores send them, a purchase or a count of an item the
    // tills sold, one after the other; one in ten is a stanza the server delivers again.
    Messages,
    // Starts now and then: a new connection runs start-up's database steps and closes.
    Restarts,
};

struct StationShop {
    int items = 1000;
    int members = 50;
    int restartEveryMs = 2000; // the first start comes after half of it
};

// A new database of the settings with the shop's items (stock enough for the run), its
// members and suppliers.
void prepareStationShop(const ConnectionSettings &settings, const StationShop &shop);

// The sales the tills may still change, whichever till made them, with what each holds of
// every item: a till takes one out while it changes it.
struct TillSales {
    std::mutex lock;
    QMap<qint64, QMap<QString, Money>> sales;
};

struct StationRun {
    ConnectionSettings settings;
    StationShop shop;
    int station = 0;
    StationRole role = StationRole::Till;
    int milliseconds = 20000;
    TillSales *sales = nullptr; // shared by the tills; the station's own when none
    // Tills and the back office queue their central copies for a central database they never
    // reach, and read Pending Records once a second between saves, as the main window does.
    bool queueUnsent = false;
    // Saves the station makes even past `milliseconds`: a test's least work on a slow machine.
    int leastSaves = 0;
};

// A sale save's time and the minute of the run it ended in.
struct TimedSave {
    int minute = 0;
    double ms = 0;
};

// What one station did.
struct StationTally {
    int saves = 0;           // saves asked for, store messages taken and starts among them
    int conflicts = 0;       // tries the database rolled back for another station
    int failed = 0;          // saves that failed after the retry
    int refused = 0;         // saves the program refused for a reason of the document's own
    int sales = 0;           // new sales stored
    int messages = 0;        // store messages acknowledged (applied, or delivered again)
    int messagesRefused = 0; // answered "tidak diproses"
    int messagesLater = 0;   // left at the head of the queue for the next tick
    int restarts = 0;
    std::vector<TimedSave> saleSaves;
    QMap<QString, Money> stockMoved; // by item, of every save stored
    QStringList errors;              // the first texts of failed saves and refused messages

    void keepError(const QString &text)
    {
        if (errors.size() < 5)
            errors << text;
    }
    void fail(const QString &text)
    {
        ++failed;
        keepError(text);
    }
};

// Runs the station until its time is over; call it on a thread of its own.
StationTally runStation(const StationRun &run);
