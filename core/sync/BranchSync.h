#pragma once

#include "UHTTPGet.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Database;
class MainState;
class QNetworkAccessManager;
class QTimer;

// Intervals of the link to the central endpoint; tests shorten them.
struct SyncTimings {
    int sendMs = 1000;    // Timer3: send the oldest queued row
    int progressMs = 100; // Timer4: progress of a request
    int resendMs = 6000;  // Timer5: send again a row that has no acknowledgement
    int pollMs = 10000;   // Timer6: fetch remote commands
    int transferTimeoutMs = THTTPGet::DefaultTimeoutMs;
    int rejectedRetryMs = 60000; // a row the central database rejected waits this long
};

// The Server station's link to the central endpoint: sends the request queue one row at
// a time, oldest first, deletes a row once the endpoint reports it ran, sends again a row
// whose acknowledgement has not come, and fetches and applies remote commands. Reads the
// station's flags at every tick; everything runs on the window thread.
class BranchSync : public QObject {
    Q_OBJECT
public:
    // The transaction id that tags the command poll.
    static const QString PollId;
    // Above this queue id the MySQL auto-increment counter is set back.
    static constexpr qint64 AutoIncrementResetAbove = 9543210;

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

    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();

Q_SIGNALS:
    // A line for the sync log.
    void logLine(const QString &text);
    void progressChanged(int percent);

private:
    struct QueueRow {
        qint64 id = 0;
        QString idtrx;
        QString teks;
    };

    std::optional<QueueRow> nextRow();
    void send();
    void onSendReply(const QString &idtrx, const QString &reply);
    // Logs a reply; one of the endpoint ends the progress and gives its transaction id.
    std::optional<QString> readReply(const QString &reply);
    void deleteAcknowledged();
    void releasePending();
    void resetAutoIncrement();
    void onPollReply(const QString &reply);
    void applyCommands(const QString &reply);
    THTTPGet *request(const QString &url, std::function<void(const QString &)> done);
    void beginProgress();
    void endProgress();
    Database &db();

    MainState &m_station;
    SyncTimings m_timings;
    QNetworkAccessManager *m_network;
    QPointer<THTTPGet> m_sending;
    QPointer<THTTPGet> m_polling;
    std::optional<QueueRow> m_pending;
    bool m_acknowledged = false; // m_pending ran centrally; its local delete is still due
    QHash<qint64, QDeadlineTimer> m_rejected; // rejected rows and when they go again
};
