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
class TFJabber;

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
    QProgressBar *ProgressBar1;
    TFJabber *FJabber = nullptr;
    // The link to the central endpoint; only on the Server station with online sync.
    std::unique_ptr<BranchSync> Sync;

    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer7; // monthly deposit payout; runs while somebody is logged in
    QTimer *Timer9;

    void Timer1Timer();
    void Timer2Timer();
    void Timer7Timer();
    void Timer9Timer();

protected:
    QString caption() const override { return windowTitle(); }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildStatusBar();
    void loadBackground();
    void startBranchSync();

    QString m_workFolder;
    bool m_shown = false;
};
