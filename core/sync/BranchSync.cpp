/*
 * Drives the branch's request queue from timers on the window thread. Each Timer3 tick takes the
 * lowest-id row of tantrian, records it as sent, and stores it as possibly run. It then hands the
 * row to request(), whose callback sorts the reply into delivered, refused or transient.
 * finishPending deletes delivered rows and holds the queue at refused ones, while transient
 * failures go again through Timer5 after a doubling pause. m_pending, m_acknowledged and m_refusal
 * carry a row across ticks. releasePending clears them together with SyncBusy and PendingUrl, so
 * the next tick starts clean.
 */
#include "BranchSync.h"

#include "BackgroundGuard.h"
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "LogExcerpt.h"
#include "MainState.h"
#include "RemoteQueue.h"
#include "SentRecord.h"
#include "SummaryCheckBeside.h"

#include <QSqlQuery>
#include <QTimer>

namespace {

// Parented to the owner, so the timer is deleted with the BranchSync; it is not started here.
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
      Timer6(makeTimer(this, timings.pollMs)), KeptReplyTimer(makeTimer(this, timings.sendMs)),
      m_station(station), m_timings(timings), m_pollRetry(makeTimer(this, 0))
{
    // Single-shot and precise, so the poll after a pause fires once, at the moment the user was
    // told.
    m_pollRetry->setSingleShot(true);
    m_pollRetry->setTimerType(Qt::PreciseTimer);
    connect(m_pollRetry, &QTimer::timeout, this, &BranchSync::pollAfterPause);
    connect(Timer3, &QTimer::timeout, this, &BranchSync::Timer3Timer);
    connect(Timer4, &QTimer::timeout, this, &BranchSync::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &BranchSync::Timer5Timer);
    connect(Timer6, &QTimer::timeout, this, &BranchSync::Timer6Timer);
    connect(KeptReplyTimer, &QTimer::timeout, this, &BranchSync::applyKeptReply);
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
    // Only the poll and send timers start here; the progress and resend timers are started by the
    // request and retry paths.
    Timer6->start();
    Timer3->start();
}

void BranchSync::stop()
{
    // Timers stop first, so no tick re-enters while the request state is torn down.
    for (QTimer *timer : {Timer3, Timer4, Timer5, Timer6, KeptReplyTimer, m_pollRetry})
        timer->stop();
    m_kept.reset();
    if (m_summaryCheck)
        m_summaryCheck->stop();
    // An outcome already received is written locally first. Otherwise releasePending forgets the
    // row, and after start() it is taken afresh from the queue with its stored "may have run"
    // flag.
    if (m_pending && (m_acknowledged || m_refusal))
        finishPending();
    for (THTTPGet *open : {m_sending.data(), m_polling.data()}) {
        if (open)
            open->Abort();
    }
    // Cleared here so that requestOut() reports nothing out from now on.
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
    if (!m_station.DbReady || !queueSqlAllowed(db()))
        return;
    try {
        // An outcome that arrived while queue SQL was not allowed waits here and is applied first.
        // A pending row with no request out, pausing before a retry, has its "may have run" flag
        // written when it differs from the stored one.
        if (m_acknowledged || m_refusal)
            finishPending();
        else if (m_pending && !m_sending)
            storeMayHaveRun(m_pending->sent);
        if (SyncBusy || !m_station.InternetOnline || m_sending)
            return;
        std::optional<QueueRow> row = nextRow();
        // Nothing goes when the queue is empty, when the first row came back with a restore, or
        // when it is held and not yet due. Rows behind it wait too, so the order of writes is
        // kept.
        if (!row || row->restored || (row->refusal && !heldRowDue(*row)))
            return;
        m_pending = std::move(row);
        SyncBusy = true;
        PendingUrl = m_pending->teks;
        m_failures = 0;
        // No web server takes it; rows queued before the size check could hold one.
        if (percentEncodeUrl(m_pending->teks).size() > MaxRequestBytes) {
            m_refusal = QStringLiteral("Permintaan terlalu panjang untuk dikirim");
            finishPending();
            return;
        }
        send();
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Antrian tidak terbaca: ") + e.message());
        // Nothing went out; the row is taken afresh at the next tick.
        if (!m_sending)
            releasePending();
    }
}

std::optional<BranchSync::QueueRow> BranchSync::nextRow()
{
    QSqlQuery row = db().exec(QStringLiteral("select id,idtrx,teks,terkirim,ditolak,sumber,"
                                             "dipulihkan from tantrian order by id limit 1"));
    if (!row.next())
        return std::nullopt;
    // A NULL ditolak leaves refusal empty, meaning the row is not held. m_storedMayHaveRun mirrors
    // the stored terkirim so that storeMayHaveRun skips writes that change nothing.
    QueueRow next;
    next.id = row.value(0).toLongLong();
    next.idtrx = row.value(1).toString();
    next.teks = row.value(2).toString();
    next.sent = row.value(3).toInt() != 0;
    if (!row.value(4).isNull())
        next.refusal = row.value(4).toString();
    next.source = row.value(5).toString();
    next.restored = row.value(6).toInt() != 0;
    m_storedMayHaveRun = next.sent;
    return next;
}

// Only a row refused for a central database older than the branch goes again by itself:
// at once after a start, then every behindRetryMs. Any other stays until a user decides.
bool BranchSync::heldRowDue(const QueueRow &row)
{
    if (!centralSchemaBehind(*row.refusal))
        return false;
    // A row already tried waits until its pause ends, 180 s by default. A different held row, such
    // as the next one after a drop, is due at once.
    if (m_heldId == row.id && !m_heldRetry.hasExpired())
        return false;
    m_heldId = row.id;
    m_heldRetry.setRemainingTime(m_timings.behindRetryMs);
    return true;
}

void BranchSync::storeMayHaveRun(bool mayHaveRun)
{
    if (m_storedMayHaveRun == mayHaveRun)
        return;
    db().execute(
        QStringLiteral("update tantrian set terkirim=:s where id=:id"),
        {{QStringLiteral(":s"), mayHaveRun ? 1 : 0}, {QStringLiteral(":id"), m_pending->id}});
    m_storedMayHaveRun = mayHaveRun;
}

bool BranchSync::markTryOut()
{
    // The column keeps whole seconds: rounded up, so the mark never ends before the reply; a
    // second more, as the deadline's timer may fire late on a busy window thread.
    QDateTime due = tryClock(db(), Clock::now()).addMSecs(m_timings.transferTimeoutMs + 1000);
    // Example: 12:00:03.250 plus 61 s gives 12:01:04.250, rounded up to 12:01:05.000; a time on a
    // whole second stays as it is.
    if (const int ms = due.time().msec())
        due = due.addMSecs(1000 - ms);
    const Binds id{{QStringLiteral(":id"), m_pending->id}};
    db().execute(QStringLiteral("update tantrian set dicoba=:t where id=:id"),
                 {{QStringLiteral(":t"), db().dialect().dateTime(due)}, id.first()});
    // Read back, not counted: MariaDB counts no row when the mark already held this value.
    return db().scalar(QStringLiteral("select 1 from tantrian where id=:id"), id).isValid();
}

void BranchSync::send()
{
    if (m_sending || !m_pending)
        return;
    // "May have run" is stored before every request, so that a crash in flight leaves it.
    if (!queueSqlAllowed(db())) {
        // While queue SQL is not allowed the send waits one sender interval, not the growing
        // failure pause.
        Timer5->start(m_timings.sendMs);
        return;
    }
    // The try's one deadline runs from before its mark, so the mark outlasts the try.
    const QDeadlineTimer tryEnds(m_timings.transferTimeoutMs, Qt::PreciseTimer);
    // A row without its own source goes under this database's source id, the same fallback
    // request() uses.
    const QString source = m_pending->source.isEmpty() ? m_station.SourceId : m_pending->source;
    if (!recordSend(source))
        return;
    if (m_pending->refusal && !markTryOut()) {
        releasePending(); // dropped meanwhile on another station
        return;
    }
    storeMayHaveRun(true);
    // Copied into the callback so the reply can tell whether m_pending is still the row it was
    // sent for.
    const QString idtrx = m_pending->idtrx;
    const bool sentBefore = m_pending->sent;
    m_sending = request(
        m_pending->teks, int(std::max<qint64>(tryEnds.remainingTime(), 1)), ReplyCap::Small,
        [this, idtrx, sentBefore](const THTTPGet &get) {
            m_sending = nullptr;
            onSendReply(idtrx, get, sentBefore);
        },
        m_pending->source);
}

bool BranchSync::recordSend(const QString &source)
{
    try {
        recordSending(db(), m_station.WorkFolder, source, m_station.SourceId, m_pending->id);
    } catch (const std::exception &e) {
        const QString reason =
            QStringLiteral("catatan kiriman tidak dapat ditulis: ") + QString::fromUtf8(e.what());
        // The reason is logged only when it changes, so a lasting failure writes one line, not one
        // per retry.
        if (m_station.SendHeldReason != reason)
            Q_EMIT logLine(QStringLiteral("Antrian berhenti, ") + reason);
        m_station.SendHeldReason = reason;
        Timer5->start(m_timings.resendMs);
        return false;
    }
    // One line is logged when writing works again after a hold.
    if (!m_station.SendHeldReason.isEmpty()) {
        m_station.SendHeldReason.clear();
        Q_EMIT logLine(QStringLiteral("Catatan kiriman tertulis lagi, antrian berjalan"));
    }
    return true;
}

void BranchSync::Timer5Timer()
{
    // Only a row still out and undecided goes again; after an outcome or a release this tick does
    // nothing.
    if (!SyncBusy || m_acknowledged || m_refusal || !m_station.InternetOnline
        || PendingUrl.isEmpty())
        return;
    try {
        send();
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Antrian tidak terbaca: ") + e.message());
        Timer5->start(m_timings.resendMs);
    }
}

void BranchSync::onSendReply(const QString &idtrx, const THTTPGet &get, bool sentBefore)
{
    const QString &reply = get.Body;
    const int status = get.Status;
    // Read before the check below, so the log line and the end of progress happen even for a reply
    // to a row already let go.
    readReply(reply);
    // The row was let go meanwhile; the queue still holds it unless it was delivered.
    if (!m_pending || m_pending->idtrx != idtrx)
        return;
    // A request that never left, or a reply naming this row and an error, proves that this
    // send did not run; any other outcome may have run it.
    m_pending->sent = sentBefore || (!get.Unsent && !sendDidNotRun(reply, status, idtrx));
    switch (sendOutcome(reply, status, idtrx, sentBefore)) {
    case SendOutcome::Transient:
        retryLater();
        return;
    case SendOutcome::Delivered:
        m_acknowledged = true;
        break;
    case SendOutcome::Refused:
        Q_EMIT logLine(QStringLiteral("Ditolak database pusat, antrian berhenti di: ") + idtrx);
        m_refusal = reply;
        break;
    }
    // Stopped so that no resend follows a decided row.
    Timer5->stop();
    // While a window's transaction is open the local step waits for the next tick.
    if (queueSqlAllowed(db()))
        finishPending();
}

void BranchSync::retryLater()
{
    if (queueSqlAllowed(db())) {
        try {
            storeMayHaveRun(m_pending->sent);
        } catch (const DbError &e) {
            Q_EMIT logLine(QStringLiteral("Antrian tidak terbaca: ") + e.message());
        }
    }
    // Each passing failure in a row lengthens the next pause through backOff; releasePending sets
    // the count back to 0.
    ++m_failures;
    const qint64 pause = backOff(m_timings.resendMs, m_failures);
    Q_EMIT logLine(QStringLiteral("Belum terkirim, dicoba lagi dalam %1 detik: %2")
                       .arg(double(pause) / 1000)
                       .arg(m_pending->idtrx));
    Timer5->start(int(pause));
}

qint64 BranchSync::backOff(int firstMs, int failures) const
{
    // Example with resendMs 6000: failures 1, 2 and 3 give 6, 12 and 24 s, and the 7th would give
    // 384 s, capped at 300 s. Clamping the shift at 20 keeps the product within range before the
    // cap applies.
    return std::min<qint64>(qint64(firstMs) << std::clamp(failures - 1, 0, 20),
                            m_timings.retryCapMs);
}

std::optional<QString> BranchSync::readReply(const QString &reply)
{
    Q_EMIT logLine(QStringLiteral("=> ") + logExcerpt(reply));
    const std::optional<QString> id = replyIdtrx(reply);
    // The send and the poll share Timer4, so progress ends only once neither is out.
    if (!requestOut())
        endProgress();
    if (id)
        Q_EMIT logLine(QStringLiteral("id : ") + *id);
    return id;
}

void BranchSync::finishPending()
{
    bool newlyHeld = false;
    try {
        if (m_acknowledged) {
            // On a DbError the outcome flags stay set, so the next Timer3 tick tries this local
            // step again.
            db().execute(QStringLiteral("delete from tantrian where id=:id"),
                         {{QStringLiteral(":id"), m_pending->id}});
        } else {
            newlyHeld =
                holdQueueRow(db(), m_pending->id, *m_refusal, Clock::now(), m_pending->sent);
            // The held row's pause starts now, so heldRowDue does not send it again before
            // behindRetryMs.
            m_heldId = m_pending->id;
            m_heldRetry.setRemainingTime(m_timings.behindRetryMs);
        }
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Antrian terkirim belum selesai diproses: ") + e.message());
        return;
    }
    releasePending();
    // queueHeld is emitted only when holdQueueRow returned true, and after the pending state is
    // released.
    if (newlyHeld)
        Q_EMIT queueHeld();
}

void BranchSync::releasePending()
{
    // Every per-row field is reset together; SyncBusy false lets the next Timer3 tick take a row.
    m_pending.reset();
    m_acknowledged = false;
    m_refusal.reset();
    m_failures = 0;
    SyncBusy = false;
    PendingUrl.clear();
    Timer5->stop();
}

bool BranchSync::requestOut() const
{
    return m_sending || m_polling;
}

THTTPGet *BranchSync::request(const QString &url, int timeoutMs, qsizetype maxBytes,
                              std::function<void(const THTTPGet &)> done, const QString &source)
{
    // Parented to this, so an unfinished request is deleted with the link.
    auto *get = new THTTPGet(this);
    get->MaxBytes = maxBytes;
    get->Url =
        percentEncodeUrl(url)
        + sourceParameters(m_station.BranchCode, source.isEmpty() ? m_station.SourceId : source);
    // The callback hands the finished request itself to done, which reads its Body, Status and
    // Unsent.
    get->OnDone = [get, done = std::move(done)](const QString &) { done(*get); };
    get->TimeoutMs = timeoutMs;
    Q_EMIT logLine(QString::fromLatin1(get->Url));
    // Each request restarts the shared progress at 0.
    beginProgress();
    get->Start();
    return get;
}

void BranchSync::Timer4Timer()
{
    // One point per progressMs tick, stopping at 100. With 100 ms ticks the bar is full after 10 s
    // and stays full until the reply.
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
