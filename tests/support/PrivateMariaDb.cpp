#include "PrivateMariaDb.h"

#include "DbError.h"
#include "SyncStation.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString program(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {u"/usr/sbin"_qs, u"/usr/bin"_qs})
                           : found;
}

// Small: the test's few rows, a quick install and a quick start. Its temporary files stay in
// its folder: other work clearing the shared temporary folder must not pull one from under it.
QStringList smallServer(const QTemporaryDir &folder)
{
    return {u"--innodb-buffer-pool-size=16M"_qs, u"--innodb-log-file-size=4M"_qs,
            u"--tmpdir="_qs + folder.path()};
}

// A port below the kernel's ephemeral range, so no outgoing connection takes it meanwhile.
int freePort()
{
    for (;;) {
        const int port = 29000 + QRandomGenerator::global()->bounded(3000);
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            return port;
    }
}

// Whether every thread of the process is stopped by a signal, by its state in /proc.
bool allThreadsStopped(qint64 pid)
{
    const QDir tasks(u"/proc/%1/task"_qs.arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile stat(tasks.filePath(thread + u"/stat"_qs));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "tid (name) state ...": the name may hold spaces and brackets, the state follows the
        // last bracket.
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2;
        if (state >= line.size() || line.at(state) != 'T')
            return false;
    }
    return !threads.isEmpty();
}

} // namespace

PrivateMariaDb::PrivateMariaDb()
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(program(u"mariadb-install-db"_qs),
                  QStringList{u"--no-defaults"_qs, u"--datadir="_qs + m_folder.filePath(u"data"_qs),
                              u"--auth-root-authentication-method=normal"_qs, u"--skip-test-db"_qs}
                      + smallServer(m_folder));
    m_made = install.waitForFinished(300000) && install.exitStatus() == QProcess::NormalExit
             && install.exitCode() == 0;
    if (!m_made)
        ADD_FAILURE() << "mariadb-install-db: " << install.errorString().toStdString() << '\n'
                      << install.readAll().toStdString();
}

PrivateMariaDb::~PrivateMariaDb()
{
    stop();
}

void PrivateMariaDb::silence(int longestMs)
{
    resume();
    const qint64 pid = m_server.processId();
    ::kill(pid_t(pid), SIGSTOP);
    // The signal stops the server's threads one by one: a thread still running answers.
    if (!waitUntil([pid] { return allThreadsStopped(pid); }, 60000))
        ADD_FAILURE() << "the private MariaDB server did not stop its threads";
    m_resuming = false;
    m_resumer = std::thread([this, longestMs, pid] {
        std::unique_lock lock(m_resumeLock);
        m_resumeNow.wait_for(lock, std::chrono::milliseconds(longestMs),
                             [this] { return m_resuming; });
        ::kill(pid_t(pid), SIGCONT);
    });
}

void PrivateMariaDb::resume()
{
    if (!m_resumer.joinable())
        return;
    {
        const std::lock_guard lock(m_resumeLock);
        m_resuming = true;
    }
    m_resumeNow.notify_one();
    m_resumer.join();
}

bool PrivateMariaDb::start()
{
    bool started = false;
    if (m_port != 0) {
        started = launch(); // again on its port, where the station looks for it
    } else {
        // Another test's server may take the port between the look and the start.
        for (int tries = 0; !started && tries < 5; ++tries) {
            m_port = freePort();
            started = launch();
        }
    }
    if (!started) {
        QFile log(m_folder.filePath(u"error.log"_qs));
        log.open(QIODevice::ReadOnly);
        ADD_FAILURE() << "the private MariaDB server did not start:\n"
                      << log.readAll().toStdString();
    }
    return started;
}

bool PrivateMariaDb::launch()
{
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(
        program(u"mariadbd"_qs),
        QStringList{u"--no-defaults"_qs, u"--datadir="_qs + m_folder.filePath(u"data"_qs),
                    u"--socket="_qs + m_folder.filePath(u"sock"_qs),
                    u"--port="_qs + QString::number(m_port), u"--bind-address=127.0.0.1"_qs,
                    u"--user=root"_qs, u"--skip-name-resolve"_qs, u"--skip-log-bin"_qs,
                    u"--pid-file="_qs + m_folder.filePath(u"pid"_qs),
                    u"--log-error="_qs + m_folder.filePath(u"error.log"_qs)}
            + smallServer(m_folder));
    // Answering, or gone: a port taken ends the server at once.
    return waitUntil(
               [this] {
                   if (m_server.state() == QProcess::NotRunning)
                       return true;
                   try {
                       Database probe(ownConnectionName(u"private-server"_qs));
                       probe.open(server());
                       return true;
                   } catch (const DbError &) {
                       return false;
                   }
               },
               120000)
           && m_server.state() != QProcess::NotRunning;
}

void PrivateMariaDb::stop()
{
    resume(); // a stopped process takes no signal to end
    if (m_server.state() == QProcess::NotRunning)
        return;
    // SIGTERM: the server's own clean shutdown.
    m_server.terminate();
    if (!m_server.waitForFinished(120000)) {
        ADD_FAILURE() << "the private MariaDB server did not stop";
        m_server.kill();
        m_server.waitForFinished();
    }
}

ConnectionSettings PrivateMariaDb::server() const
{
    ConnectionSettings settings;
    settings.protocol = Protocol::MySql;
    settings.host = u"127.0.0.1"_qs;
    settings.port = m_port;
    settings.user = u"root"_qs;
    return settings;
}
