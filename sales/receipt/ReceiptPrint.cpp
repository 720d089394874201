/*
 * Routes a sale's receipt to the printer kind held in MainState::PrinterKind. "Inkjet" fills a
 * report template from saleReportData and then prints or previews it. "Dot Matrix" and "Thermal"
 * are given the text lines from receiptLines. printSaleReceipt builds those text lines first and
 * returns them whatever the kind, so the caller can pass them on to receiptMessage.
 */
#include "ReceiptPrint.h"

#include "MainState.h"
#include "ReceiptSources.h"
#include "Report.h"

namespace {

const QString Inkjet = QStringLiteral("Inkjet");

void printTemplate(MainState &state, const QString &name, const ReceiptLayout &layout,
                   const ReceiptSale &sale, const QString &phone, QWidget *parent)
{
    const ReportData data = saleReportData(sale, phone, layout);
    // OptPrintWithoutPreview sends the filled template straight to the printer; otherwise the
    // preview window opens over parent.
    if (state.OptPrintWithoutPreview)
        Report::print(name, data);
    else
        Report::showPreview(name, data, parent);
}

} // namespace

QStringList printSaleReceipt(MainState &state, const ReceiptLayout &layout, const ReceiptSale &sale,
                             const QString &phone, QWidget *parent)
{
    const QStringList lines = receiptLines(layout, sale);
    if (state.PrinterKind == Inkjet)
        printTemplate(state, SaleInvoiceTemplate, layout, sale, phone, parent);
    else
        printTextReceipt(state, lines);
    return lines;
}

void printTextReceipt(MainState &state, const QStringList &lines)
{
    if (state.PrinterKind == u"Dot Matrix")
        state.PrintRaw(rawReceiptText(lines));
    else if (state.PrinterKind == u"Thermal")
        state.PrintLines(lines);
}

QString receiptMessage(const MainState &state, const QStringList &lines, bool printed)
{
    // The five feed lines from withPaperFeed are added only when printed is true and the kind is
    // "Dot Matrix"; every other case sends the lines as they are.
    return outboxText(printed && state.PrinterKind == u"Dot Matrix" ? withPaperFeed(lines) : lines);
}

void printDeliveryNote(MainState &state, const ReceiptLayout &layout, const ReceiptSale &sale,
                       const QString &phone, QWidget *parent)
{
    if (state.PrinterKind == Inkjet)
        printTemplate(state, DeliveryNoteTemplate, layout, sale, phone, parent);
}
