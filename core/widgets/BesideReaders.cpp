#include "BesideReaders.h"

#include "Database.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <list>
#include <memory>

namespace {

// What a reader's connection was opened for: the window's connection, known by its settings
// and its opening, which a connection opened again (after its server went away, or a restart
// after a restore) has anew.
struct Source {
    ConnectionSettings settings;
    quint64 opening = 0;

    friend bool operator==(const Source &, const Source &) = default;
};

class BesideReader {
public:
    BesideReader()
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
    }
    ~BesideReader()
    {
        closeNow();
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }
    BesideReader(const BesideReader &) = delete;
    BesideReader &operator=(const BesideReader &) = delete;

    bool isBusy() const { return m_works > 0; }

    // Waits for a work under way and closes the connection on its own thread; returns the
    // server's id of the last session it had (0: none, or not on a server).
    qint64 closeNow()
    {
        qint64 session = 0;
        QMetaObject::invokeMethod(
            m_context,
            [this, &session] {
                m_own.reset();
                session = m_session;
            },
            Qt::BlockingQueuedConnection);
        return session;
    }

    void run(const Source &source, std::function<void(Database &)> work,
             std::function<void(std::exception_ptr)> ended)
    {
        ++m_works;
        QMetaObject::invokeMethod(
            m_context,
            [this, source, work = std::move(work), ended = std::move(ended)]() mutable {
                std::exception_ptr failure;
                try {
                    work(connectionTo(source));
                } catch (...) {
                    failure = std::current_exception();
                    m_own.reset(); // it may be the connection that failed
                }
                work = {}; // what it owned goes with it, here
                --m_works;
                ended(failure);
            },
            Qt::QueuedConnection);
    }

    // After the work under way: closes the connection, then `closed` on the window's thread.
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
        if (!m_own || m_source != source) {
            m_own.reset();
            auto own = std::make_unique<Database>(ownConnectionName(QStringLiteral("beside")));
            own->open(source.settings);
            m_session = own->dialect().isMySql()
                            ? own->scalar(QStringLiteral("select connection_id()")).toLongLong()
                            : 0;
            m_own = std::move(own);
            m_source = source;
        }
        return *m_own;
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    std::atomic<int> m_works{0};     // asked for and not ended
    std::unique_ptr<Database> m_own; // used on m_thread only
    qint64 m_session = 0;            // m_own's, on m_thread
    Source m_source;
};

// The reader the next work goes to, and those left busy, each freed with its connection when
// its work ends. The window's thread only.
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

    BesideReader &idle()
    {
        leaveBusy();
        if (!m_current)
            m_current = std::make_unique<BesideReader>();
        return *m_current;
    }

    void leaveBusy()
    {
        if (!m_current || !m_current->isBusy())
            return;
        BesideReader *left = m_current.get();
        m_left.push_back(std::move(m_current));
        left->close(
            [this, left] { m_left.remove_if([left](const auto &r) { return r.get() == left; }); });
    }

    QList<qint64> closeAll()
    {
        QList<qint64> sessions;
        if (m_current)
            sessions << m_current->closeNow();
        for (const auto &left : m_left)
            sessions << left->closeNow();
        m_current.reset();
        m_left.clear();
        sessions.removeAll(0);
        return sessions;
    }

private:
    // Before the application goes; a work still running is waited for.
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

void runBeside(const Database &db, std::function<void(Database &own)> work,
               std::function<void(std::exception_ptr failure)> ended)
{
    BesideReaders::instance().idle().run({db.settings(), db.opening()}, std::move(work),
                                         std::move(ended));
}

void leaveStoppedWork()
{
    BesideReaders::instance().leaveBusy();
}

QList<qint64> closeBesideReaders()
{
    return BesideReaders::instance().closeAll();
}
