#include "PendingFile.h"

#include "DbError.h"
#include "FileProblem.h"
#include "RenameOver.h"

#include <QFileInfo>

PendingFile::PendingFile(const QString &target, QFileDevice::Permissions finished)
    : m_target(QFileInfo(target).absoluteFilePath()), m_finished(finished),
      m_file(m_target + QStringLiteral(".XXXXXX"))
{
    if (!m_file.open())
        throw DbError(
            QStringLiteral("File %1 tidak dapat dibuat: %2").arg(target, fileProblemText(m_file)));
    m_file.close();
}

void PendingFile::commit()
{
    // A temporary file is private to its owner; the finished one need not be.
    m_file.setPermissions(m_finished);
    const QString failure = renameOver(path(), m_target);
    if (!failure.isEmpty())
        throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(m_target, failure));
    m_file.setAutoRemove(false);
}
