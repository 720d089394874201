#pragma once

#include "Money.h"
#include "ReportData.h"
#include "ReturnNote.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class QWidget;

// The note of a manual sales return, read from its saved rows, so a reprint and a second
// copy show what was stored.
struct ManualReturnNote {
    struct Line {
        QString kodebrg;
        QString namabrg;
        QString keterangan;
        QString satuan;
        Money jumlah;
        Money hargajual;
        Money total;
    };

    qint64 noret = 0;
    QDate tglret;
    QDateTime tgledit;
    QString idmember;
    QString namamember;
    QString alamat;
    QString telp;
    QString kota;
    Money nilaijual;
    QString userid;
    QString username;
    QString host;
    QList<Line> lines;
};

// The saved return; throws DocumentRefused when there is none.
ManualReturnNote readManualReturnNote(Database &db, qint64 noret);

// The text note of "Dot Matrix" and "Thermal" printers, `width` characters a line, closed
// by the receipt's first two footer lines.
QStringList manualReturnNoteLines(const ManualReturnNote &note, int width,
                                  const NoteHeader &header, const QStringList &footer);

// The data of Report/ManualRJ.lrf: the one-row source "master" (every header field above)
// and "detail" (the lines), and the variables perusahaan, info1 and info2.
ReportData manualReturnNoteData(const ManualReturnNote &note, const NoteHeader &header);

// Prints the note as the station's printer kind asks: the template (previewed unless the
// shop prints without preview) or the text note. Returns the text printed, which a second
// copy prints again; empty for the template or a kind that prints nothing. Throws PrintError.
QString printManualReturnNote(const ManualReturnNote &note, QWidget *parent = nullptr);
// Prints a text note on the station's text printer ("Dot Matrix" or "Thermal").
void printNoteText(const QString &text);
