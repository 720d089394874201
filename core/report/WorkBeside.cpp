/*
 * Prints and exports prepared reports while the window stays responsive. printShowingProgress
 * paints on the calling thread and returns to the event loop at most every ProgressTickMs, so the
 * progress display and "Batal" keep working. exportBeside copies the report and runs exportReport
 * through runShowingProgress, handing it that run's progress.
 */
#include "WorkBeside.h"

#include "ProgressBeside.h"
#include "ReportError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>

Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    ProgressShown shown(parent, QStringLiteral("Mencetak laporan..."));
    QElapsedTimer sinceLooked;
    sinceLooked.start();
    bool stopped = false;
    // Paints only the printer's own page range (fromPage to toPage).
    const bool painted =
        report.paint(printer, printer.fromPage(), printer.toPage(),
                     [&](qsizetype done, qsizetype total) {
                         // Between ticks, the callback only repeats the last answer, without
                         // handling events.
                         if (sinceLooked.elapsed() >= ProgressTickMs) {
                             QCoreApplication::processEvents();
                             // Once step answers false, every later call returns false, which
                             // tells paint to stop.
                             stopped = !shown.step(done, total);
                             sinceLooked.restart();
                         }
                         return !stopped;
                     });
    if (stopped) {
        // Only a PDF printer with a file name leaves a file to delete.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return Printed::Stopped;
    }
    // A paint that fails without being stopped is Refused.
    return painted ? Printed::Done : Printed::Refused;
}

bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent)
{
    // Its own copy: the pages read back on the thread are not the ones the window reads.
    const PreparedReport pages = report;
    return runShowingProgress(
        parent, QStringLiteral("Menulis file laporan..."), [&](WorkProgress &progress) {
            try {
                exportReport(pages, format, path, title, [&](qsizetype done, qsizetype total) {
                    return progress.step(done, total);
                });
            } catch (const ReportCancelled &) {
            }
        });
}
