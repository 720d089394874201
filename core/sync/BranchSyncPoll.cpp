#include "BranchSync.h"

#include "BackgroundGuard.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "RemoteCommands.h"
#include "RemoteQueue.h"
#include "SalesSummaryRepair.h"
#include "SummaryCheckBeside.h"
#include "Transaction.h"

#include <QTimer>

void BranchSync::Timer6Timer()
{
    checkSummaryWhenDue();
    if (!m_station.InternetOnline || !m_station.OnlineSync || requestOut())
        return;
    QString after;
    try {
        after = lastAppliedCommand(db());
    } catch (const DbError &e) {
        Q_EMIT logLine(QStringLiteral("Perintah pusat tidak diambil: ") + e.message());
        return;
    }
    m_polling =
        request(syncRequestUrl(m_station.BaseUrl, commandPoll(m_station.BranchCode, after),
                               QStringLiteral("open"), PollId),
                m_timings.transferTimeoutMs, ReplyCap::CommandPoll, [this](const THTTPGet &get) {
                    m_polling = nullptr;
                    onPollReply(get);
                });
}

void BranchSync::onPollReply(const THTTPGet &get)
{
    const QString &reply = get.Body;
    const std::optional<QString> id = readReply(reply);
    if (get.TooLong) {
        // Asking again brings the same commands: only a smaller command at central helps.
        constexpr qsizetype MiB = 1024 * 1024;
        m_station.PollRefusedReason =
            QStringLiteral("Perintah pusat terlalu besar: balasannya lebih dari %1 MB, sedangkan "
                           "perintah dijalankan sampai %2 MB. Perintah berikutnya tertahan sampai "
                           "perintah itu diperkecil atau dihapus di pusat")
                .arg(ReplyCap::CommandPoll / MiB)
                .arg(ReplyCap::Command / MiB);
        Q_EMIT logLine(m_station.PollRefusedReason);
        return;
    }
    if (get.Status != 0)
        m_station.PollRefusedReason.clear();
    if (!id || *id != PollId || replyReportsExecution(reply))
        return;
    // Unapplied commands stay on the central database and come with the next poll.
    if (!m_station.OnlineSync || !backgroundSqlAllowed(db())) {
        Q_EMIT logLine(QStringLiteral("Perintah pusat ditunda sampai koneksi bebas"));
        return;
    }
    applyCommands(reply);
}

void BranchSync::applyCommands(const QString &reply)
{
    const QString text = pollReplyText(reply);
    for (const QString &line : pollReplyLines(text)) {
        Q_EMIT logLine(QStringLiteral("hasilnya = ") + line);
        if (!isCommandLine(line))
            continue;
        const CommandRead read = readCommandLine(line);
        switch (read.fault) {
        case CommandRead::Fault::None:
            break;
        case CommandRead::Fault::NotJson:
            dialogs().information(QStringLiteral("Error parsing ") + text);
            continue;
        case CommandRead::Fault::NotBase64:
            dialogs().information(QStringLiteral("Error opening ") + read.faultText);
            continue;
        case CommandRead::Fault::IdNotWhole:
            Q_EMIT logLine(
                QStringLiteral("ID perintah bukan bilangan bulat, perintah tidak dijalankan: ")
                + read.faultText);
            continue;
        }
        const RemoteCommand &command = *read.command;
        Q_EMIT logLine(QStringLiteral("perintahnya = ") + command.sql);
        try {
            if (commandDeletionWaiting(db(), command.id)) {
                Q_EMIT logLine(
                    QStringLiteral("Perintah sudah dijalankan, menunggu dihapus di pusat: ")
                    + command.id);
                continue;
            }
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
            Q_EMIT logLine(QStringLiteral("Perintah pusat gagal dan dibatalkan: ") + command.sql
                           + QStringLiteral(" : ") + e.message());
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
