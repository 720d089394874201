#pragma once

#include "UHTTPGet.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Database;
class MainState;
class QTimer;
class SummaryCheckBeside;
struct SummaryCheck;

// The slowest link to central the command poll waits for: 24 KB of payload a second, what a
// 256 kbit/s shop line gives beside the till's own traffic.
constexpr qsizetype SlowLinkBytesPerSecond = 24 * 1024;

// The command poll's deadline over a link of this speed: 10 s for the connection and the central
// server's own work, then a command of the largest size arrives whole.
constexpr int pollDeadlineOver(qint64 bytesPerSecond)
{
    return 10000 + int(ReplyCap::OneCommandPoll * 1000 / bytesPerSecond);
}

// Intervals of the link to the central endpoint; tests shorten them.
struct SyncTimings {
    int sendMs = 1000;             // Timer3: send the oldest queued row
    int progressMs = 100;          // Timer4: progress of a request
    int resendMs = 6000;           // Timer5: the first pause before a row goes again
    int pollMs = 10000;            // Timer6: fetch remote commands
    int transferTimeoutMs = 60000; // a write's whole try
    int retryCapMs = 300000;       // the pause doubles after each failed try, up to this
    // A row refused because the central database lacks a column or table goes again by
    // itself after this pause, so the queue goes on once that database is upgraded.
    int behindRetryMs = 180000;
    // The command poll's deadline over the slowest link, or transferTimeoutMs when that is
    // longer.
    int pollTimeoutMs = pollDeadlineOver(SlowLinkBytesPerSecond);
    // A poll reply that came whole while a window held the connection is applied once the
    // window lets go, within this; older, central may have withdrawn its commands meanwhile,
    // so it is dropped and the next poll fetches them again.
    int keepReplyMs = 180000;
};

// The Server station's link to the central endpoint: sends the request queue one row at
// a time, oldest first, and fetches and applies remote commands. A poll starts only while no
// other poll is out and no window holds the connection; a row and a poll go beside each other,
// so neither holds the other back. A poll reply that comes whole while a window holds the
// connection is kept and applied once the window lets go (SyncTimings::keepReplyMs). A row that ran
// centrally is deleted; one that met a passing failure stays first and goes again after a growing
// pause; one the central database refuses stops the queue (FailedRows.h): nothing behind it goes
// until a user sends it again or drops it, so no write ever passes an earlier one. Rows a restore
// brought back wait likewise until a level-1 user decides (RestoredQueue.h); each goes under the
// source id it was queued with, and only once the record of sends (SentRecord.h) holds it: while
// that record cannot be written the queue holds, its reason in MainState::SendHeldReason. A command
// poll's reply longer than ReplyCap::CommandPoll, or not whole by its deadline, is dropped and the
// next poll asks for the first command alone (its reply cut past ReplyCap::OneCommandPoll); when
// that one too is dropped, the user is told why (MainState::PollRefusedReason) and when the next
// poll goes, which it then does, and the polls space out as the sender's tries do, until a reply
// is applied. Replies and commands go into the log as excerpts. Every request carries the branch
// code and the database's source id. Reads the station's flags at every tick; everything runs on
// the window thread.
class BranchSync : public QObject {
    Q_OBJECT
public:
    // The transaction id that tags the command poll.
    static const QString PollId;

    explicit BranchSync(MainState &station, SyncTimings timings = {}, QObject *parent = nullptr);
    ~BranchSync() override;

    // Enables the sender and the poll.
    void start();
    // Holds the sender and the poll until start(): an acknowledgement already received is
    // applied, a request still out is abandoned (its row goes again after start()).
    void stop();

    bool SyncBusy = false; // a row was sent and is not yet acknowledged
    QString PendingUrl;    // `teks` of that row
    int SyncProgress = 0;  // ticks of Timer4 since the last request, at most 100

