/*
 * Chooses icons and type names for file dialog lists from each file's name by the MIME database.
 * Drives and folders get the provider's standard icons.
 */
#include "NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QMimeType mimeTypeByName(const QFileInfo &info)
{
    // MatchExtension: the name alone decides, and the file is not opened.
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType mime = mimeTypeByName(info);
    // The theme icon for the type, else the icon of its generic family, else the plain file icon.
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), icon(File)));
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    // Qt types anything but a file without reading it.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType mime = mimeTypeByName(info);
    // The MIME type's readable comment when it has one, else its name.
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
