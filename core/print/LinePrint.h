#pragma once

#include "PrinterSettings.h"

#include <QStringList>

class QPrinter;

// Prints the lines, one under the other in the configured font, on the printer at
// settings.printerIndex of the system list with paper settings.paperName, as the job
// "FAKTUR PENJUALAN". A font size below 1 is replaced by 8, also in settings. Returns
// once the job is handed to the system; throws PrintError when it cannot be printed.
void printLines(PrinterSettings &settings, const QStringList &lines);

// Draws the lines on a printer already chosen and set up, starting a new page when a
// line reaches the bottom limit (page height less the top margin) and another follows.
void printLines(QPrinter &printer, PrinterSettings &settings, const QStringList &lines);