    QTimer *Timer3;
    QTimer *Timer4;
    QTimer *Timer5;
    QTimer *Timer6;
    // While a kept poll reply waits for the window to let go of the connection.
    QTimer *KeptReplyTimer;

    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();

Q_SIGNALS:
    // A line for the sync log.
    void logLine(const QString &text);
    void progressChanged(int percent);
    // The central database refused the first row; the queue stands at it.
    void queueHeld();
    // The sales summary is being checked beside the window, or no longer.
    void summaryChecking(bool running);

private:
    struct QueueRow {
        qint64 id = 0;
        QString idtrx;
        QString teks;
        bool sent = false;              // a request of it may have run centrally
        std::optional<QString> refusal; // the queue stands at it
        QString source;        // the source id it was queued under; '' for the database's own
        bool restored = false; // brought back by a restore, held for a level-1 user
    };

    std::optional<QueueRow> nextRow();
    // Whether the held row goes again by itself now.
    bool heldRowDue(const QueueRow &row);
    // Marks the held row as tried until its reply is due (`dicoba`); false when it is gone.
    bool markTryOut();
    // Stores `tantrian.terkirim` of the pending row when it differs from what is stored.
    void storeMayHaveRun(bool mayHaveRun);
    void send();
    // Records the pending row as sent under the source before its request goes; when the
    // record cannot be written the queue holds, with the reason on the station, and tries
    // again after resendMs. Whether the request may go.
    bool recordSend(const QString &source);
    void onSendReply(const QString &idtrx, const THTTPGet &get, bool sentBefore);
    void retryLater();
    // The pause before the next try after this many failed ones in a row: the first, doubled
    // after each, up to the cap.
    qint64 backOff(int firstMs, int failures) const;
    // Logs a reply's excerpt and gives its transaction id; the progress ends with the last
    // request out.
    std::optional<QString> readReply(const QString &reply);
    // Deletes the delivered row or holds the queue at the refused one.
    void finishPending();
    void releasePending();
    bool requestOut() const;
    void onPollReply(const THTTPGet &get, int timeoutMs);
    // A poll dropped for its size or its deadline: the next asks for one command, and the
    // user is told when it asked for one already, the polls then spaced out.
    void pollDropped(const THTTPGet &get, int timeoutMs);
    // The pause after a dropped poll is over: the poll goes now, as the user was told.
    void pollAfterPause();
    // Applies the kept poll reply once the connection is free; drops it once it is too old.
    void applyKeptReply();
    // The polls go at every tick again.
    void applyPollReply(const QString &reply);
    void applyCommands(const QString &reply);
    // Starts the summary check a command that wrote the sales marked due, unless one runs.
    void checkSummaryWhenDue();
    void onSummaryChecked(const SummaryCheck &check, const QString &failure);
    // Sends under the source id given, or the database's own when none is, once over the
    // wire: a write's error reply answers its only transmission, and no reply holds the link
    // past its deadline or grows past maxBytes.
    THTTPGet *request(const QString &url, int timeoutMs, qsizetype maxBytes,
                      std::function<void(const THTTPGet &)> done, const QString &source = {});
    void beginProgress();
    void endProgress();
    Database &db();

    MainState &m_station;
    SyncTimings m_timings;
    QPointer<THTTPGet> m_sending;
    QPointer<THTTPGet> m_polling;
    bool m_pollOne = false;    // the next poll asks for the first command alone
    int m_pollFailures = 0;    // polls of the first command alone dropped in a row
    QDeadlineTimer m_nextPoll; // no poll starts before it
    QTimer *m_pollRetry;       // the poll after a pause goes at its end, not at a later tick
    struct KeptReply {
        QString reply;
        QDeadlineTimer until;
    };
    std::optional<KeptReply> m_kept;
    std::optional<QueueRow> m_pending;
    bool m_acknowledged = false;      // m_pending ran centrally; its local delete is still due
    std::optional<QString> m_refusal; // m_pending was refused; its move is still due
    bool m_storedMayHaveRun = false;  // m_pending's `terkirim` as stored
    int m_failures = 0;               // passing failures of m_pending in a row
    qint64 m_heldId = 0;              // the held row whose next try heldRetry times
    QDeadlineTimer m_heldRetry;
    SummaryCheckBeside *m_summaryCheck = nullptr; // made at the first check
};
