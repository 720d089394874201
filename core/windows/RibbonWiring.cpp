#include "RibbonWiring.h"

#include "ItemStockEntries.h"
#include "MemberMenu.h"
#include "UUtama.h"
#include "ucetakharga.h"
#include "udatabarang.h"
#include "udatabayarbeli.h"
#include "udatamanualrj.h"
#include "udatapembayaranjual.h"
#include "udatadeposit.h"
#include "udatamember.h"
#include "udatasales.h"
#include "udatasn.h"
#include "udataongkir.h"
#include "udatapegawai.h"
#include "udatasupplier.h"
#include "udatapembelian.h"
#include "udatapenjualan.h"
#include "udatapembuangan.h"
#include "udatapindah.h"
#include "udatapengeluaran.h"
#include "udatapenggajian.h"
#include "udatareturbeli.h"
#include "udatareturjual.h"
#include "udatastockopname.h"
#include "udatasawal.h"
#include "udatauser.h"
#include "udatautang.h"
#include "ufastmoving.h"
#include "ukartustok.h"
#include "ulabarugi.h"
#include "ulappembelian.h"
#include "ulappembuangan.h"
#include "ulappenjualan.h"
#include "ulappindah.h"
#include "ulaprokok.h"
#include "ulapreturbeli.h"
#include "ulapreturjual.h"
#include "ulapstockopname.h"
#include "ulistharga.h"
#include "uratingmember.h"
#include "uhakses.h"
#include "umanualrj.h"
#include "ukoneksi.h"
#include "uoption.h"
#include "uoutbox.h"
#include "upembelian.h"
#include "upecahbarang.h"
#include "upembuangan.h"
#include "upenggajian.h"
#include "upenjualan.h"
#include "upindah.h"
#include "upotongdata.h"
#include "ureturbeli.h"
#include "ureturjual.h"
#include "ustockopname.h"

#include <QPlainTextEdit>

namespace {

WiredButton action(void (TFutama::*handler)())
{
    return {OpenWay::Child, {}, handler};
}

WiredButton window(OpenWay way, WindowOpener::Factory create)
{
    return {way, std::move(create), nullptr};
}

QWidget *itemsWindow()
{
    auto *window = new TFDataBarang;
    addItemStockEntries(*window);
    return window;
}

QWidget *connectionWindow()
{
    auto *window = new TFKoneksiDB;
    if (auto *main = dynamic_cast<TFutama *>(&mainState()))
        window->log = [log = QPointer<QPlainTextEdit>(main->Memo1)](const QString &line) {
            if (log)
                log->appendPlainText(line);
        };
    return window;
}

} // namespace

