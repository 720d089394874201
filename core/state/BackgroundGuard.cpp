#include "BackgroundGuard.h"

#include "BesideReaders.h"
#include "Database.h"
#include "DbError.h"
#include "DialogService.h"
#include "WriterHeld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>

namespace {

// Between a try at a lost connection's server that got no answer and the next.
constexpr qint64 PauseAfterFailedTryMs = 2000;
// A read beside the window that has waited this long on its server: a statement on the
// window's connection would wait as well, so the timers skip their turns until it answers.
constexpr qint64 QuietAfterMs = 2000;

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// Numbers the reads in the order they are asked.
quint64 &lastAsk()
{
    static quint64 last = 0;
    return last;
}

// What the reads beside the window learnt of a connection's server. The window's thread only.
struct ServerSigns {
    ConnectionSettings settings;
    bool reading = false;
    qint64 askedAtMs = 0;    // of the read out, or the last
    quint64 answeredAsk = 0; // the last read that got an answer
    quint64 goneOpening = 0; // the connection's opening while a read met the server gone
    quint64 lostOpening = 0; // a lost opening the guards saw, and the reads asked by then
    quint64 lostSeenAsk = 0;
    qint64 nextTryAtMs = 0;
};

std::shared_ptr<ServerSigns> signsOf(const Database &db)
{
    static std::shared_ptr<ServerSigns> last;
    if (!last || last->settings != db.settings()) {
        last = std::make_shared<ServerSigns>();
        last->settings = db.settings();
    }
    return last;
}

bool metServerGone(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DbError &e) {
        return e.isConnectionLost() || e.isServerNotReached();
    } catch (...) {
        return false;
    }
}

// Only a read asked after the guards saw the loss tells that the server is back.
void noteLoss(ServerSigns &signs, const Database &db)
{
    if (signs.lostOpening == db.opening())
        return;
    signs.lostOpening = db.opening();
    signs.lostSeenAsk = lastAsk();
}

bool connectedOrOpenedAgain(Database &db)
{
    if (!db.isLost())
        return true;
    const auto signs = signsOf(db);
    noteLoss(*signs, db);
    if (signs->answeredAsk > signs->lostSeenAsk) {
        try {
            db.reopen();
            return true;
        } catch (const DbError &) {
            signs->lostSeenAsk = lastAsk(); // gone again meanwhile: another answer first
            return false;
        }
    }
    if (signs->reading || nowMs() < signs->nextTryAtMs)
        return false;
    signs->nextTryAtMs = nowMs() + PauseAfterFailedTryMs;
    readForTimer(
        db, nullptr, [](Database &own) { own.scalar(QStringLiteral("select 1")); }, nullptr);
    return false;
}

} // namespace

bool backgroundSqlAllowed(Database &db)
{
    return !DialogService::isShowing() && QApplication::activeModalWidget() == nullptr
           && queueSqlAllowed(db);
}

bool queueSqlAllowed(Database &db)
{
    return db.isOpen() && !db.inTransaction() && sqliteWriterHeldBy(db).isEmpty()
           && connectedOrOpenedAgain(db) && serverAnswering(db);
}

bool readForTimer(Database &db, QObject *context, std::function<void(Database &own)> read,
                  std::function<void(std::exception_ptr failure)> shown)
{
    const auto signs = signsOf(db);
    if (signs->reading)
        return false;
    signs->reading = true;
    signs->askedAtMs = nowMs();
    const quint64 ask = ++lastAsk();
    const quint64 opening = db.opening();
    const bool owned = context != nullptr;
    const QPointer<QObject> owner(context);
    Database *const connection = &db;
    runBeside(db, std::move(read), [=, shown = std::move(shown)](std::exception_ptr failure) {
        QMetaObject::invokeMethod(
            qApp,
            [=] {
                signs->reading = false;
                const bool gone = failure && metServerGone(failure);
                if (gone) {
                    signs->goneOpening = opening;
                } else {
                    signs->goneOpening = 0;
                    signs->answeredAsk = ask;
                }
                if (!owned || !owner)
                    return;
                if (gone && connection->opening() == opening) {
                    connection->markLost();
                    if (connection->isLost())
                        noteLoss(*signs, *connection);
                } else if (!gone && connection->isLost() && !connection->inTransaction()) {
                    connectedOrOpenedAgain(*connection);
                }
                if (shown)
                    shown(failure);
            },
            Qt::QueuedConnection);
    });
    return true;
}

bool serverAnswering(const Database &db)
{
    const auto signs = signsOf(db);
    if (signs->goneOpening != 0 && signs->goneOpening == db.opening())
        return false;
    return !signs->reading || nowMs() - signs->askedAtMs < QuietAfterMs;
}
