#pragma once

#include "ConnectionSetup.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class THTTPGet;

// This PC's connections: the local database, the online synchronisation with the chain's
// central endpoint, and the station's role. Each can be tested before it is saved; most
// changes act at the next start.
class TFKoneksiDB : public QWidget {
    Q_OBJECT
public:
    explicit TFKoneksiDB(QWidget *parent = nullptr);
    ~TFKoneksiDB() override;

    // Where the online test writes its lines; the main window's sync log.
    std::function<void(const QString &)> log;

    QTabWidget *PageControl1;
    // Local Database
    QLineEdit *eServer;
    QLineEdit *EUser;
    QLineEdit *EPass;
    QLineEdit *EDB;
    QLineEdit *eport;
    QComboBox *cbprot;
    QCheckBox *cAutoKonek;
    QPushButton *BitBtn2; // "Connect"
    QPushButton *BitBtn1; // "Simpan"
    // Online Database
    QCheckBox *Conline;
    QPlainTextEdit *EUrlWeb;
    QLineEdit *EKDCabang;
    QPushButton *BitBtn4; // "Connect"
    QPushButton *BitBtn3; // "Simpan", only after a test that found the branch
    // Status
    QComboBox *ComboBox1;
    QPushButton *BitBtn6; // "Simpan"

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void cAutoKonekClick(bool ticked);
    void ConlineChange(bool ticked);
    void OnTestReply(const QString &branchCode, const QString &reply);

private:
    QWidget *localPage();
    QWidget *onlinePage();
    QWidget *statusPage();
    void FormCreate();
    LocalConnectionForm localForm() const;
    void writeLog(const QString &line) const;

    QPointer<THTTPGet> m_test;
};
