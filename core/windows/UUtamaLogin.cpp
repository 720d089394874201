// The main window's login, logout and rights handlers.
#include "UUtama.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "FailedRows.h"
#include "LogExcerpt.h"
#include "Login.h"
#include "RestoredQueue.h"
#include "Ribbon.h"
#include "RibbonButtons.h"
#include "RibbonWiring.h"
#include "ShownStatement.h"
#include "StationRegistry.h"
#include "WindowOpener.h"
#include "uabout.h"
#include "ugantikunci.h"
#include "ulogin.h"
#include "uperingatan.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <exception>

// LoggedIn is cleared before the dialog, so only a login made inside the dialog passes the check
// after it. Any later failure logs the user out again, so Timer7 only runs for a session whose
// rights were applied.
void TFutama::BtnLoginClick()
{
    // A station started before its server, or before its tables were restored, takes the
    // database up at the login rather than needing a restart.
    if (!ensureDatabaseReady()) {
        showNotReady();
        return;
    }
    LoggedIn = false;
    {
        // The inner block destroys the login dialog before the session is set up.
        TFLogin login(this);
        login.exec();
    }
    if (!LoggedIn)
        return;
    try {
        const auto &askOpeningCash = stationRegistry().askOpeningCash;
        // Short-circuit: the database is checked for today's opening cash only when the station
        // registry supplies a handler.
        if (askOpeningCash && !hasOpeningCash(CN1, UserId, Clock::today()))
            askOpeningCash(this);
        // A false result means the user's level has no rights row; the session is undone, not left
        // half open.
        if (!ApplyAccessRights()) {
            logOut();
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        logOut();
        return;
    }
    // Started last, after every step that can fail. logOut stops it again.
    Timer7->start();
}

void TFutama::BtnLogoutClick()
{
    // If a window stays open, for example because it holds unsaved lines, the user stays logged in
    // and nothing is cleared.
    if (!m_windows->closeAll())
        return;
    logOut();
}

void TFutama::logOut()
{
    Timer7->stop();
    LoggedIn = false;
    UserId.clear();
    UserName.clear();
    UserLevel.clear();
    Memo1->hide();
    SetLoggedOutMenu();
}

void TFutama::BtnGantiPassClick()
{
    if (!LoggedIn)
        return;
    TFGantiKunci change(this);
    change.exec();
}

void TFutama::BtnAboutClick()
{
    TFAbout about(windowTitle(), this);
    about.exec();
}

void TFutama::SetLoggedOutMenu()
{
    // Both the stored rights and the RightFlags base part are reset, so the next step enables only
    // what buttonAllowed grants to empty rights.
    m_rights = {};
    static_cast<RightFlags &>(*this) = {};
    applyRibbonAccess();
    lblLogin->setText(QStringLiteral("Logout"));
}

bool TFutama::ApplyAccessRights()
{
    // The method starts from the logged-out state, so a level that isn't found leaves no rights
    // behind when it returns false.
    SetLoggedOutMenu();
    const std::optional<AccessRights> rights = rightsOfLevel(CN1, UserLevel);
    if (!rights) {
        dialogs().warning(
            QStringLiteral("Level user \"%1\" tidak dikenal, hubungi Admin!").arg(UserLevel));
        return false;
    }
    m_rights = *rights;
    static_cast<RightFlags &>(*this) = rights->flags;
    applyRibbonAccess();
    lblLogin->setText(QStringLiteral("Logined By : ") + UserName);
    // The restored-queue question comes before the warnings list.
    decideRestoredQueue();
    // The owner is shown a stopped queue first, at every login on any station.
    bool held = false;
    // Only level "1" reads the queue state. A DbError is reported and the warnings still open,
    // with held left false.
    if (UserLevel == u"1") {
        try {
            held = queueState(CN1).held;
        } catch (const DbError &e) {
            dialogs().error(e.message());
        }
    }
    showWarnings(held);
    return true;
}

void TFutama::ConnectionChanged()
{
    applyRibbonAccess();
}

void TFutama::applyRibbonAccess()
{
    const SessionState session = Session();
    const auto &wiring = ribbonWiring();
    // The set is rebuilt on every call. A button counts as enabled only if it is wired and allowed
    // for both the current rights and the session.
    EnabledRibbonButtons.clear();
    for (const RibbonButton &b : ribbonButtons()) {
        const bool enabled = wiring.contains(b.name) && buttonAllowed(b, m_rights, session);
        QToolButton *button = ribbonButton(b.name);
        button->setEnabled(enabled);
        // The dump and load tools serve "mysql" only; under "sqlite-3" they show no caption.
        if (usesDatabaseTools(b.access))
            button->setText(Protocol == u"sqlite-3" ? QString() : b.caption);
        if (enabled)
            EnabledRibbonButtons.insert(b.name);
    }
}

void TFutama::decideRestoredQueue()
{
    if (UserLevel != u"1")
        return;
    try {
        // With zero rows nothing is asked. If the first question is declined, a second one offers
        // to drop the rows, recording the user and the time. Declining both leaves the rows for
        // the next login.
        const qlonglong rows = restoredQueueRows(CN1);
        if (rows == 0)
            return;
        if (dialogs().confirm(restoredQueueQuestion(rows, restoredRowsWithoutSource(CN1)))) {
            sendRestoredQueue(CN1);
        } else if (dialogs().confirm(
                       QStringLiteral("Buang %1 data dari backup? Database pusat tidak akan "
                                      "pernah menerimanya.")
                           .arg(rows))) {
            dropRestoredQueue(CN1, UserId, Clock::now());
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFutama::showQueueRefusal()
{
    // Only the owner decides about a refused write; others see it in "Pending Records".
    if (UserLevel != u"1")
        return;
    try {
        // No held row means no warning and no warnings list. The list opens with refusals only
        // after the warning has been shown, and not after a DbError.
        const std::optional<FailedRow> held = heldQueueRow(CN1);
        if (!held)
            return;
        dialogs().warning(QStringLiteral("Database pusat menolak data ini, pengiriman berhenti "
                                         "di sini:\n")
                          + logExcerpt(shownStatement(held->statement)) + QStringLiteral("\n\n")
                          + logExcerpt(held->reason) + QStringLiteral("\n\n")
                          + refusalAdvice(held->reason));
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    showWarnings(true);
}

void TFutama::showWarnings(bool refusals)
{
    // A failing list must not undo the login it follows.
    try {
        // Any exception raised while the list is built or shown is only reported, so the caller's
        // return value is unaffected.
        TFPeringatan warnings(this);
        if (refusals)
            warnings.showRefusals();
        warnings.exec();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        dialogs().error(QString::fromUtf8(e.what())); // e.g. a stored amount beyond range
    }
}
