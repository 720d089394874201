/*
 * Registers each listed report window with the station registry under the name of the main-window
 * button that opens it, as a child window that also gets a progress strip, and installs the
 * opening-cash prompt.
 */
#include "ReportsRegistration.h"

#include "ProgressStrip.h"
#include "StationRegistry.h"
#include "udatasawal.h"
#include "udatautang.h"
#include "ufastmoving.h"
#include "ukartustok.h"
#include "ulabarugi.h"
#include "ulappembelian.h"
#include "ulappembuangan.h"
#include "ulappenjualan.h"
#include "ulappindah.h"
#include "ulapreturbeli.h"
#include "ulapreturjual.h"
#include "ulaprokok.h"
#include "ulapstockopname.h"
#include "uratingmember.h"
#include "usawal.h"

void registerReportWindows(StationRegistry &registry)
{
    // Pairs of button name and factory. A new report needs only a new row here to be registered.
    const std::pair<QString, StationRegistry::Factory> reports[] = {
        {u"BtnLapJual"_qs, [] { return new TFLapJual; }},
        {u"BtnLapPb"_qs, [] { return new TFLapPindah; }},
        {u"BtnlapBeli"_qs, [] { return new TFLapBeli; }},
        {u"BtnLapRB"_qs, [] { return new TFLapReturBeli; }},
        {u"BtnLapRJ"_qs, [] { return new TFLapReturJual; }},
        {u"BtnLapBuang"_qs, [] { return new TFLapPembuangan; }},
        {u"BtnLapSo"_qs, [] { return new TFLapOpname; }},
        {u"BtnFastMoving"_qs, [] { return new TFFastMoving; }},
        {u"BtnOpsi3"_qs, [] { return new TFLapRokok; }},
        {u"BtnRM"_qs, [] { return new TFRatingMember; }},
        {u"BtnUtang"_qs, [] { return new TFdataUtang; }},
        {u"BtnOmsetSales"_qs, [] { return new TFdataomset; }},
        {u"BtnKartustok"_qs, [] { return new TFKartuStok; }},
        {u"BtnLabaRugi"_qs, [] { return new TFLabaRugi; }},
    };
    for (const auto &[button, create] : reports) {
        registry.addWindow(button, OpenWay::Child, create);
        // Each report window gets the ProgressStrip extension through addProgressStrip.
        registry.extendWindow(button, u"ProgressStrip"_qs, addProgressStrip);
    }
    registry.askOpeningCash = [](QWidget *parent) {
        // The opening-cash dialog lives on the stack and runs modally, so it is destroyed as soon
        // as exec returns.
        TFSawal openingCash(parent);
        openingCash.exec();
    };
}
