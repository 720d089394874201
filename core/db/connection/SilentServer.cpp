#include "SilentServer.h"

#include "Database.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <mysql.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Half the bound waiting for the call's own answer, the rest for the watch's question.
constexpr auto AskAfter = std::chrono::seconds(SilentServerSeconds) / 2;
constexpr unsigned int AskTimeoutSeconds = SilentServerSeconds / 2 - 1;

struct Waiter {
    ConnectionSettings server;
    int socket = -1;
    SteadyClock::time_point since;
    bool cut = false;
};

// Whether the server answers a connection of the watch's own within the time-out: it logs in,
// or the server itself refuses (a login refused, too many connections). No answer at all, a
// connection refused or not routed, an unknown host: the server the calls wait on is gone.
// A real login, so the server never counts the question as a broken connection.
bool answers(const ConnectionSettings &server)
{
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql)
        return true; // nothing learnt, nothing cut
    const unsigned int timeout = AskTimeoutSeconds;
    for (const mysql_option option :
         {MYSQL_OPT_CONNECT_TIMEOUT, MYSQL_OPT_READ_TIMEOUT, MYSQL_OPT_WRITE_TIMEOUT})
        mysql_options(mysql, option, &timeout);
    const QByteArray host = server.host.toUtf8();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const bool connected = mysql_real_connect(mysql, host.isEmpty() ? nullptr : host.constData(),
                                              user.constData(), password.constData(), nullptr,
                                              unsigned(qMax(server.port, 0)), nullptr, 0)
                           != nullptr;
    // The client library's own errors are numbered from 2000, the server's below.
    const bool answered = connected || mysql_errno(mysql) < 2000;
    mysql_close(mysql);
    return answered;
}

class Watch {
public:
    // Made at the first call to a server and kept to the end: calls on any thread may wait
    // until then.
    static Watch &instance()
    {
        static Watch *watch = [] {
            auto *w = new Watch;
            qAddPostRoutine(&Watch::stop);
            return w;
        }();
        return *watch;
    }

    quint64 add(ConnectionSettings server, int socket)
    {
        // One server, whichever database its calls use.
        server.database.clear();
        server.connectTimeoutSeconds = 0;
        const std::lock_guard lock(m_mutex);
        const bool wasIdle = m_waiters.empty();
        const quint64 id = ++m_lastId;
        m_waiters.emplace(id, Waiter{std::move(server), socket, SteadyClock::now()});
        if (wasIdle)
            m_wake.notify_one();
        return id;
    }

    // Taken under the lock the cut is made under, so a socket closed after its call is never
    // shut, nor another connection that took its number.
    bool remove(quint64 id)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_waiters.find(id);
        if (found == m_waiters.end())
            return false;
        const bool cut = found->second.cut;
        m_waiters.erase(found);
        return cut;
    }

private:
    Watch() : m_thread([this] { run(); }) {}

    static void stop()
    {
        Watch &w = instance();
        {
            const std::lock_guard lock(w.m_mutex);
            w.m_stopping = true;
        }
        w.m_wake.notify_one();
        w.m_thread.join(); // a question under way ends within its time-out
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_waiters.empty()) {
                m_wake.wait(lock);
                continue;
            }
            const SteadyClock::time_point now = SteadyClock::now();
            std::erase_if(m_nextAsk, [now](const auto &next) { return next.second <= now; });
            const Waiter *due = nullptr;
            SteadyClock::time_point wakeAt = SteadyClock::time_point::max();
            for (const auto &[id, waiter] : m_waiters) {
                const SteadyClock::time_point at =
                    std::max(waiter.since + AskAfter, nextAsk(waiter));
                if (at <= now) {
                    due = &waiter;
                    break;
                }
                wakeAt = std::min(wakeAt, at);
            }
            if (!due) {
                m_wake.wait_until(lock, wakeAt);
                continue;
            }
            const ConnectionSettings server = due->server;
            std::vector<quint64> asked;
            for (const auto &[id, waiter] : m_waiters) {
                if (waiter.server == server)
                    asked.push_back(id);
            }
            m_nextAsk.emplace_back(server, now + AskAfter);
            lock.unlock();
            const bool answered = answers(server);
            lock.lock();
            if (answered)
                continue;
            for (const quint64 id : asked) {
                const auto found = m_waiters.find(id);
                if (found != m_waiters.end() && !found->second.cut) {
                    ::shutdown(found->second.socket, SHUT_RDWR);
                    found->second.cut = true;
                }
            }
        }
    }

    SteadyClock::time_point nextAsk(const Waiter &waiter) const
    {
        for (const auto &[server, at] : m_nextAsk) {
            if (server == waiter.server)
                return at;
        }
        return {};
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<quint64, Waiter> m_waiters; // by id, so the longest waiting comes first
    // When a server asked lately may be asked again.
    std::vector<std::pair<ConnectionSettings, SteadyClock::time_point>> m_nextAsk;
    quint64 m_lastId = 0;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts once the rest is made
};

int socketOf(const QSqlDatabase &connection)
{
    const QSqlDriver *driver = connection.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Qt names the type by its struct.
    const char *type = handle.typeName();
    if (qstrcmp(type, "MYSQL*") != 0 && qstrcmp(type, "st_mysql*") != 0)
        return -1;
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.constData());
    return mysql ? int(mysql_get_socket(mysql)) : -1;
}

} // namespace

ServerWait::ServerWait(const QSqlDatabase &connection, const ConnectionSettings &server)
{
    if (const int socket = socketOf(connection); socket >= 0)
        m_id = Watch::instance().add(server, socket);
}

ServerWait::~ServerWait()
{
    end();
}

bool ServerWait::end()
{
    if (m_id == 0)
        return false;
    const quint64 id = std::exchange(m_id, 0);
    return Watch::instance().remove(id);
}
