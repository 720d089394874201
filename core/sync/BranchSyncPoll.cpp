#include "BranchSync.h"

#include "BackgroundGuard.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "LogExcerpt.h"
#include "MainState.h"
#include "Money.h"
#include "RemoteCommands.h"
#include "RemoteQueue.h"
#include "SalesSummaryRepair.h"
#include "SummaryCheckBeside.h"
#include "Transaction.h"

#include <QLocale>
#include <QTimer>

void BranchSync::Timer6Timer()
{
    checkSummaryWhenDue();
    // While a window holds the connection no poll goes: its reply could not be applied then. A
    // kept reply is applied first; polling beside it would fetch the same commands again.
    if (!m_station.InternetOnline || !m_station.OnlineSync || m_polling || m_kept
        || !m_nextPoll.hasExpired() || !backgroundSqlAllowed(db()))
        return;
    QString after;
    try {
        after = lastAppliedCommand(db());
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Perintah pusat tidak diambil: ") + e.message());
        return;
    }
    const int timeoutMs = std::max(m_timings.transferTimeoutMs, m_timings.pollTimeoutMs);
    m_polling = request(syncRequestUrl(m_station.BaseUrl,
                                       commandPoll(m_station.BranchCode, after, m_pollOne ? 1 : 2),
                                       QStringLiteral("open"), PollId),
                        timeoutMs, m_pollOne ? ReplyCap::OneCommandPoll : ReplyCap::CommandPoll,
                        [this, timeoutMs](const THTTPGet &get) {
                            m_polling = nullptr;
                            onPollReply(get, timeoutMs);
                        });
}

void BranchSync::onPollReply(const THTTPGet &get, int timeoutMs)
{
    const QString &reply = get.Body;
    const std::optional<QString> id = readReply(reply);
    if (get.TooLong || get.Late) {
        pollDropped(get, timeoutMs);
        return;
    }
    if (get.Status != 0)
        m_station.PollRefusedReason.clear();
    if (!id || *id != PollId || replyReportsExecution(reply))
        return;
    // Switched off in the connection window meanwhile: no command runs any more.
    if (!m_station.OnlineSync)
        return;
    if (backgroundSqlAllowed(db())) {
        applyPollReply(reply);
        return;
    }
    // Fetching it again would cost the link the whole reply once more.
    m_kept = KeptReply{reply, QDeadlineTimer(m_timings.keepReplyMs)};
    Q_EMIT logLine(QStringLiteral("Perintah pusat ditunda sampai koneksi bebas"));
    KeptReplyTimer->start();
}

void BranchSync::applyKeptReply()
{
    if (m_kept && m_station.OnlineSync && !m_kept->until.hasExpired()
        && !backgroundSqlAllowed(db()))
        return;
    KeptReplyTimer->stop();
    // Taken before it is applied: a dialog shown meanwhile cannot apply it a second time.
    const std::optional<KeptReply> kept = std::exchange(m_kept, std::nullopt);
    if (!kept || !m_station.OnlineSync)
        return;
    if (kept->until.hasExpired()) {
        Q_EMIT logLine(QStringLiteral("Perintah pusat ditunda lebih dari %1 detik, diambil lagi")
                           .arg(m_timings.keepReplyMs / 1000));
        return;
    }
    applyPollReply(kept->reply);
}

void BranchSync::applyPollReply(const QString &reply)
{
    m_pollOne = false;
    m_pollFailures = 0;
    applyCommands(reply);
}

void BranchSync::pollDropped(const THTTPGet &get, int timeoutMs)
{
    constexpr qsizetype MiB = 1024 * 1024;
    const int seconds = (timeoutMs + 999) / 1000;
    if (!m_pollOne) {
        // A command within the largest size comes whole alone, within the cap and, over the
        // slowest link, within the deadline.
        m_pollOne = true;
        Q_EMIT logLine((get.TooLong
                            ? QStringLiteral("Balasan perintah pusat lebih dari %1 MB")
                                  .arg(ReplyCap::CommandPoll / MiB)
                            : QStringLiteral("Perintah pusat tidak selesai diambil dalam %1 detik")
                                  .arg(seconds))
                       + QStringLiteral(", perintah pertama diambil sendiri"));
        return;
    }
    // Asking again brings the same command: only a smaller one at central, or a faster link,
    // helps. Meanwhile the tries space out, so they do not take the link from the sales.
    const qint64 pause = backOff(m_timings.pollMs, ++m_pollFailures + 1);
    // The ticks do not wait for the pause's end: the poll goes then, at the time told.
    m_nextPoll.setRemainingTime(pause);
    m_pollRetry->start(int(pause));
    const QString next = QStringLiteral("Pengambilan berikutnya pukul %1 (jeda %2 detik)")
                             .arg(Clock::now().addMSecs(pause).toString(u"HH:mm:ss"))
                             .arg(double(pause) / 1000);
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    m_station.PollRefusedReason =
        (get.TooLong
             ? QStringLiteral("Perintah pusat terlalu besar: balasannya lebih dari %1 byte, "
                              "sedangkan perintah dijalankan sampai %2 MB. Perintah berikutnya "
                              "tertahan sampai perintah itu diperkecil atau dihapus di pusat. ")
                   .arg(displayWhole(ReplyCap::OneCommandPoll, indonesian))
                   .arg(ReplyCap::Command / MiB)
             : QStringLiteral("Perintah pusat tidak selesai diambil dalam %1 detik: koneksi ke "
                              "pusat terlalu lambat atau terputus. Perintah itu dan berikutnya "
                              "belum dijalankan. ")
                   .arg(seconds))
        + next;
    Q_EMIT logLine(m_station.PollRefusedReason);
}

