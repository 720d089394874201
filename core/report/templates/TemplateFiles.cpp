/*
 * Finds report template files by name and builds their display label and save path. folders()
 * lists the working folder's Report folder first and the one beside the program second, and find
 * searches them in that order. A template in the working folder therefore hides one of the same
 * name beside the program. Each path part is matched exactly where it exists and otherwise
 * ignoring letter case.
 */
#include "TemplateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString folderName = QStringLiteral("Report");
const QString suffix = QStringLiteral(".lrf");

// Walks the relative path one part at a time, taking the entry whose name matches
// ignoring letter case when the exact one is missing.
QString findIgnoringCase(const QDir &root, const QStringList &parts)
{
    QDir dir = root;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        QString match;
        if (dir.exists(parts[i])) {
            match = parts[i];
        } else {
            // Only the last part names a file; earlier parts must be folders, so each search lists
            // only that kind of entry.
            const auto filter = last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot;
            for (const QString &entry : dir.entryList(filter)) {
                if (entry.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        if (match.isEmpty())
            return {};
        // An exact name at the last step that turns out to be a folder yields an empty result.
        if (last)
            return QFileInfo(dir.filePath(match)).isFile() ? dir.filePath(match) : QString();
        if (!dir.cd(match))
            return {};
    }
    return {};
}

} // namespace

namespace TemplateFiles {

QStringList folders()
{
    QStringList result{QDir::current().filePath(folderName)};
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(folderName);
    // QFileInfo compares the paths, so when the program runs from its own folder the shared Report
    // folder is listed only once.
    if (QFileInfo(besideProgram) != QFileInfo(result.first()))
        result << besideProgram;
    return result;
}

QString find(const QString &name)
{
    // The suffix is added before splitting, so "Laporan/Jual" becomes the parts "Laporan" and
    // "Jual.lrf". Empty parts from leading or doubled slashes are dropped.
    const QStringList parts = (name + suffix).split(u'/', Qt::SkipEmptyParts);
    for (const QString &folder : folders()) {
        const QString path = findIgnoringCase(QDir(folder), parts);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString label(const QString &name)
{
    return folderName + u'/' + name + suffix;
}

QString savePath(const QString &name)
{
    return QDir::current().filePath(label(name));
}

} // namespace TemplateFiles
