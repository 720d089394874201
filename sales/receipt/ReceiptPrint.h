#pragma once

#include "SaleReceipt.h"

class MainState;
class QWidget;

inline const QString SaleInvoiceTemplate = QStringLiteral("FakturJual");
inline const QString DeliveryNoteTemplate = QStringLiteral("SuratJalan");

// Prints the receipt in the station's printer kind: "Inkjet" through the invoice template
// (previewed unless the shop prints without preview), "Dot Matrix" as raw text, "Thermal"
// line by line. Gives the text lines (for the second copy and the WA message). Printer and
// template errors are thrown (PrintError, ReportError) for the caller to show.
QStringList printSaleReceipt(MainState &state, const ReceiptLayout &layout, const ReceiptSale &sale,
                             const QString &phone, QWidget *parent);
// Text lines raw on "Dot Matrix", line by line on "Thermal"; nothing on other kinds.
void printTextReceipt(MainState &state, const QStringList &lines);
// The outbox message of the receipt lines; a receipt printed on "Dot Matrix" carries its
// paper feed into the message as well.
QString receiptMessage(const MainState &state, const QStringList &lines, bool printed);
// The delivery note, for "Inkjet" only.
void printDeliveryNote(MainState &state, const ReceiptLayout &layout, const ReceiptSale &sale,
                       const QString &phone, QWidget *parent);
