/*
 * Wraps the concrete file choosers. A save name gets the default suffix first, then a name of the
 * open database is refused with an error and handed back empty, as a cancel would be.
 */
#include "DialogService.h"

#include "OpenDatabaseFiles.h"

#include <QDir>
#include <QFileInfo>

QString DialogService::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    return refusingOpenDatabase(chooseOpenFile(caption, folder, filter));
}

QString DialogService::saveFileName(const QString &caption, const QString &folder,
                                    const QString &filter, const QString &defaultSuffix)
{
    return refusingOpenDatabase(
        withDefaultSuffix(chooseSaveFile(caption, folder, filter, defaultSuffix), defaultSuffix));
}

QString DialogService::withDefaultSuffix(const QString &chosen, const QString &defaultSuffix)
{
    // A cancelled choice, an empty suffix or a name with its own suffix stays as it is: "report"
    // with "csv" becomes "report.csv", while "report.txt" stays.
    if (chosen.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + u'.' + defaultSuffix;
}

QString DialogService::refusingOpenDatabase(const QString &chosen)
{
    // An empty answer is not checked, so a cancel never shows the refusal.
    return chosen.isEmpty() || !refusedAsOpenDatabase(chosen) ? chosen : QString();
}

bool DialogService::refusedAsOpenDatabase(const QString &target)
{
    if (!namesOpenDatabaseFile(target))
        return false;
    error(QStringLiteral("File %1 adalah database yang sedang dipakai program ini.\n"
                         "Pilih file lain.")
              .arg(QDir::toNativeSeparators(target)));
    return true;
}
