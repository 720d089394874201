#include "WholeFile.h"

#include "FileProblem.h"

#include <QSaveFile>

namespace {

QString failed(const QSaveFile &file)
{
    return QStringLiteral("File %1 tidak dapat ditulis: %2")
        .arg(file.fileName(), fileProblemText(file.errorString()));
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &content,
                       std::optional<QFileDevice::Permissions> permissions)
{
    // An uncommitted new file is removed with this object.
    QSaveFile file(path);
    // Writing in place when the folder refuses a new file would risk the old one.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file);
    if (permissions && !file.setPermissions(*permissions))
        return failed(file);
    // Flushed here: commit() takes a short write at flush (a full disk) for a whole one.
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        return failed(file);
    return {};
}
