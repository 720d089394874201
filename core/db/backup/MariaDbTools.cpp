#include "MariaDbTools.h"

#include "DbError.h"
#include "FileProblem.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int AskEveryMs = 100;

QStringList programNames(ClientTool tool)
{
    if (tool == ClientTool::Dump)
        return {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")};
    return {QStringLiteral("mariadb"), QStringLiteral("mysql")};
}

// A value for an option file: quoted, with the characters its reader unescapes escaped, so
// every password reads back exactly.
QString optionFileValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += u"\\\\";
            break;
        case '"':
            out += u"\\\"";
            break;
        case '\n':
            out += u"\\n";
            break;
        case '\r':
            out += u"\\r";
            break;
        case '\t':
            out += u"\\t";
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

QString findProgram(ClientTool tool)
{
    for (const QString &name : programNames(tool)) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    throw DbError(QStringLiteral("Program %1 tidak ditemukan. Pasang paket mariadb-client.")
                      .arg(programNames(tool).constLast()));
}

// The option file holding the password: a file in memory only, never in a folder, so nothing
// of it outlives the program however the program ends. The tool reads it through its
// descriptor, which only the tool inherits.
class OptionFile {
public:
    explicit OptionFile(const QString &password)
        : m_fd(memfd_create("verdan-client-options", MFD_CLOEXEC))
    {
        if (m_fd < 0)
            throw DbError(QStringLiteral("File sementara tidak dapat dibuat: ")
                          + fileProblemText(errno));
        QByteArray text = "[client]\n";
        if (!password.isEmpty())
            text += "password=" + optionFileValue(password).toUtf8() + '\n';
        // The tools ignore an option file others may write to.
        if (fchmod(m_fd, S_IRUSR | S_IWUSR) != 0
            || write(m_fd, text.constData(), size_t(text.size())) != text.size()) {
            const int problem = errno;
            close(m_fd);
            throw DbError(QStringLiteral("File sementara tidak dapat ditulis: ")
                          + fileProblemText(problem));
        }
    }
    ~OptionFile() { close(m_fd); }
    OptionFile(const OptionFile &) = delete;
    OptionFile &operator=(const OptionFile &) = delete;

    // Its name in the tool's process.
    QString path() const { return QStringLiteral("/dev/fd/%1").arg(m_fd); }
    // In the tool's process, after the start and before the tool runs: the tool keeps it open.
    void inherit() const { fcntl(m_fd, F_SETFD, 0); }

private:
    int m_fd;
};

// In the tool's process before it runs: the tool ends with the program, killed or not, so no
// client goes on loading a staging database nobody waits for. The signal follows the thread
// that started the tool, which waits for it to end anyway.
void endWithTheProgram(pid_t program)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program ended before the line above.
    if (getppid() != program)
        _exit(EXIT_FAILURE);
}

QString failureText(QProcess &process, const QString &program)
{
    QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (text.isEmpty())
        text = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 berhenti tidak normal. %2").arg(program, text).trimmed();
    if (text.isEmpty())
        return QStringLiteral("%1 selesai dengan kode %2.").arg(program).arg(process.exitCode());
    return text;
}

} // namespace

void runClientTool(ClientTool tool, const ConnectionSettings &server, const QStringList &arguments,
                   const QString &inputFile, const std::function<bool()> &goOn)
{
    const QString program = findProgram(tool);
    const OptionFile options(server.password);
    // The option file must be named first, or the tool refuses it.
    QStringList all{QStringLiteral("--defaults-extra-file=") + options.path(),
                    QStringLiteral("--user=") + server.user};
    if (!server.host.isEmpty())
        all << QStringLiteral("--host=") + server.host;
    if (server.port > 0)
        all << QStringLiteral("--port=") + QString::number(server.port);
    all << arguments;

    QProcess process;
    process.setProgram(program);
    process.setArguments(all);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    const pid_t self = getpid();
    process.setChildProcessModifier([&options, self] {
        endWithTheProgram(self);
        options.inherit();
    });
    process.start();
    if (!process.waitForStarted(-1))
        // Qt passes the system's reason on in English (a missing input file, a refused start).
        throw DbError(QStringLiteral("%1 tidak dapat dijalankan: %2")
                          .arg(program, fileProblemText(process.errorString())));
    while (!process.waitForFinished(goOn ? AskEveryMs : -1)
           && process.state() != QProcess::NotRunning) {
        if (!goOn()) {
            process.kill();
            process.waitForFinished(-1);
            throw DbError(QStringLiteral("%1 dihentikan (Batal).").arg(program));
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw DbError(failureText(process, program));
}

QString toolWriteFailure(const QString &toolText, const QString &file, const QString &written)
{
    // The system's error number in the tools' texts and in the server's words they pass on.
    static const QRegularExpression systemError(
        QStringLiteral(R"(\bErrcode: (\d+)|\berrno:? (\d+)|\bGot error (\d+) ")"));
    // What only the tool's own write of its file says: the server's texts name its files.
    static const QRegularExpression ownWrite(QStringLiteral(R"(\bGot errno \d+ on write\b)"));
    const QRegularExpressionMatch match = systemError.match(toolText);
    if (!match.hasMatch())
        return toolText;
    const QString reason = fileProblemText(match.captured(match.lastCapturedIndex()).toInt());
    if (ownWrite.match(toolText).hasMatch() || toolText.contains(written))
        return QStringLiteral("File %1 tidak dapat ditulis: %2\n%3").arg(file, reason, toolText);
    return QStringLiteral("Server database tidak dapat menyelesaikan dump: %1 di server database, "
                          "bukan di komputer ini.\n%2")
        .arg(reason, toolText);
}

bool clientHasSandbox()
{
    QProcess process;
    const pid_t self = getpid();
    process.setChildProcessModifier([self] { endWithTheProgram(self); });
    // The client takes unknown options quietly in some versions; its help lists them all.
    process.start(findProgram(ClientTool::Client),
                  {QStringLiteral("--no-defaults"), QStringLiteral("--help")});
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    static const QRegularExpression option(QStringLiteral("^\\s+--sandbox\\s"),
                                           QRegularExpression::MultilineOption);
    return option.match(QString::fromLocal8Bit(process.readAllStandardOutput())).hasMatch();
}
