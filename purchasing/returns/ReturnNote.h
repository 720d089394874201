#pragma once

#include "Money.h"
#include "ReportData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class QWidget;

// The note of a saved return against a sale or a purchase, read from its saved rows.
struct ReturnNote {
    struct Line {
        QString namabrg;
        QString keterangan;
        QString sat;
        Money jumlah;   // returnable when the return was made
        Money direturn;
        Money harga;    // a sale: the unit price; a purchase: the cost of one line unit
        Money ppn;
        Money total;    // the returned value
    };

    bool sale = true;
    qint64 noreturn = 0;
    qint64 document = 0; // the sale's or purchase's number
    QDate tglreturn;
    QString partner; // the member's or supplier's name
    Money total;
    QList<Line> lines; // the lines with something returned

    QString templateName() const;
};

// The saved return; throws PurchaseError when there is none.
ReturnNote readSalesReturnNote(Database &db, qint64 noreturn);
ReturnNote readPurchaseReturnNote(Database &db, qint64 noreturn);

struct NoteHeader {
    QString company;
    QString info1;
    QString info2;
    QString userName;
};

// The text note of "Dot Matrix" and "Thermal" printers, `width` characters a line.
QStringList returnNoteLines(const ReturnNote &note, int width, const NoteHeader &header);

// The template's data: the one-row source "treturn_m" (noreturn, tglreturn, nomor, nama,
// nilaireturn, username), the source "treturn_d" (namabrg, keterangan, sat, jumlah,
// direturn, harga, ppn, total) and the variables perusahaan, info1 and info2.
ReportData returnNoteData(const ReturnNote &note, const NoteHeader &header);

// The station's header texts.
NoteHeader stationNoteHeader();

// Prints the note as the station's printer kind asks. Throws PrintError; a template
// failure is shown by the report layer and returns false.
bool printReturnNote(const ReturnNote &note, QWidget *parent = nullptr);
