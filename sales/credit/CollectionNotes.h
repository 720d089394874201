#pragma once

#include "ReportData.h"
#include "SaleReceipt.h"

#include <QDate>

class Database;
class MainState;
class QWidget;

inline const QString InstalmentTemplate = QStringLiteral("FakturBayarJual");
inline const QString SettlementTemplate = QStringLiteral("CetakBayarJual");

// An instalment's note, with the figures the payment window showed.
struct InstalmentNote {
    qint64 number = 0;
    qint64 paymentId = 0;
    QString cashier;
    QDate paidOn;
    QString customer; // "id (name)"
    QDate dueDate;
    Money total; // the charge without the fee
    Money fine;  // the fee stored
    Money totalWithFine;
    Money owedBefore;         // owed before this instalment
    Money paid;               // this instalment
    Money owed;               // still owed after it
    QList<ReceiptItem> items; // quantities net of returns
};

// The sale's lines for the note, the quantity net of what was returned.
QList<ReceiptItem> noteItems(Database &db, qint64 number);
QStringList instalmentNoteLines(const ReceiptLayout &layout, const InstalmentNote &note);
// The template's data: the lines "tjual_d" (kodebrg, namabrg, jumlah net of returns, sat,
// hargajual, disc, disk, ppn, total, keterangan), the one-row "tbayarjual" (id, nojual,
// tglbayar, pelanggan, jatuhtempo, userid, total, denda, totaldenda, hutang, bayar, sisa) and
// perusahaan, info1, info2.
ReportData instalmentReportData(const InstalmentNote &note, const ReceiptLayout &layout);

// One sale of a settlement's note.
struct SettledRow {
    qint64 number = 0;
    QDate saleDate;
    Money total; // the sale with its fee
    Money owed;  // before the settlement
    Money paid;
};

struct SettlementNote {
    QDate paidOn;
    QString memberId;
    QString memberName;
    QString cashier;
    QList<SettledRow> rows;
    Money listTotal; // every listed sale's total
    Money owedTotal; // every listed sale's owed amount
    Money paid;
    Money discount;
    Money toPay;     // paid less the discount
    Money owedAfter; // owedTotal less paid
};

QStringList settlementNoteLines(const ReceiptLayout &layout, const SettlementNote &note);
// The template's data: the rows "master" (nojual, tgljual, total, piutang, bayar), the
// one-row "tcetak" (id, nama, diskon, sisabayar, tglbayar, sisapiutang, bayar) and
// perusahaan, info1, info2.
ReportData settlementReportData(const SettlementNote &note, const ReceiptLayout &layout);

// Prints a note in the station's printer kind: "Inkjet" through the template (preview),
// "Dot Matrix" raw, "Thermal" line by line. Printer and template errors are thrown.
void printCollectionNote(MainState &state, const QString &templateName, const ReportData &data,
                         const QStringList &lines, QWidget *parent);
