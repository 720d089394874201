#pragma once

#include "PreparedReport.h"
#include "ReportExport.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Runs work on a thread beside the window, which keeps painting and shows how far the work
// is; the progress work is given answers false after "Batal". False when stopped that way
// (work then throws ReportCancelled or returns); anything else work throws is thrown here.
bool runBeside(QWidget *parent, const QString &caption,
               const std::function<void(const ReportProgress &)> &work);

// Prints the printer's page range on the window's thread, where the printer's system wants
// it, the window painting between pages and showing how far it is. "Batal" stops it and
// withdraws the job, a PDF printer's half-written file with it.
enum class Printed { Done, Stopped, Refused };
Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent);

// exportReport beside the window: false when "Batal" stopped it, leaving no file; a failure
// throws ReportError.
bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent);
