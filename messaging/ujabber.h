#pragma once

#include "ChatSettings.h"
#include "uxmpp.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

// The chat tab "Koneksi Toko": logs the station's chat account in and keeps it in, takes the
// store messages of allowed accounts in for the main window to apply, sends the queued
// acknowledgements, and offers a small chat by hand.
class TFJabber : public QWidget {
    Q_OBJECT
public:
    explicit TFJabber(QWidget *parent = nullptr);
    ~TFJabber() override;

    // The [Koneksi] chat keys of Setting.ini in the folder: jid, jhost, jpass, jauto, and the
    // settings of the tab's "Pengaturan" group (ChatSettings).
    void LoadSettings(const QString &folder);
    bool IsAllowed(const QString &bareJid) const;
    // A line of the log with the time before it.
    void LogEvent(const QString &text);

    void Button1Click();
    // "Simpan Pengaturan": checks and stores the settings group; they take effect at once
    // (a connection open under the old ones is made again). Only for a level-1 user.
    void BtnSimpanPengaturanClick();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void CheckBox1Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer4Timer();
    void tvDblClick();

    TXmpp *Xmpp;
    QLineEdit *Eid;
    QLineEdit *ehost;
    QLineEdit *Epass;
    QPushButton *Button1;
    QCheckBox *CheckBox1;
    QLineEdit *Edit6;
    QLineEdit *EPort;
    QLineEdit *EAllow;
    QLineEdit *ECa;
    QLineEdit *EFinger;
    QPushButton *BtnSimpanPengaturan;
    QLineEdit *Edit4;
    QLineEdit *edit5;
    QPushButton *Button6;
    QPushButton *Button3;
    QPushButton *Button4;
    QTreeWidget *tv;
    QPlainTextEdit *Memo1;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer4;

    bool LoggedIn = false;
    int AutoConnect = 0;
    ChatSettings Settings;
    // Bare JID (lower case) -> "/" and the resource of its last message.
    QMap<QString, QString> ContactResources;
    QStringList Contacts;

private:
    void XmppLogin();
    void XmppLogout();
    void XmppError(const QString &message);
    void XmppDebugXML(const QString &text);
    void XmppMessage(const QString &from, const QString &text, const QDateTime &timeStamp,
                     TMessageType type, const QString &id);
    void XmppPresence(const QString &type, const QString &jid, const QString &status);
    void XmppRosterItem(const QString &jid, const QString &subscription);
    void log(const QString &line);
    void setContact(const QString &jid, const QString &status);
    void applySettings(const ChatSettings &settings);
    void warnWhenNobodyIsAllowed();
    QString m_folder;
    int m_loginTicks = 0;
    bool m_loginAfterLogout = false;
};
