#pragma once

#include "PreparedReport.h"
#include "ReportExport.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// Prints the printer's page range on the window's thread, where the printer's system wants
// it, the window painting between pages and showing how far it is. The pages are drawn into
// a PDF file written whole: a printer gets it as one job once every page is drawn, a PDF
// printer's output file is put in place. "Batal" stops it with no job sent and no file
// written. An output file that is the open database or its -wal or -shm is refused with a
// message and stops it untouched. A print the file or the printer's system refused throws
// ReportError, naming the report, the printer and the reason.
enum class Printed { Done, Stopped };
Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent);

// exportReport beside the window: false when "Batal" stopped it, leaving no file; a failure
// throws ReportError.
bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent);

// savePreparedReport beside the window: false when "Batal" stopped it, leaving no file and
// an older one as it was; a failure throws ReportError.
bool saveBeside(const PreparedReport &report, const QString &path, QWidget *parent);
// loadPreparedReport beside the window: nothing when "Batal" stopped it; a file that cannot
// be read throws ReportError.
std::optional<PreparedReport> openBeside(const QString &path, QWidget *parent);
