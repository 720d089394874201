#include "WorkBeside.h"

#include "ProgressBeside.h"
#include "ReportError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>

bool runBeside(QWidget *parent, const QString &caption,
               const std::function<void(const ReportProgress &)> &work)
{
    return runShowingProgress(parent, caption, [&](WorkProgress &progress) {
        try {
            work([&](qsizetype done, qsizetype total) { return progress.step(done, total); });
        } catch (const ReportCancelled &) {
        }
    });
}

Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    ProgressShown shown(parent, QStringLiteral("Mencetak laporan..."));
    QElapsedTimer sinceLooked;
    sinceLooked.start();
    bool stopped = false;
    const bool painted =
        report.paint(printer, printer.fromPage(), printer.toPage(),
                     [&](qsizetype done, qsizetype total) {
                         if (sinceLooked.elapsed() >= ProgressTickMs) {
                             QCoreApplication::processEvents();
                             stopped = !shown.step(done, total);
                             sinceLooked.restart();
                         }
                         return !stopped;
                     });
    if (stopped) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return Printed::Stopped;
    }
    return painted ? Printed::Done : Printed::Refused;
}

bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent)
{
    // Its own copy: the pages read back on the thread are not the ones the window reads.
    const PreparedReport pages = report;
    return runBeside(parent, QStringLiteral("Menulis file laporan..."),
                     [&](const ReportProgress &progress) {
                         exportReport(pages, format, path, title, progress);
                     });
}
