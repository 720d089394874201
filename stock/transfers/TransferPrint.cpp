/*
 * Prints transfer notes on the station's printer, chosen by PrinterKind: Inkjet gets a report
 * template, printed directly or shown in preview per the station option, while Dot Matrix and
 * Thermal get text lines built from the saved transfer; any other kind prints nothing. The shop
 * heading comes from stationNoteShop in each case, and the transfer is read through the CN1
 * database.
 */
#include "TransferPrint.h"

#include "MainState.h"
#include "Report.h"
#include "StockNote.h"

namespace {

const QString Inkjet = QStringLiteral("Inkjet");

void printTemplate(const QString &name, const ReportData &data, QWidget *parent)
{
    if (mainState().OptPrintWithoutPreview)
        Report::print(name, data);
    else
        Report::showPreview(name, data, parent);
}

} // namespace

NoteShop stationNoteShop()
{
    const MainState &s = mainState();
    return {s.CompanyName, s.ReceiptInfo1, s.ReceiptInfo2,    s.ReceiptFooter,
            s.UserName,    s.ReceiptWidth, s.OptPrintAddress, s.OptPrintNik};
}

ReportData transferNoteData(qint64 number)
{
    return transferReportData(readTransferNote(mainState().CN1, number),
                              QStringLiteral("tpindah_m"), QStringLiteral("tpindah_d"),
                              stationNoteShop());
}

QStringList printTransferNote(qint64 number, const NoteStyle &style, QWidget *parent)
{
    MainState &state = mainState();
    // Inkjet prints from the template and returns no lines; an unknown kind also returns none.
    if (state.PrinterKind == Inkjet) {
        printTemplate(TransferNoteTemplate, transferNoteData(number), parent);
        return {};
    }
    if (state.PrinterKind != QStringLiteral("Dot Matrix")
        && state.PrinterKind != QStringLiteral("Thermal"))
        return {};
    const QStringList lines =
        transferNoteLines(stationNoteShop(), style, readTransferNote(state.CN1, number));
    printTextNote(lines);
    return lines;
}

void printTextNote(const QStringList &lines)
{
    MainState &state = mainState();
    if (state.PrinterKind == QStringLiteral("Dot Matrix")) {
        // Dot Matrix gets the lines as one raw string from dotMatrixText with a closing newline;
        // Thermal gets them line by line.
        state.PrintRaw(dotMatrixText(lines) + u'\n');
    } else if (state.PrinterKind == QStringLiteral("Thermal")) {
        state.PrintLines(lines);
    }
}

void printDeliveryNote(qint64 number, QWidget *parent)
{
    // A delivery note is printed only on Inkjet, filling the tjual_m and tjual_d sources.
    if (mainState().PrinterKind != Inkjet)
        return;
    printTemplate(TransferDeliveryNoteTemplate,
                  transferReportData(readTransferNote(mainState().CN1, number),
                                     QStringLiteral("tjual_m"), QStringLiteral("tjual_d"),
                                     stationNoteShop()),
                  parent);
}
