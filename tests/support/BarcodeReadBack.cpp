#include "BarcodeReadBack.h"

#include "ToolOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

QStringList scannedBarcodes(const QString &pdfPath)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdfPath,
                prefix});
    QStringList found;
    for (const QFileInfo &page : QDir(dir.path()).entryInfoList({QStringLiteral("*.png")})) {
        // zbarimg ends with 4 when a page holds no symbol; that is an answer, not a fault.
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), page.filePath()});
        zbar.waitForFinished(-1); // as long as a busy machine takes; ctest ends a hang
        for (const QString &line : QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n')) {
            if (!line.trimmed().isEmpty() && !found.contains(line.trimmed()))
                found << line.trimmed();
        }
    }
    found.sort();
    return found;
}

bool pdfHasImages(const QString &pdfPath)
{
    const QStringList lines = QString::fromUtf8(
                                  toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}))
                                  .split(u'\n', Qt::SkipEmptyParts);
    return lines.size() > 2; // two header lines, then one line per image
}
