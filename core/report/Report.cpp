#include "Report.h"

#include "DialogService.h"
#include "ReportDesigner.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "TemplateFiles.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace {

constexpr int ProgressAfterMs = 500;

struct Loaded {
    ReportTemplate report;
    QString path;
};

Loaded load(const QString &name)
{
    const QString path = TemplateFiles::find(name);
    if (path.isEmpty()) {
        throw ReportError(
            QStringLiteral("Template laporan %1 tidak ditemukan.").arg(TemplateFiles::label(name)));
    }
    return {ReportTemplate::loadFile(path), path};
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
        return prepareReport(loaded.report, data, loaded.path, QLocale(), progress);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return std::nullopt;
    } catch (const ReportCancelled &) {
        return std::nullopt;
    }
}

std::optional<PreparedReport> prepareShowingProgress(const QString &name, const ReportData &data,
                                                     QWidget *parent)
{
    // Shown only when the pages take longer than a moment; its button stops them.
    QProgressDialog shown(QStringLiteral("Menyiapkan halaman laporan..."),
                          QStringLiteral("Batal"), 0, 1, parent);
    shown.setWindowModality(Qt::ApplicationModal);
    shown.setMinimumDuration(ProgressAfterMs);
    shown.setAutoReset(false);
    shown.setValue(0);
    return prepare(name, data, [&shown](qsizetype done, qsizetype total) {
        shown.setMaximum(int(total));
        shown.setValue(int(done));
        return !shown.wasCanceled();
    });
}

bool showPreview(const QString &name, const ReportData &data, QWidget *parent)
{
    std::optional<PreparedReport> prepared = prepareShowingProgress(name, data, parent);
    if (!prepared)
        return false;
    ReportPreview preview(std::move(*prepared), name, parent);
    preview.exec();
    return true;
}

bool print(const QString &name, const ReportData &data, const QString &printerName)
{
    // Qt quietly keeps the default printer for a name it does not know.
    const bool known = printerName.isEmpty() || !QPrinterInfo::printerInfo(printerName).isNull();
    QPrinter printer(QPrinter::HighResolution);
    if (known && !printerName.isEmpty())
        printer.setPrinterName(printerName);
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
    std::optional<PreparedReport> prepared = prepareShowingProgress(name, data, nullptr);
    if (!prepared)
        return false;
    printer.setDocName(name);
    printer.setFullPage(true);
    if (!prepared->paint(printer, printer.fromPage(), printer.toPage())) {
        dialogs().error(QStringLiteral("Laporan %1 gagal dicetak ke printer %2.")
                            .arg(TemplateFiles::label(name), printer.printerName()));
        return false;
    }
    return true;
}

bool exportTo(const QString &name, const ReportData &data, ExportFormat format, const QString &path)
{
    std::optional<PreparedReport> prepared = prepareShowingProgress(name, data, nullptr);
    if (!prepared)
        return false;
    try {
        exportReport(*prepared, format, path, name);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
    return true;
}

bool design(const QString &name, const ReportData &sample, QWidget *parent)
{
    try {
        const Loaded loaded = load(name);
        ReportDesigner designer(loaded.report, sample, TemplateFiles::savePath(name), parent);
        designer.exec();
        return true;
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
}

} // namespace Report
