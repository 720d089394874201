#pragma once

#include "SheetImport.h"

#include <functional>

class QWidget;
class TFDialogImport;

// The "Import From Excel" of a window: asks for the workbook, opens a new log window and
// imports the sheet's rows batch by batch while the program stays usable; the log window's
// stop button, or closing it, ends the import after the batch under way. finished runs once
// the import is over (the window refreshes its grid). A file that cannot be read is shown
// and nothing is written. The log window, or nothing when no file was imported.
TFDialogImport *importFromWorkbook(QWidget *owner, RowHandler handler,
                                   std::function<void()> finished);

// The same for a workbook already chosen.
TFDialogImport *importWorkbookFile(QWidget *owner, const QString &path, RowHandler handler,
                                   std::function<void()> finished);