// One line per button; the issue that builds a window adds its line here.
const std::map<QString, WiredButton> &ribbonWiring()
{
    static const std::map<QString, WiredButton> wiring{
        {u"BtnLogin"_qs, action(&TFutama::BtnLoginClick)},
        {u"BtnLogout"_qs, action(&TFutama::BtnLogoutClick)},
        {u"BtnConn"_qs, window(OpenWay::Plain, connectionWindow)},
        {u"BtnOpsi"_qs, window(OpenWay::Modal, [] { return new TFOption; })},
        {u"BtnDataUser"_qs, window(OpenWay::Child, [] { return new TFDataUser; })},
        {u"BtnHakAkses"_qs, window(OpenWay::Modal, [] { return new TFHakses; })},
        {u"BtnGantiPass"_qs, action(&TFutama::BtnGantiPassClick)},
        {u"BtnAbout"_qs, action(&TFutama::BtnAboutClick)},
        {u"BtnRestore"_qs, action(&TFutama::BtnRestoreClick)},
        {u"BtnBackup"_qs, action(&TFutama::BtnBackupClick)},
        {u"BtnPotong"_qs, window(OpenWay::Plain, [] { return new TFPotongData; })},
        {u"BtndataBarang"_qs, window(OpenWay::Child, itemsWindow)},
        {u"BtnDataSN"_qs, window(OpenWay::Child, [] { return new TFDataSN; })},
        {u"btnDataSupplier"_qs, window(OpenWay::Child, [] { return new TFDataSupplier; })},
        {u"BtnDataPegawai"_qs, window(OpenWay::Child, [] { return new TFDataPegawai; })},
        {u"BtnOngkir"_qs, window(OpenWay::Child, [] { return new TFDataOngkir; })},
        {u"BtnOpsi1"_qs, window(OpenWay::Child, [] { return new TFCetakHarga; })},
        {u"BtnOpsi2"_qs, window(OpenWay::Plain, [] { return new TFCekHarga; })},
        {u"BtnPembelian"_qs, window(OpenWay::Entry, [] { return new TFPembelian; })},
        {u"BtnRJ"_qs, window(OpenWay::Entry, [] { return new TFReturJual; })},
        {u"BtnRB"_qs, window(OpenWay::Entry, [] { return new TFRB; })},
        {u"Btnpenjualan"_qs, window(OpenWay::Entry, [] { return new TFPenjualan; })},
        {u"BtnLapJual"_qs, window(OpenWay::Child, [] { return new TFLapJual; })},
        {u"BtnLapPb"_qs, window(OpenWay::Child, [] { return new TFLapPindah; })},
        {u"BtnlapBeli"_qs, window(OpenWay::Child, [] { return new TFLapBeli; })},
        {u"BtnLapRB"_qs, window(OpenWay::Child, [] { return new TFLapReturBeli; })},
        {u"BtnLapRJ"_qs, window(OpenWay::Child, [] { return new TFLapReturJual; })},
        {u"BtnLapBuang"_qs, window(OpenWay::Child, [] { return new TFLapPembuangan; })},
        {u"BtnLapSo"_qs, window(OpenWay::Child, [] { return new TFLapOpname; })},
        {u"BtnFastMoving"_qs, window(OpenWay::Child, [] { return new TFFastMoving; })},
        {u"BtnOpsi3"_qs, window(OpenWay::Child, [] { return new TFLapRokok; })},
        {u"BtnRM"_qs, window(OpenWay::Child, [] { return new TFRatingMember; })},
        {u"BtnUtang"_qs, window(OpenWay::Child, [] { return new TFdataUtang; })},
        {u"BtnOmsetSales"_qs, window(OpenWay::Child, [] { return new TFdataomset; })},
        {u"BtnKartustok"_qs, window(OpenWay::Child, [] { return new TFKartuStok; })},
        {u"BtnLabaRugi"_qs, window(OpenWay::Child, [] { return new TFLabaRugi; })},
        {u"BtnDatamember"_qs, window(OpenWay::Child,
                                     [] {
                                         auto *members = new TFDataMember;
                                         installMemberMenu(*members);
                                         return members;
                                     })},
        {u"BtnDataSales"_qs, window(OpenWay::Child, [] { return new TFDataSales; })},
        {u"BtnBuang"_qs, window(OpenWay::Entry, [] { return new TFPembuangan; })},
        {u"BtnSO"_qs, window(OpenWay::Entry, [] { return new TFStockOpname; })},
        {u"BtnDataBuang"_qs, window(OpenWay::Child, [] { return new TFDataPembuangan; })},
        {u"BtnDataSO"_qs, window(OpenWay::Child, [] { return new TFDataStockOpname; })},
        {u"BtnDataBeli"_qs, window(OpenWay::Child, [] { return new TFDataPembelian; })},
        {u"BtndataJual"_qs, window(OpenWay::Child, [] { return new TFDataPenjualan; })},
        {u"BtnDataPelBeli"_qs, window(OpenWay::Child, [] { return new TFDataBayarBeli; })},
        {u"BtnDataPelJual"_qs, window(OpenWay::Child, [] { return new TFDataBayarJual; })},
        {u"BtnDataRB"_qs, window(OpenWay::Child, [] { return new TFDataReturBeli; })},
        {u"BtnDataRJ"_qs, window(OpenWay::Child, [] { return new TFDataReturJual; })},
        {u"BtnPb"_qs, window(OpenWay::Entry, [] { return new TFPindah; })},
        {u"BtnDataPB"_qs, window(OpenWay::Child, [] { return new TFDataPindah; })},
        {u"BtnPecah"_qs, window(OpenWay::Child, [] { return new TFPecahBarang; })},
        {u"BtnManualrj"_qs, window(OpenWay::Entry, [] { return new TFManualRJ; })},
        {u"BtnDatamanualRj"_qs, window(OpenWay::Child, [] { return new TFDataManualRJ; })},
        {u"BtnPenggajian"_qs, window(OpenWay::Entry, [] { return new TFPenggajian; })},
        {u"BtnDataPenggajian"_qs, window(OpenWay::Child, [] { return new TFDataPenggajian; })},
        {u"BtnLapPengeluaran"_qs, window(OpenWay::Child, [] { return new TFPengeluaran; })},
        {u"BitBtn1"_qs, window(OpenWay::Child, [] { return new TFOutbox; })},
        {u"btnlapdp"_qs, window(OpenWay::Child, [] { return new TFDataDep; })},
    };
    return wiring;
}
