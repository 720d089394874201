#pragma once

#include "PreparedReport.h"
#include "ReportData.h"
#include "ReportExport.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// What a window does with a template: name it ("FakturJual", "Laporan/Jual"), hand over
// its rows and values, and preview, print, export or design it. A template that is
// missing, broken or asks for a field the data lacks gives a message naming the file
// and prints nothing; these functions then return false.
namespace Report {

// Finds and reads Report/<name>.lrf; throws ReportError naming the file.
ReportTemplate loadTemplate(const QString &name);

// The filled pages, or nullopt after the message was shown (or, stopped by progress,
// without one).
std::optional<PreparedReport> prepare(const QString &name, const ReportData &data,
                                      const LayoutProgress &progress = {});
// Opens the preview modally as soon as its first page is laid out beside the window (for a
// template formatting the page count: once every page was counted); the rest follow as they
// come.
bool showPreview(const QString &name, const ReportData &data, QWidget *parent = nullptr);

// Prints every page once without a preview, on the named printer (empty: the default).
bool print(const QString &name, const ReportData &data, const QString &printerName = {});
// The same on a printer the caller set up (a PDF file, a chosen page range).
bool print(const QString &name, const ReportData &data, QPrinter &printer);

// Writes the file beside the window as well; stopped, it leaves none.
bool exportTo(const QString &name, const ReportData &data, ExportFormat format,
              const QString &path);

// Opens the designer modally on the template, previewing it with the given rows; it
// saves to Report/<name>.lrf in the working folder.
bool design(const QString &name, const ReportData &sample, QWidget *parent = nullptr);

} // namespace Report
