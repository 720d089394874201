#include "WorkBeside.h"

#include "DialogService.h"
#include "FileProblem.h"
#include "PdfJob.h"
#include "PreparedReportFile.h"
#include "ProgressBeside.h"
#include "ReportError.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include <optional>

namespace {

ReportError notPrinted(const QPrinter &printer, const QString &reason)
{
    const QString where = printer.outputFormat() == QPrinter::NativeFormat
                              ? QStringLiteral("printer %1").arg(printer.printerName())
                              : QStringLiteral("file %1").arg(printer.outputFileName());
    return ReportError(
        QStringLiteral("Laporan %1 gagal dicetak ke %2: %3").arg(printer.docName(), where, reason));
}

// Draws the printer's pages into a PDF file at `path`, written whole, the window painting
// between pages and showing how far it is: the paper, or nothing when "Batal" stopped it,
// leaving no new file. Throws ReportError when the file cannot be written.
std::optional<QPageSize> drawShowingProgress(const PreparedReport &report, const QPrinter &printer,
                                             const QString &path, QWidget *parent)
{
    WholeFile file(path);
    QPdfWriter writer(&file);
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    ProgressShown shown(parent, QStringLiteral("Mencetak laporan..."));
    QElapsedTimer sinceLooked;
    sinceLooked.start();
    bool stopped = false;
    const ReportProgress progress = [&](qsizetype done, qsizetype total) {
        if (sinceLooked.elapsed() >= ProgressTickMs) {
            QCoreApplication::processEvents();
            stopped = !shown.step(done, total);
            sinceLooked.restart();
        }
        return !stopped;
    };
    const bool painted = report.paint(writer, printer.fromPage(), printer.toPage(), progress);
    if (stopped)
        return std::nullopt;
    const QString failure =
        painted ? file.finish() : QStringLiteral("halaman tidak dapat digambar");
    if (!failure.isEmpty())
        throw notPrinted(printer, failure);
    return writer.pageLayout().pageSize();
}

// Qt's printer sends whatever was drawn once its painter ends, stopped or not: the pages are
// drawn to a file of the program's own in the temp folder and reach the printer only whole.
Printed printThroughFile(const PreparedReport &report, const QPrinter &printer, QWidget *parent)
{
    // Holds a name of its own; the drawn file takes its place and goes with it.
    QTemporaryFile named(QDir::tempPath() + u"/verdan-cetak-XXXXXX.pdf"_qs);
    if (!named.open())
        throw notPrinted(printer, QStringLiteral("File sementara %1 tidak dapat dibuat: %2")
                                      .arg(named.fileTemplate(), fileProblemText(named)));
    const std::optional<QPageSize> paper =
        drawShowingProgress(report, printer, named.fileName(), parent);
    if (!paper)
        return Printed::Stopped;
    if (const QString refused = printPdfFile(printer, *paper, named.fileName()); !refused.isEmpty())
        throw notPrinted(printer, refused);
    return Printed::Done;
}

} // namespace

Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return printThroughFile(report, printer, parent);
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && dialogs().refusedAsOpenDatabase(file))
        return Printed::Stopped;
    return drawShowingProgress(report, printer, file, parent) ? Printed::Done : Printed::Stopped;
}

namespace {

// Runs work on a report's pages beside the window, telling it how far it is; false when
// "Batal" stopped it.
bool runOverPages(QWidget *parent, const QString &caption,
                  const std::function<void(const ReportProgress &)> &work)
{
    return runShowingProgress(parent, caption, ProgressKind::Figure, [&](WorkProgress &progress) {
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
