#pragma once

#include "AccessRights.h"
#include "BackgroundPoleDisplay.h"
#include "Database.h"
#include "PcSettings.h"
#include "PrinterSettings.h"
#include "SaveCheck.h"
#include "ShopOptions.h"
#include "StationRegistry.h"
#include "Version.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <functional>

class QLineEdit;
class QWidget;

// A store message taken from a chat stanza: its text, the bare account that sent it and the
// stanza's id, so it is acknowledged to its sender once applied.
struct IncomingMessage {
    QString Text;
    QString Sender;
    QString Id;
};

// What the main window holds for every other window: the connection, the settings
// and options, the station's state, the logged-in user with his right flags and the
// shared helpers. Windows reach it through mainState(), so they never depend on the
// main window itself.
class MainState : public PcSettings, public ShopOptions, public RightFlags {
public:
    MainState();
    virtual ~MainState();
    MainState(const MainState &) = delete;
    MainState &operator=(const MainState &) = delete;

    Database CN1;
    // Where Setting.ini lives and where an SQLite file named without a folder is found.
    QString WorkFolder = QStringLiteral(".");
    bool DbReady = false;
    bool LoggedIn = false;
    QString UserId;
    QString UserName;
    QString UserLevel;
    bool OnlineSync = false;
    QString BaseUrl;
    // The database's own id, sent with every request (SourceId.h).
    QString SourceId;
    // This station's own id for this run, taken at its start: every row it queues carries it
    // and goes under it, so no row queued after a copy of the database went back shares a
    // (source, queue id) with one sent before.
    QString RunSource;
    bool InternetOnline = false;
    // What stops the link to the central endpoint now, for the status bar and the warnings;
    // '' while nothing does (BranchSync keeps them). No row goes until the record of sends can
    // be written:
    QString SendHeldReason;
    // The command poll's last reply, of the first command alone, was dropped as too large or
    // too late:
    QString PollRefusedReason;
    QString FileVersion = verdanVersion();
    QString HostId;
    QString DecimalSep;
    bool EntryWindowOpened = false;
    bool EnterSaves = true;
    int SaleStockSourceIndex = 0;
    bool PurchasesChanged = false;
    bool SalesChanged = false;
    bool TransfersChanged = false;
    bool OutboxChanged = false; // a receipt message was queued
    // One direction for every grid sorted by a title click; each click inverts it.
    bool SortAscending = false;
    QStringList OutgoingMessages;
    QList<IncomingMessage> IncomingMessages;
    QStringList CategoryVat;
    qint64 NewDetailId = 0;

    qint64 ToUnixTime(const QDateTime &t) const;
    QDateTime FromUnixTime(qint64 seconds) const;
    QString DigitsOnly(const QString &text) const;
    void FormatThousandsEdit(QLineEdit *edit) const;
    void SetReportPeriod(const QDate &from, const QDate &to);
    qint64 NextDepositHistoryId();
    void NextDetailId();
    QString LocalIpAddress() const;

    // Receipts of "Dot Matrix" and "Thermal" printers and the customer pole display (written
    // in the background); the print helpers throw PrintError for the calling window to show.
    void PrintRaw(const QString &text);
    void PrintLines(const QStringList &lines);
    void ShowOnPoleDisplay(const QString &text);
    const QString &LastPoleText() const { return m_poleDisplay.lastText(); }

    // Queues the central copy of a write inside the caller's transaction; nothing while
    // OnlineSync is off.
    void QueueRemoteSql(const QString &sql);
    // A transaction id to tag a request that is not queued.
    QString NextQueueId();
    // The ribbon buttons the logged-in user may press now; the item list's stock postings
    // follow the buttons of their documents.
    QSet<QString> EnabledRibbonButtons;
    // Who is at the station now, as the ribbon's rules and the backup commands read it.
    SessionState Session() const;
    // Shows a window as a child of the document panel, the one open window of its key
    // brought forward; without a main window it is shown on its own.
    virtual void ShowChildWindow(const QString &key, const std::function<QWidget *()> &create);
    // Shows a separate window that another window opens (an edit of a saved document, say),
    // so that logout, a restore and exit reach it; its saves need the right given. A factory
    // that returns nullptr opens nothing. Without a main window it is shown on its own.
    virtual QWidget *OpenWindow(OpenWay way, const SaveRight &right,
                                const std::function<QWidget *()> &create);

    // The connection window took new connection values (and maybe another protocol): the
    // main window applies the ribbon's rights again, since some buttons follow the protocol.
    virtual void ConnectionChanged() {}

protected:
    // The main window's caption, the title of raw print jobs.
    virtual QString caption() const { return QStringLiteral("Verdan"); }

private:
    PrinterSettings printerSettings() const;

    BackgroundPoleDisplay m_poleDisplay;
};

// The running program's main state; only valid while the main window exists.
MainState &mainState();
