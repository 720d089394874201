#pragma once

#include "Database.h"
#include "Money.h"

#include <QMap>
#include <QStringList>

#include <mutex>
#include <vector>

// Several stations of one shop on one database, each on a connection of its own, saving
// through the functions the windows call: the tills sell (80 %), edit (10 %) and cancel
// (5 %) sales of any till and take goods back against them (5 %); the back office buys, half
// on credit, returns to the supplier, pays its credit purchases in parts and cancels some of
// those payments.
struct StationShop {
    int items = 1000;
    int members = 50;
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
    bool backOffice = false;
    int milliseconds = 20000;
    TillSales *sales = nullptr; // shared by the tills; the station's own when none
};

// What one station did.
struct StationTally {
    int saves = 0;     // saves asked for
    int conflicts = 0; // tries the database rolled back for another station
    int failed = 0;    // saves that failed after the retry
    int refused = 0;   // saves the program refused for a reason of the document's own
    int sales = 0;     // new sales stored
    std::vector<double> saleSaveMs;
    QMap<QString, Money> stockMoved; // by item, of every save stored
    QStringList errors;              // the first texts of failed saves
};

// Runs the station until its time is over; call it on a thread of its own.
StationTally runStation(const StationRun &run);
