#pragma once

#include "BranchSync.h"
#include "MainState.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMdiArea;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolButton;
class Ribbon;
class WindowOpener;
struct QueueState;

// The main window: starts the program, hosts every other window and runs the
// background timers.
class TFutama : public QMainWindow, public MainState {
    Q_OBJECT
public:
    // Start-up reads Setting.ini and the pictures from the working folder.
    explicit TFutama(const QString &workFolder = QStringLiteral("."), QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QMdiArea *RxMDIPanel1;
    QLabel *Image1;
    QPlainTextEdit *Memo1;
    QLabel *lbljmlantrian;
    QLabel *lblKonekint;
    QLabel *lblKonekdb;
    QLabel *lblLogin;
    QLabel *lblHost;
    QLabel *lblPeriksaRingkasan; // shown while the sales summary is checked
    QProgressBar *ProgressBar1;
    QLabel *Label1; // the database name, on the File tab
    QWidget *FJabber = nullptr; // the chat page, when a subsystem gives one
    // The link to the central endpoint; only on the Server station with online sync.
    std::unique_ptr<BranchSync> Sync;
    // Set when a restore replaced the database: the window has closed and the program is
    // to start again.
    bool RestartRequested = false;

    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer7; // monthly deposit payout; runs while somebody is logged in
    QTimer *Timer9;
    QTimer *Timer10; // applies one incoming store message per tick

    QToolButton *ribbonButton(const QString &name) const;
    WindowOpener *windows() const { return m_windows; }

    void Timer1Timer();
    void Timer2Timer();
    void Timer7Timer();
    void Timer9Timer();
    void Timer10Timer();

    // Dump into a chosen file, and load a dump over the configured database; after a
    // restore the window logs out and closes for the program to start again.
    void BtnBackupClick();
    void BtnRestoreClick();
    // Asks for a user and password; on success the opening cash when none is stored for
    // today, then the user's rights and the warnings.
    void BtnLoginClick();
    // Closes the open windows (a window with unsaved lines may keep the session open),
    // forgets the user and locks the ribbon.
    void BtnLogoutClick();
    void BtnGantiPassClick();
    void BtnAboutClick();
    void BGRAPanel25DblClick();
    // Locks every button that rights decide and clears the right flags.
    void SetLoggedOutMenu();
    // Unlocks the ribbon by the logged-in user's level; false for a level that has no rights.
    bool ApplyAccessRights();
    // After a login: a level-1 user chooses once to send or drop the unsent rows a restore
    // brought back.
    void decideRestoredQueue();

    void ConnectionChanged() override;
    void ShowChildWindow(const QString &key, const std::function<QWidget *()> &create) override;
    QWidget *OpenWindow(OpenWay way, const SaveRight &right,
                        const std::function<QWidget *()> &create) override;

protected:
    QString caption() const override { return windowTitle(); }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void buildStatusBar();
    // "Pending Records" and where the queue stands.
    void showQueueState(const QueueState &queue);
    void loadBackground();
    // Once: the Server station's link, when online sync is on.
    void startBranchSync();
    // The database made ready for a login: a station whose database was not ready at start-up
    // takes it up now (takeUpDatabase); whether it is ready.
    bool ensureDatabaseReady();
    // Why nobody can log in yet, and what helps.
    void showNotReady();
    void ribbonClicked(const QString &name);
    void applyRibbonAccess();
    // After a login; on the refused writes when the central database has just refused one.
    void showWarnings(bool refusals = false);
    // The central database refused the queue's first row: a level-1 user sees it at once.
    void showQueueRefusal();
    void logOut();
    void restartAfterRestore();
    void stopBackgroundWork();

    // Gives the chat tab the client area while it is in front; the document panel otherwise.
    void showChatOrDocuments();

    QString m_workFolder;
    QWidget *m_client = nullptr;
    QWidget *m_chatTab = nullptr;
    bool m_shown = false;
    Ribbon *m_ribbon;
    WindowOpener *m_windows;
    AccessRights m_rights;
};
