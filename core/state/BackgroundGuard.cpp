#include "BackgroundGuard.h"

#include "BesideReaders.h"
#include "Database.h"
#include "DbError.h"
#include "DialogService.h"
#include "WriterHeld.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <memory>

namespace {

// Between a try that did not get in and the next.
constexpr int PauseAfterFailedTryMs = 2000;

enum class TryState { Out, Answered, Failed };

// The last try at a lost connection's server. The window's thread only.
struct ServerTry {
    ConnectionSettings settings;
    std::shared_ptr<std::atomic<TryState>> state;
    QDeadlineTimer next;
};

bool connectedOrOpenedAgain(Database &db)
{
    static ServerTry last;
    if (!db.isLost())
        return true;
    if (last.state && last.settings == db.settings()) {
        const TryState state = last.state->load();
        if (state == TryState::Out)
            return false;
        last.state.reset();
        last.next.setRemainingTime(PauseAfterFailedTryMs);
        if (state == TryState::Failed)
            return false;
        try {
            db.reopen();
            return true;
        } catch (const DbError &) {
            return false; // gone again meanwhile: tried again after the pause
        }
    }
    if (!last.next.hasExpired())
        return false;
    last.settings = db.settings();
    last.state = std::make_shared<std::atomic<TryState>>(TryState::Out);
    // Opening the reader's connection is the try.
    runBeside(
        db, [](Database &) {},
        [state = last.state](std::exception_ptr failure) {
            *state = failure ? TryState::Failed : TryState::Answered;
        });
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
           && connectedOrOpenedAgain(db);
}
