/*
 * Prints plain lines through Qt's painter. The first overload finds the chosen CUPS printer by
 * index, sets its paper and job name and hands over to the second, which draws the lines page by
 * page; every failure surfaces as a PrintError carrying a message for the user.
 */
#include "LinePrint.h"

#include "PrintError.h"
#include "PrinterList.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Tries each supported size bearing the stored name; a size the printer rejects moves on to the
// next, and when none is taken it throws.
void choosePaper(QPrinter &printer, const QPrinterInfo &info, const QString &paperName)
{
    if (paperName.isEmpty())
        return;
    for (const QPageSize &size : info.supportedPageSizes()) {
        if (size.name() == paperName && printer.setPageSize(size))
            return;
    }
    throw PrintError(
        u"Ukuran kertas \"%1\" tidak tersedia pada printer %2. "
        "Pilih ulang ukuran kertas di menu Option."_qs.arg(paperName, info.printerName()));
}

PrintError printFailed(const QPrinter &printer)
{
    return PrintError(u"Gagal mencetak ke printer %1."_qs.arg(printer.printerName()));
}

} // namespace

void printLines(PrinterSettings &settings, const QStringList &lines)
{
    const QString name = printerName(PrinterList().at(settings.printerIndex));
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw PrintError(u"Printer %1 tidak ditemukan."_qs.arg(name));

    QPrinter printer(info, QPrinter::HighResolution);
    choosePaper(printer, info, settings.paperName);
    printer.setDocName(u"FAKTUR PENJUALAN"_qs);
    printLines(printer, settings, lines);
}

void printLines(QPrinter &printer, PrinterSettings &settings, const QStringList &lines)
{
    if (settings.fontSize < 1)
        settings.fontSize = 8;

    QPainter painter;
    if (!painter.begin(&printer))
        throw printFailed(printer);
    painter.setFont(QFont(settings.fontName, settings.fontSize));
    const QFontMetrics metrics = painter.fontMetrics();
    // Example: a page 1000 pixels high with a top margin of 5 gives a limit of 995, leaving 5
    // pixels free at the bottom.
    const int bottomLimit = printer.height() - settings.topMargin;

    // Leaving early still ends the job: the painter sends what was drawn.
    int y = settings.topMargin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.drawText(settings.leftMargin, y + metrics.ascent(), lines[i]);
        y += metrics.height();
        if (y >= bottomLimit) {
            // A new page is started only when another line follows, so a last line that fills a
            // page leaves no blank page behind.
            if (i + 1 < lines.size() && !printer.newPage())
                throw printFailed(printer);
            y = settings.topMargin;
        }
        // Keeps the window painted during a long print without taking new clicks.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!painter.end())
        throw printFailed(printer);
}
