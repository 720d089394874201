#pragma once

#include "MainState.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QPlainTextEdit;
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
    TFJabber *FJabber = nullptr;

    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer9;

    void Timer1Timer();
    void Timer2Timer();
    void Timer9Timer();

    void BtnBackupClick();
    void BtnRestoreClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void buildStatusBar();
    void loadBackground();

    QString m_workFolder;
    bool m_shown = false;
};
