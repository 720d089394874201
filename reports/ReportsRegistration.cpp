#include "ReportsRegistration.h"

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
    registry.addWindow(u"BtnLapJual"_qs, OpenWay::Child, [] { return new TFLapJual; });
    registry.addWindow(u"BtnLapPb"_qs, OpenWay::Child, [] { return new TFLapPindah; });
    registry.addWindow(u"BtnlapBeli"_qs, OpenWay::Child, [] { return new TFLapBeli; });
    registry.addWindow(u"BtnLapRB"_qs, OpenWay::Child, [] { return new TFLapReturBeli; });
    registry.addWindow(u"BtnLapRJ"_qs, OpenWay::Child, [] { return new TFLapReturJual; });
    registry.addWindow(u"BtnLapBuang"_qs, OpenWay::Child, [] { return new TFLapPembuangan; });
    registry.addWindow(u"BtnLapSo"_qs, OpenWay::Child, [] { return new TFLapOpname; });
    registry.addWindow(u"BtnFastMoving"_qs, OpenWay::Child, [] { return new TFFastMoving; });
    registry.addWindow(u"BtnOpsi3"_qs, OpenWay::Child, [] { return new TFLapRokok; });
    registry.addWindow(u"BtnRM"_qs, OpenWay::Child, [] { return new TFRatingMember; });
    registry.addWindow(u"BtnUtang"_qs, OpenWay::Child, [] { return new TFdataUtang; });
    registry.addWindow(u"BtnOmsetSales"_qs, OpenWay::Child, [] { return new TFdataomset; });
    registry.addWindow(u"BtnKartustok"_qs, OpenWay::Child, [] { return new TFKartuStok; });
    registry.addWindow(u"BtnLabaRugi"_qs, OpenWay::Child, [] { return new TFLabaRugi; });
    registry.askOpeningCash = [](QWidget *parent) {
        TFSawal openingCash(parent);
        openingCash.exec();
    };
}