void BranchSync::pollAfterPause()
{
    // The timer ends with the pause, give or take the millisecond the deadline rounds to.
    m_nextPoll = QDeadlineTimer();
    Timer6Timer();
}

void BranchSync::applyCommands(const QString &reply)
{
    const QString text = pollReplyText(reply);
    for (const QString &line : pollReplyLines(text)) {
        Q_EMIT logLine(QStringLiteral("hasilnya = ") + logExcerpt(line));
        if (!isCommandLine(line))
            continue;
        const CommandRead read = readCommandLine(line);
        switch (read.fault) {
        case CommandRead::Fault::None:
            break;
        case CommandRead::Fault::NotJson:
            dialogs().information(QStringLiteral("Error parsing ") + logExcerpt(text));
            continue;
        case CommandRead::Fault::NotBase64:
            dialogs().information(QStringLiteral("Error opening ") + logExcerpt(read.faultText));
            continue;
        case CommandRead::Fault::IdNotWhole:
            Q_EMIT logLine(
                QStringLiteral("ID perintah bukan bilangan bulat, perintah tidak dijalankan: ")
                + logExcerpt(read.faultText));
            continue;
        }
        const RemoteCommand &command = *read.command;
        Q_EMIT logLine(QStringLiteral("perintahnya = ") + logExcerpt(command.sql));
        try {
            if (commandDeletionWaiting(db(), command.id)) {
                Q_EMIT logLine(
                    QStringLiteral("Perintah sudah dijalankan, menunggu dihapus di pusat: ")
                    + command.id);
                continue;
            }
            // The counter row first, as every transaction takes it: the command may change rows
            // a till's save locks.
            Transaction transaction(db());
            // The command is a whole statement from the chain's central database; it runs as sent.
            db().execDirect(command.sql);
            // Which days it changed cannot be read from its text: the summary is compared after
            // the command's locks are gone, beside the window.
            if (namesSalesTables(command.sql))
                markSummaryCheckDue(db(), command.id);
            m_station.QueueRemoteSql(commandDeletion(command.id));
            storeLastAppliedCommand(db(), command.id);
            transaction.commit();
        } catch (const DbError &e) {
            Q_EMIT logLine(QStringLiteral("Perintah pusat gagal dan dibatalkan: ")
                           + logExcerpt(command.sql) + QStringLiteral(" : ") + e.message());
            break;
        }
    }
    checkSummaryWhenDue();
}

void BranchSync::checkSummaryWhenDue()
{
    if ((m_summaryCheck && m_summaryCheck->running()) || !backgroundSqlAllowed(db()))
        return;
    try {
        if (!summaryCheckDue(db()))
            return;
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Ringkasan penjualan tidak diperiksa: ") + e.message());
        return;
    }
    if (!m_summaryCheck) {
        m_summaryCheck = new SummaryCheckBeside(this);
        connect(m_summaryCheck, &SummaryCheckBeside::ended, this, &BranchSync::onSummaryChecked);
    }
    Q_EMIT logLine(QStringLiteral("Ringkasan penjualan diperiksa setelah perintah pusat"));
    m_summaryCheck->start(db().settings());
    Q_EMIT summaryChecking(true);
}

void BranchSync::onSummaryChecked(const SummaryCheck &check, const QString &failure)
{
    Q_EMIT summaryChecking(false);
    if (!failure.isEmpty()) {
        // The mark stays: the next poll checks again.
        Q_EMIT logLine(QStringLiteral("Pemeriksaan ringkasan penjualan gagal: ") + failure);
        return;
    }
    QStringList days;
    for (const QDate &day : check.days)
        days << day.toString(QStringLiteral("dd/MM/yyyy"));
    Q_EMIT logLine((check.finished ? QStringLiteral("Ringkasan penjualan selesai diperiksa")
                                   : QStringLiteral("Pemeriksaan ringkasan penjualan dihentikan"))
                   + QStringLiteral(", hari diperbarui: ")
                   + (days.isEmpty() ? QStringLiteral("-") : days.join(QStringLiteral(", "))));
}
