#include "BesideWork.h"

#include "Database.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSqlDriver>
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

// The one thread that reads beside the windows. It keeps its connection from one read to the
// next: a fresh connection pays its first statements again (the schema, the planner's
// statistics, an empty page cache), a few hundred ms on a busy year.
class BesideReader {
public:
    static BesideReader &instance()
    {
        static BesideReader *reader = [] {
            auto *r = new BesideReader;
            qAddPostRoutine(&BesideReader::stop);
            return r;
        }();
        return *reader;
    }

    // Runs the work on the reader's thread, on a connection to the database of `db`; `done`
    // is called there when it ended.
    void run(const Database &db, const std::function<void(Database &own)> &work,
             std::exception_ptr &failure, const std::function<void()> &done)
    {
        const Source source{db.settings(), sourceMark(db)};
        QMetaObject::invokeMethod(
            m_context,
            [this, source, &work, &failure, done] {
                try {
                    work(connectionTo(source));
                } catch (...) {
                    failure = std::current_exception();
                    m_own.reset(); // it may be the connection that failed
                }
                done();
            },
            Qt::QueuedConnection);
    }

private:
    // What the kept connection was opened for: the window's connection, known by its settings
    // and a mark on its driver, which a reopened connection (a restart after a restore) has
    // anew and unmarked.
    struct Source {
        ConnectionSettings settings;
        int mark = 0;

        bool operator==(const Source &o) const
        {
            return mark == o.mark && settings.protocol == o.settings.protocol
                   && settings.host == o.settings.host && settings.port == o.settings.port
                   && settings.user == o.settings.user && settings.password == o.settings.password
                   && settings.database == o.settings.database;
        }
    };

    static int sourceMark(const Database &db)
    {
        static int marks = 0; // the window's thread only
        QSqlDriver *driver = db.handle().driver();
        QVariant mark = driver->property("besideReaderMark");
        if (!mark.isValid()) {
            mark = ++marks;
            driver->setProperty("besideReaderMark", mark);
        }
        return mark.toInt();
    }

    BesideReader()
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
    }

    Database &connectionTo(const Source &source)
    {
        if (!m_own || !(m_source == source)) {
            m_own.reset();
            auto own = std::make_unique<Database>(ownConnectionName());
            own->open(source.settings);
            m_own = std::move(own);
            m_source = source;
        }
        return *m_own;
    }

    // The connection is closed on its own thread before the application goes.
    static void stop()
    {
        BesideReader &r = instance();
        QMetaObject::invokeMethod(r.m_context, [&r] { r.m_own.reset(); },
                                  Qt::BlockingQueuedConnection);
        r.m_thread.quit();
        r.m_thread.wait();
        delete r.m_context;
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    std::unique_ptr<Database> m_own; // used on m_thread only
    Source m_source;
};

} // namespace

void readBeside(const Database &db, const std::function<void(Database &own)> &work)
{
    std::exception_ptr failure;
    bool finished = false; // set on this thread, by the call the reader posts back
    QEventLoop loop;
    BesideReader::instance().run(db, work, failure, [&finished, &loop] {
        QMetaObject::invokeMethod(
            &loop,
            [&finished, &loop] {
                finished = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });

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
    showBusy.start(BusyAfterMs);
    while (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (failure)
        std::rethrow_exception(failure);
}
