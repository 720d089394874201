/*
 * Loads a named template and runs it through preview, print, export or the designer. load() finds
 * and reads the file, throwing ReportError. Each public function turns that error into a dialog
 * and returns false or nullopt. Preview, print and export lay the pages out through
 * BackgroundPages and wait with awaitPages. saidFailure() shows any layout error they recorded.
 * prepare() instead lays the pages out on the calling thread with prepareReport.
 */
#include "Report.h"

#include "BackgroundPages.h"
#include "DialogService.h"
#include "ReportDesigner.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "TemplateFiles.h"
#include "WorkBeside.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

struct Loaded {
    ReportTemplate report;
    QString path;
};

Loaded load(const QString &name)
{
    // An empty path means no file was found. The message names the template through
    // TemplateFiles::label rather than a path.
    const QString path = TemplateFiles::find(name);
    if (path.isEmpty()) {
        throw ReportError(
            QStringLiteral("Template laporan %1 tidak ditemukan.").arg(TemplateFiles::label(name)));
    }
    return {ReportTemplate::loadFile(path), path};
}

std::optional<Loaded> loadShowingError(const QString &name)
{
    try {
        return load(name);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return std::nullopt;
    }
}

// Shows why the pages could not be laid out; false when they were.
bool saidFailure(const BackgroundPages &pages)
{
    // The layout's error is held as an exception_ptr and rethrown only to reach its message. An
    // exception of another type than ReportError leaves this function uncaught.
    if (!pages.error())
        return false;
    try {
        std::rethrow_exception(pages.error());
    } catch (const ReportError &error) {
        dialogs().error(error.message());
    }
    return true;
}

// awaitPages, saying why the pages failed; "Batal" stops them.
bool awaitShowingFailure(BackgroundPages &pages, QWidget *parent, Until until)
{
    if (awaitPages(pages, parent, until))
        return true;
    // A failed wait without a recorded error did not come from the layout, so the pages are
    // cancelled.
    if (!saidFailure(pages))
        pages.cancel();
    return false;
}

// The pages laid out beside the window, which keeps painting and shows how far they are, with
// "Batal" to stop them: what the print and the export prepare with.
std::optional<PreparedReport> prepareShowingProgress(const QString &name, const ReportData &data,
                                                     QWidget *parent)
{
    const std::optional<Loaded> loaded = loadShowingError(name);
    if (!loaded)
        return std::nullopt;
    // Layout starts only with start(), after the pages object holds the template, data and file
    // label.
    BackgroundPages pages(loaded->report, data, loaded->path);
    pages.start();
    if (!awaitShowingFailure(pages, parent, Until::AllPages))
        return std::nullopt;
    // Reached only once every page was laid out (Until::AllPages).
    return pages.takeReport();
}

} // namespace

namespace Report {

ReportTemplate loadTemplate(const QString &name)
{
    return load(name).report;
}

std::optional<PreparedReport> prepare(const QString &name, const ReportData &data,
                                      const LayoutProgress &progress)
{
    try {
        const Loaded loaded = load(name);
        // Lays out on the calling thread, with progress as given. A ReportCancelled from it
        // returns nullopt without a message.
        return prepareReport(loaded.report, data, loaded.path, QLocale(), progress);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return std::nullopt;
    } catch (const ReportCancelled &) {
        return std::nullopt;
    }
}

bool showPreview(const QString &name, const ReportData &data, QWidget *parent)
{
    const std::optional<Loaded> loaded = loadShowingError(name);
    if (!loaded)
        return false;
    BackgroundPages pages(loaded->report, data, loaded->path);
    pages.start();
    // Until::FirstPage lets the preview open early. follow() then has it take up the pages still
    // coming.
    if (!awaitShowingFailure(pages, parent, Until::FirstPage))
        return false;
    ReportPreview preview(pages.report(), name, parent);
    preview.follow(pages);
    preview.exec();
    // A layout error raised while the preview was open is shown after it closes and makes the
    // result false.
    return !saidFailure(pages);
}

bool print(const QString &name, const ReportData &data, const QString &printerName)
{
    // Qt quietly keeps the default printer for a name it does not know.
    const bool known = printerName.isEmpty() || !QPrinterInfo::printerInfo(printerName).isNull();
    QPrinter printer(QPrinter::HighResolution);
    if (known && !printerName.isEmpty())
        printer.setPrinterName(printerName);
    // Also refuses a printer whose output is not the native format or that Qt reports invalid.
    if (!known || printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()) {
        dialogs().error(printerName.isEmpty()
                            ? QStringLiteral("Printer tidak tersedia.")
                            : QStringLiteral("Printer %1 tidak tersedia.").arg(printerName));
        return false;
    }
    return print(name, data, printer);
}

bool print(const QString &name, const ReportData &data, QPrinter &printer)
{
    // With no parent window for the progress.
    std::optional<PreparedReport> prepared = prepareShowingProgress(name, data, nullptr);
    if (!prepared)
        return false;
    printer.setDocName(name);
    // Full-page mode makes painting start at the paper's corner rather than the printable area's.
    printer.setFullPage(true);
    try {
        // Both Stopped and Refused give false.
        return printShowingProgress(*prepared, printer, nullptr) == Printed::Done;
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
}

bool exportTo(const QString &name, const ReportData &data, ExportFormat format, const QString &path)
{
    std::optional<PreparedReport> prepared = prepareShowingProgress(name, data, nullptr);
    if (!prepared)
        return false;
    try {
        // False when the export was stopped with "Batal".
        return exportBeside(*prepared, format, path, name, nullptr);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
}

bool design(const QString &name, const ReportData &sample, QWidget *parent)
{
    try {
        const Loaded loaded = load(name);
        // The designer saves to TemplateFiles::savePath(name), which need not be the path the
        // template was read from.
        ReportDesigner designer(loaded.report, sample, TemplateFiles::savePath(name), parent);
        designer.exec();
        // True once the designer has run, whether or not anything was saved.
        return true;
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
}

} // namespace Report
