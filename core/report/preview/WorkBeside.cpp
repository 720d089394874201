#include "WorkBeside.h"

#include "DialogService.h"
#include "PdfJob.h"
#include "PreparedReportFile.h"
#include "ProgressBeside.h"
#include "ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

namespace {

// Draws the pages fromPage..toPage beside the window, which paints between pages and shows how
// far it is; "Batal" stops it.
Printed paintShowingProgress(const PreparedReport &report, QPagedPaintDevice &device, int fromPage,
                             int toPage, QWidget *parent)
{
    ProgressShown shown(parent, QStringLiteral("Mencetak laporan..."));
    QElapsedTimer sinceLooked;
    sinceLooked.start();
    bool stopped = false;
    const bool painted =
        report.paint(device, fromPage, toPage, [&](qsizetype done, qsizetype total) {
            if (sinceLooked.elapsed() >= ProgressTickMs) {
                QCoreApplication::processEvents();
                stopped = !shown.step(done, total);
                sinceLooked.restart();
            }
            return !stopped;
        });
    if (stopped)
        return Printed::Stopped;
    return painted ? Printed::Done : Printed::Refused;
}

// Qt's printer sends whatever was drawn once its painter ends, stopped or not: the pages are
// drawn to a file of the program's own in the temp folder and reach the printer only whole.
Printed printThroughFile(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    QTemporaryFile file(QDir::tempPath() + u"/verdan-cetak-XXXXXX.pdf"_qs);
    if (!file.open())
        return Printed::Refused;
    QPdfWriter writer(&file);
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    const Printed painted =
        paintShowingProgress(report, writer, printer.fromPage(), printer.toPage(), parent);
    if (painted != Printed::Done)
        return painted;
    if (!file.flush())
        return Printed::Refused;
    return printPdfFile(printer, writer.pageLayout().pageSize(), file.fileName())
               ? Printed::Done
               : Printed::Refused;
}

} // namespace

Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return printThroughFile(report, printer, parent);
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && dialogs().refusedAsOpenDatabase(file))
        return Printed::Stopped;
    // Asked before the printer opens it: a file that was there is the user's, stopped or not.
    const bool created = !file.isEmpty() && !QFileInfo::exists(file);
    const Printed printed =
        paintShowingProgress(report, printer, printer.fromPage(), printer.toPage(), parent);
    if (printed == Printed::Stopped && created)
        QFile::remove(file);
    return printed;
}

namespace {

// Runs work on a report's pages beside the window, telling it how far it is; false when
// "Batal" stopped it.
bool runOverPages(QWidget *parent, const QString &caption,
                  const std::function<void(const ReportProgress &)> &work)
{
    return runShowingProgress(parent, caption, [&](WorkProgress &progress) {
        try {
            work([&progress](qsizetype done, qsizetype total) {
                return progress.step(done, total);
            });
        } catch (const ReportCancelled &) {
        }
    });
}

} // namespace

bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent)
{
    // Its own copy: the pages read back on the thread are not the ones the window reads.
    const PreparedReport pages = report;
    return runOverPages(parent, QStringLiteral("Menulis file laporan..."),
                        [&](const ReportProgress &progress) {
                            exportReport(pages, format, path, title, progress);
                        });
}

bool saveBeside(const PreparedReport &report, const QString &path, QWidget *parent)
{
    const PreparedReport pages = report;
    return runOverPages(
        parent, QStringLiteral("Menyimpan laporan..."),
        [&](const ReportProgress &progress) { savePreparedReport(pages, path, progress); });
}

std::optional<PreparedReport> openBeside(const QString &path, QWidget *parent)
{
    PreparedReport opened;
    const bool whole = runOverPages(
        parent, QStringLiteral("Membuka laporan..."),
        [&](const ReportProgress &progress) { opened = loadPreparedReport(path, progress); });
    if (!whole)
        return std::nullopt;
    return opened;
}
