/*
 * Maps ribbon button names to what they do: run a TFutama member action, or open a window made by
 * a factory in a given way. The main window's own entries are built once. ribbonWiring copies them
 * and overlays the station registry's windows, rebuilding only when the registry's generation
 * changes, so a registered name replaces a core one.
 */
#include "RibbonWiring.h"

#include "StationRegistry.h"
#include "UUtama.h"
#include "udatauser.h"
#include "uhakses.h"
#include "ukoneksi.h"
#include "uoption.h"
#include "upotongdata.h"

#include <QPlainTextEdit>

namespace {

WiredButton action(void (TFutama::*handler)())
{
    // The way is unused here because ribbonClicked runs a set action instead of opening a window.
    return {OpenWay::Child, {}, handler};
}

WiredButton window(OpenWay way, WindowOpener::Factory create)
{
    return {way, std::move(create), nullptr};
}

QWidget *connectionWindow()
{
    auto *window = new TFKoneksiDB;
    // The log is wired only when the main state is a TFutama. The QPointer drops lines once that
    // memo is destroyed.
    if (auto *main = dynamic_cast<TFutama *>(&mainState()))
        window->log = [log = QPointer<QPlainTextEdit>(main->Memo1)](const QString &line) {
            if (log)
                log->appendPlainText(line);
        };
    return window;
}

// The main window's own buttons, one line each.
const std::map<QString, WiredButton> &coreWiring()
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
    };
    return wiring;
}

} // namespace

const std::map<QString, WiredButton> &ribbonWiring()
{
    static std::map<QString, WiredButton> wiring;
    // Starts at -1 so that a first call with any other generation builds the map.
    static int built = -1;
    const StationRegistry &registry = stationRegistry();
    if (built != registry.generation()) {
        // The map is replaced whole, so registrations no longer in the registry disappear too.
        wiring = coreWiring();
        for (const auto &[button, registered] : registry.windows())
            wiring[button] = window(registered.way, registered.create);
        built = registry.generation();
    }
    return wiring;
}
