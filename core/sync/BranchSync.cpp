#include "BranchSync.h"

#include "BackgroundGuard.h"
#include "DbError.h"
#include "MainState.h"
#include "RemoteQueue.h"
#include "Transaction.h"

#include <QNetworkAccessManager>
#include <QSqlQuery>
#include <QTimer>

namespace {

QTimer *makeTimer(QObject *owner, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(interval);
    return timer;
}

} // namespace

const QString BranchSync::PollId = QStringLiteral("9876543210");

BranchSync::BranchSync(MainState &station, SyncTimings timings, QObject *parent)
    : QObject(parent), Timer3(makeTimer(this, timings.sendMs)),
      Timer4(makeTimer(this, timings.progressMs)), Timer5(makeTimer(this, timings.resendMs)),
      Timer6(makeTimer(this, timings.pollMs)), m_station(station), m_timings(timings),
      m_network(new QNetworkAccessManager(this))
{
    connect(Timer3, &QTimer::timeout, this, &BranchSync::Timer3Timer);
    connect(Timer4, &QTimer::timeout, this, &BranchSync::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &BranchSync::Timer5Timer);
    connect(Timer6, &QTimer::timeout, this, &BranchSync::Timer6Timer);
}

BranchSync::~BranchSync()
{
    // Replies must not reach a half-destroyed link.
    for (THTTPGet *open : {m_sending.data(), m_polling.data()}) {
        if (open)
            open->Abort();
    }
}

void BranchSync::start()
{
    Timer6->start();
    Timer3->start();
}

void BranchSync::stop()
{
    for (QTimer *timer : {Timer3, Timer4, Timer5, Timer6})
        timer->stop();
    if (m_acknowledged)
        deleteAcknowledged();
    for (THTTPGet *open : {m_sending.data(), m_polling.data()}) {
        if (open)
            open->Abort();
    }
    m_sending = nullptr;
    m_polling = nullptr;
    releasePending();
    endProgress();
}

Database &BranchSync::db()
{
    return m_station.CN1;
}

void BranchSync::Timer3Timer()
{
    if (!m_station.DbReady || !backgroundSqlAllowed(db()))
        return;
    try {
        if (m_acknowledged)
            deleteAcknowledged();
        if (SyncBusy || !m_station.InternetOnline)
            return;
        m_pending = nextRow();
        if (!m_pending)
            return;
        SyncBusy = true;
        PendingUrl = m_pending->teks;
        send();
        if (m_pending->id > AutoIncrementResetAbove)
            resetAutoIncrement();
        Timer5->start();
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Antrian tidak terbaca: ") + e.message());
    }
}

// The oldest row, passing over rows whose wait after a rejection has not ended.
std::optional<BranchSync::QueueRow> BranchSync::nextRow()
{
    qint64 after = 0;
    for (;;) {
        QSqlQuery row =
            db().exec(QStringLiteral("select id,idtrx,teks from tantrian where id>:after "
                                     "order by id limit 1"),
                      {{QStringLiteral(":after"), after}});
        if (!row.next())
            return std::nullopt;
        const QueueRow found{row.value(0).toLongLong(), row.value(1).toString(),
                             row.value(2).toString()};
        const auto waiting = m_rejected.constFind(found.id);
        if (waiting == m_rejected.constEnd() || waiting->hasExpired())
            return found;
        after = found.id;
    }
}

void BranchSync::send()
{
    if (m_sending || !m_pending)
        return;
    const QString idtrx = m_pending->idtrx;
    m_sending = request(m_pending->teks, [this, idtrx](const QString &reply) {
        m_sending = nullptr;
        onSendReply(idtrx, reply);
    });
}

void BranchSync::Timer5Timer()
{
    if (SyncBusy && !m_acknowledged && m_station.InternetOnline && !PendingUrl.isEmpty())
        send();
}

void BranchSync::onSendReply(const QString &idtrx, const QString &reply)
{
    // No reply, or not the endpoint's: the row goes again with Timer5.
    const std::optional<QString> id = readReply(reply);
    if (!id)
        return;
    if (!m_pending || *id != idtrx) {
        Q_EMIT logLine(QStringLiteral("Balasan untuk id lain, diabaikan: ") + *id);
        return;
    }
    if (!replyReportsExecution(reply)) {
        Q_EMIT logLine(
            QStringLiteral("Ditolak database pusat, tetap di antrian dan dikirim lagi nanti: ")
            + *id);
        m_rejected.insert(m_pending->id, QDeadlineTimer(m_timings.rejectedRetryMs));
        releasePending();
        return;
    }
    m_acknowledged = true;
    // While another window uses the connection the delete waits for the next tick.
    if (backgroundSqlAllowed(db()))
        deleteAcknowledged();
}

std::optional<QString> BranchSync::readReply(const QString &reply)
{
    Q_EMIT logLine(QStringLiteral("=> ") + reply);
    const std::optional<QString> id = replyIdtrx(reply);
    if (id) {
        endProgress();
        Q_EMIT logLine(QStringLiteral("id : ") + *id);
    }
    return id;
}

void BranchSync::deleteAcknowledged()
{
    try {
        Transaction transaction(db());
        db().execute(QStringLiteral("delete from tantrian where id=:id"),
                     {{QStringLiteral(":id"), m_pending->id}});
        transaction.commit();
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Antrian terkirim belum terhapus: ") + e.message());
        return;
    }
    m_rejected.remove(m_pending->id);
    releasePending();
}

void BranchSync::releasePending()
{
    m_pending.reset();
    m_acknowledged = false;
    SyncBusy = false;
    PendingUrl.clear();
    Timer5->stop();
}

void BranchSync::resetAutoIncrement()
{
    // After a rejection, rows above the one sent may already be gone, and setting the
    // counter back would hand out their ids again.
    if (!m_rejected.isEmpty())
        return;
    const QString reset = db().dialect().autoIncrementResetStatement(QStringLiteral("tantrian"));
    if (!reset.isEmpty())
        db().execDirect(reset);
}

THTTPGet *BranchSync::request(const QString &url, std::function<void(const QString &)> done)
{
    auto *get = new THTTPGet(*m_network, this);
    get->Url = percentEncodeUrl(url);
    get->OnDone = std::move(done);
    get->TimeoutMs = m_timings.transferTimeoutMs;
    Q_EMIT logLine(QString::fromLatin1(get->Url));
    beginProgress();
    get->Start();
    return get;
}

void BranchSync::Timer4Timer()
{
    SyncProgress = std::min(SyncProgress + 1, 100);
    Q_EMIT progressChanged(SyncProgress);
}

void BranchSync::beginProgress()
{
    SyncProgress = 0;
    Timer4->start();
}

void BranchSync::endProgress()
{
    Timer4->stop();
    Q_EMIT progressChanged(0);
}
