/*
 * Builds the main window with only the stock windows registered and a fixed clock. A scripted
 * login then checks that the stock buttons and user data are enabled, that buttons of other
 * subsystems stay locked, and that the transfer browser opens. SetUp writes the connection ini
 * into a temporary folder before TFutama is constructed with that folder. TearDown destroys the
 * window before the clock and the database are reset.
 */
#include "Clock.h"
#include "ModalScript.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "StationRegistry.h"
#include "StockRegistration.h"
#include "UUtama.h"
#include "udatapindah.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main window with the stock subsystem alone registered, as a program of the core and one
// subsystem would have it.
class StockAloneInTheMainWindow : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        // The ini has to exist before the window is built from this folder.
        writeConnectionIni(folder.path());
        registerStockWindows(stationRegistry());
        window = std::make_unique<TFutama>(folder.path());
        // Both timers are stopped so that timed work cannot fire while the test drives the window.
        window->Timer2->stop();
        window->Timer9->stop();
        window->show();
    }

    void TearDown() override
    {
        // The window goes first, while the fixed clock and the database it may use still exist.
        window.reset();
        Clock::reset();
        SchemaDatabase::TearDown();
    }

    bool enabled(const char *button) const
    {
        return window->ribbonButton(QString::fromLatin1(button))->isEnabled();
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFutama> window;
};

TEST_P(StockAloneInTheMainWindow, ItsButtonsOpenItsWindowsAndTheOthersStayLocked)
{
    // With no messaging subsystem registered, the chat page is never created.
    EXPECT_EQ(window->FJabber, nullptr); // no chat page without the messaging subsystem
    // Modals are answered in order: the login form is filled and submitted, then the warning
    // window is closed.
    ModalScript modals;
    modals
        .then(u"FLogin"_qs,
              [](QWidget *w) {
                  typeInto(w, "dbUserID", u"admin"_qs);
                  typeInto(w, "dbPassword", AdminPassword);
                  clickButton(w, "BitBtn2");
              })
        .then(u"FPeringatan"_qs, closeWindow);
    // Without the reports subsystem nobody asks for the opening cash.
    window->BtnLoginClick();
    ASSERT_TRUE(window->LoggedIn);
    EXPECT_TRUE(enabled("BtnDataPB"));
    EXPECT_TRUE(enabled("BtnDataUser"));
    // These buttons belong to subsystems that were not registered, so login must leave them
    // disabled.
    for (const char *other : {"Btnpenjualan", "BtnPembelian", "BtnLapJual", "BtndataBarang"})
        EXPECT_FALSE(enabled(other)) << other;
    window->ribbonButton(u"BtnDataPB"_qs)->click();
    // The press is expected to add the browser as a child of the main window.
    EXPECT_NE(window->findChild<TFDataPindah *>(), nullptr);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockAloneInTheMainWindow);

} // namespace
