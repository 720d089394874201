#include "BesideWork.h"

#include "Database.h"
#include "ProgressBeside.h"

#include <QApplication>
#include <QEventLoop>
#include <QSqlDriver>
#include <QThread>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <list>
#include <memory>

namespace {

constexpr int BusyAfterMs = 500;

// What a reader's connection was opened for: the window's connection, known by its settings
// and a mark on its driver, which a reopened connection (a restart after a restore) has anew
// and unmarked.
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

int sourceMark(const Database &db)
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

// One read, shared by the window and its reader: a stopped read's work may end after the
// window went on.
struct Read {
    std::function<void(Database &, WorkProgress &)> work;
    WorkProgress progress;
    std::exception_ptr failure; // set by the reader before it posts `finished`
    bool finished = false;         // the window's thread
    QEventLoop *waiting = nullptr; // the window's thread: readBeside's loop while it waits
};

// A thread that reads beside the windows. It keeps its connection from one read to the
// next: a fresh connection pays its first statements again (the schema, the planner's
// statistics, an empty page cache), a few hundred ms on a busy year.
class BesideReader {
public:
    BesideReader()
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
    }
    // Waits for a read under way; the connection is closed on its own thread.
    ~BesideReader()
    {
        QMetaObject::invokeMethod(m_context, [this] { m_own.reset(); },
                                  Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }
    BesideReader(const BesideReader &) = delete;
    BesideReader &operator=(const BesideReader &) = delete;

    // Runs the read on the reader's thread and tells the window's thread when it ended.
    void run(const Source &source, std::shared_ptr<Read> read)
    {
        QMetaObject::invokeMethod(
            m_context,
            [this, source, read = std::move(read)] {
                try {
                    read->work(connectionTo(source), read->progress);
                } catch (...) {
                    read->failure = std::current_exception();
                    m_own.reset(); // it may be the connection that failed
                }
                read->work = {}; // what it owned goes with it, here
                QMetaObject::invokeMethod(
                    qApp,
                    [read] {
                        read->finished = true;
                        if (read->waiting)
                            read->waiting->quit();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

    // After the read under way: closes the connection, then `closed` on the window's thread.
    void close(std::function<void()> closed)
    {
        QMetaObject::invokeMethod(
            m_context,
            [this, closed = std::move(closed)] {
                m_own.reset();
                QMetaObject::invokeMethod(qApp, closed, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

private:
    Database &connectionTo(const Source &source)
    {
        if (!m_own || !(m_source == source)) {
            m_own.reset();
            auto own = std::make_unique<Database>(ownConnectionName(QStringLiteral("beside")));
            own->open(source.settings);
            m_own = std::move(own);
            m_source = source;
        }
        return *m_own;
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    std::unique_ptr<Database> m_own; // used on m_thread only
    Source m_source;
};

// The reader the next read goes to, and those left with a stopped read, each freed with its
// connection when that read ends. The window's thread only.
class BesideReaders {
public:
    static BesideReaders &instance()
    {
        static BesideReaders *readers = [] {
            auto *r = new BesideReaders;
            qAddPostRoutine(&BesideReaders::stop);
            return r;
        }();
        return *readers;
    }

    BesideReader &current()
    {
        if (!m_current)
            m_current = std::make_unique<BesideReader>();
        return *m_current;
    }

    // The current reader is busy with a stopped read: the next read goes to a new one.
    void leaveCurrent()
    {
        BesideReader *left = m_current.get();
        m_left.push_back(std::move(m_current));
        left->close([this, left] {
            m_left.remove_if([left](const auto &r) { return r.get() == left; });
        });
    }

private:
    // Before the application goes; a stopped read still running is waited for.
    static void stop()
    {
        BesideReaders &r = instance();
        r.m_current.reset();
        r.m_left.clear();
    }

    std::unique_ptr<BesideReader> m_current;
    std::list<std::unique_ptr<BesideReader>> m_left;
};

} // namespace

bool readBeside(QWidget *from, const Database &db, std::function<void(Database &own)> work)
{
    return readBeside(from, db, QStringLiteral("Sedang membaca data, mohon tunggu..."),
                      [work = std::move(work)](Database &own, WorkProgress &) { work(own); });
}

bool readBeside(QWidget *from, const Database &db, const QString &caption,
                std::function<void(Database &own, WorkProgress &progress)> work)
{
    static bool waiting = false; // the window's thread
    if (waiting)
        return false;
    waiting = true;
    const auto done = qScopeGuard([] { waiting = false; });
    auto read = std::make_shared<Read>();
    read->work = std::move(work);
    QEventLoop loop;
    read->waiting = &loop;
    const auto notWaiting = qScopeGuard([&read] { read->waiting = nullptr; });
    BesideReaders::instance().current().run({db.settings(), sourceMark(db)}, read);

    // Keys wait for a short read; past it the box holds them, with "Batal".
    std::unique_ptr<ProgressShown> shown;
    bool stopped = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown) {
            shown = std::make_unique<ProgressShown>(from, caption);
            tick.start(ProgressTickMs);
        }
        const qint64 total = read->progress.total();
        stopped = total > 0 ? !shown->step(read->progress.done(), total) : !shown->busy();
        loop.quit();
    });
    tick.start(BusyAfterMs);
    while (!read->finished && !stopped)
        loop.exec(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (!read->finished) {
        read->progress.cancel();
        BesideReaders::instance().leaveCurrent();
        return false;
    }
    if (read->failure)
        std::rethrow_exception(read->failure);
    return true;
}
