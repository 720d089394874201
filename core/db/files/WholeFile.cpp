#include "WholeFile.h"

#include "FileProblem.h"

namespace {

// Writes gather to this size before they go to the system.
constexpr qsizetype ChunkBytes = 64 * 1024;

} // namespace

WholeFile::WholeFile(const QString &path, std::optional<QFileDevice::Permissions> permissions)
    : m_file(path)
{
    // Writing in place when the folder refuses a new file would risk the old one.
    m_file.setDirectWriteFallback(false);
    // Unbuffered: Qt's own buffer takes a short write for a failure without the system's
    // reason, and commit() takes a failed flush of it for a whole file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failed();
    else if (permissions && !m_file.setPermissions(*permissions))
        failed();
    // Open even so: a writer handed this device writes into nothing, and finish() says why.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString WholeFile::finish()
{
    writePending();
    // An uncommitted file goes with m_file.
    if (m_failure.isEmpty() && !m_file.commit())
        failed();
    close();
    return m_failure;
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    if (!m_failure.isEmpty())
        return -1;
    m_pending.append(data, size);
    if (m_pending.size() >= ChunkBytes)
        writePending();
    return m_failure.isEmpty() ? size : -1;
}

void WholeFile::writePending()
{
    // What a short write left is written again: the system says why only when nothing goes.
    for (qsizetype done = 0; m_failure.isEmpty() && done < m_pending.size();) {
        const qint64 written = m_file.write(m_pending.constData() + done, m_pending.size() - done);
        if (written > 0)
            done += written;
        else
            failed();
    }
    m_pending.clear();
}

void WholeFile::failed()
{
    // The first failure is the one that explains the rest.
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("File %1 tidak dapat ditulis: %2")
                        .arg(m_file.fileName(), fileProblemText(m_file));
}

QString writeWholeFile(const QString &path, const QByteArray &content,
                       std::optional<QFileDevice::Permissions> permissions)
{
    WholeFile file(path, permissions);
    file.write(content);
    return file.finish();
}
