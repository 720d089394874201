/*
 * Keeps one process-wide pointer to the most recently built MainState and forwards the state's
 * helpers to free functions, passing the state's connection CN1 wherever a database is needed.
 */
#include "MainState.h"

#include "RemoteQueue.h"
#include "SharedHelpers.h"
#include "UnixTime.h"

#include <QLineEdit>

#include <cassert>

namespace {
MainState *current = nullptr;
}

MainState::MainState()
{
    // A state built later replaces an earlier one as current.
    current = this;
}

MainState::~MainState()
{
    // Only the state that is still current clears the pointer, so destroying an older state leaves
    // a newer one in place.
    if (current == this)
        current = nullptr;
}

MainState &mainState()
{
    // Calling this while no state is alive breaks its precondition.
    assert(current);
    return *current;
}

qint64 MainState::ToUnixTime(const QDateTime &t) const
{
    return toUnixTime(t);
}

QDateTime MainState::FromUnixTime(qint64 seconds) const
{
    return fromUnixTime(seconds);
}

QString MainState::DigitsOnly(const QString &text) const
{
    return digitsOnly(text);
}

void MainState::FormatThousandsEdit(QLineEdit *edit) const
{
    const QString formatted = formatThousands(edit->text());
    if (formatted != edit->text())
        edit->setText(formatted);
    // The cursor is put at the end, since the formatting can add separators before it.
    edit->setCursorPosition(edit->text().size());
}

void MainState::SetReportPeriod(const QDate &from, const QDate &to)
{
    setReportPeriod(CN1, from, to);
}

qint64 MainState::NextDepositHistoryId()
{
    return nextDepositHistoryId(CN1);
}

void MainState::NextDetailId()
{
    NewDetailId = nextDetailId(CN1);
}

QString MainState::LocalIpAddress() const
{
    return localIpAddress();
}

void MainState::QueueRemoteSql(const QString &sql)
{
    // With online sync off, statements are dropped rather than queued.
    if (OnlineSync)
        queueRemoteSql(CN1, BaseUrl, sql);
}

QString MainState::NextQueueId()
{
    return nextQueueId(CN1);
}
