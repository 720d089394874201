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

QString PendingFile::commit()
{
    // A temporary file is private to its owner; the finished one need not be.
    const bool permitted = m_file.setPermissions(m_finished);
    const QString refused = permitted ? QString() : fileProblemText(m_file);
    const QString failure = renameOver(path(), m_target);
    if (!failure.isEmpty())
        throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(m_target, failure));
    m_file.setAutoRemove(false);
    const bool ownerOnly = !(m_finished & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (permitted || !ownerOnly)
        return {};
    return QStringLiteral("File %1 tersimpan, tetapi disk itu tidak dapat membatasinya hanya "
                          "untuk pemiliknya (%2): siapa pun yang memegang disk itu dapat "
                          "membacanya. Simpan disk itu di tempat aman.")
        .arg(m_target, refused);
}
