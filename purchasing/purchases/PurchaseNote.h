#pragma once

#include "Money.h"
#include "ReportData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class QWidget;

// The purchase note, read from the saved rows, for the save and for the browser's reprint.
// A line shows its quantity in the line's own unit at the price of that unit before the
// document discount and VAT; the totals show the net amount.
struct PurchaseNote {
    struct Line {
        QString kodebrg;
        QString namabrg;
        QString keterangan;
        QString sat;
        Money jumlah;
        Money harga; // the line's amount per line unit
        Money total;
    };

    qint64 number = 0;
    QDate tglbeli;
    QDate jatuhtempo;
    QString nonota;
    QString kodesupplier;
    QString supplierName;
    QString tipebayar;
    Money gross;
    Money discountPercent;
    Money vatPercent;
    Money net;
    Money paid;
    QList<Line> lines;

    // "Sisa": what was paid less the net amount (negative while something is owed).
    Money balance() const;
};

inline const QString PurchaseNoteTemplate = QStringLiteral("FakturBeli");

// The saved purchase; throws PurchaseError when there is none.
PurchaseNote readPurchaseNote(Database &db, qint64 number);

// The text note of "Dot Matrix" and "Thermal" printers, `width` characters a line (rules
// and fills never longer than 120).
QStringList purchaseNoteLines(const PurchaseNote &note, int width, const QString &userName);

// The template's data: the one-row source "tbeli_m" (the header with namasupplier, sisa and
// username), the source "tbeli_d" (kodebrg, namabrg, keterangan, jumlah, sat, harga, total)
// and the variables perusahaan, info1 and info2.
ReportData purchaseNoteData(const PurchaseNote &note, const QString &userName,
                            const QString &company, const QString &info1, const QString &info2);

// Prints the note as the station's printer kind asks: "Inkjet" the template's preview,
// "Dot Matrix" raw text, "Thermal" the lines. Throws PrintError; a template failure is
// shown by the report layer and returns false.
bool printPurchaseNote(const PurchaseNote &note, QWidget *parent = nullptr);
