#pragma once

#include <QString>

// The per-PC printer settings of the main window, as Setting.ini holds them.
struct PrinterSettings {
    // "Inkjet", "Dot Matrix" or "Thermal".
    QString kind = QStringLiteral("Inkjet");
    // Place of the printer in the system's printer list (systemPrinterNames()).
    int printerIndex = 0;
    // A paper of that printer; empty keeps the printer's own paper.
    QString paperName = QStringLiteral("A4 210 x 297 mm");
    QString fontName = QStringLiteral("Lucida Console");
    // Points; a line print replaces a size below 1 with 8.
    int fontSize = 7;
    // Printer pixels; the top margin is also kept free at the bottom of a page.
    int leftMargin = 10;
    int topMargin = 5;
    // Characters per receipt line.
    int receiptWidth = 40;
};
