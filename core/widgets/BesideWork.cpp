#include "BesideWork.h"

#include "Database.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace {

constexpr int BusyAfterMs = 500;

QString ownConnectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("CN1-beside-%1").arg(++next);
}

} // namespace

void readBeside(const Database &db, const std::function<void(Database &own)> &work)
{
    const ConnectionSettings settings = db.settings();
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            Database own(ownConnectionName());
            own.open(settings);
            work(own);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    std::unique_ptr<QProgressDialog> busy;
    QTimer showBusy;
    showBusy.setSingleShot(true);
    QObject::connect(&showBusy, &QTimer::timeout, [&busy] {
        busy = std::make_unique<QProgressDialog>(
            QStringLiteral("Sedang membaca data, mohon tunggu..."), QString(), 0, 0,
            QApplication::activeWindow());
        busy->setWindowModality(Qt::ApplicationModal);
        busy->show();
    });

    thread->start();
    showBusy.start(BusyAfterMs);
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}
