#pragma once

#include "Money.h"
#include "ReportData.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
struct TransferLine;

// A saved transfer as its note prints it: the header with its member and user, the lines
// as stored.
struct TransferNote {
    qint64 nojual = 0;
    QDate tgljual;
    QString idmember;
    QString namamember;
    QString alias;
    QString alamat;
    QString kota;
    QString telp;
    QString nik;
    Money nilaijual;
    QString userid;
    QString username;
    struct Line {
        QString kodebrg;
        QString namabrg;
        Money jumlah;
        QString satuan;
        Money kali;
        Money hargajual;
        Money total;
        QString keterangan;
    };
    QList<Line> lines;
};

// The saved transfer; number 0 when there is none, which prints empty header values.
TransferNote readTransferNote(Database &db, qint64 number);

// What the shop and the station put on every text note.
struct NoteShop {
    QString company;
    QString info1;
    QString info2;
    QStringList footer; // the receipt footer lines
    QString userName;   // the user printing now
    int width = 40;
    bool printAddress = false;
    bool printNik = false;
};

// Which lines a text note has: the note printed after a save shows the time now, the
// window's reprint a column heading, the browser's reprint the two footer lines.
struct NoteStyle {
    bool timeNow = false;
    bool columnHeading = false;
    bool nik = true;
    bool footer = false;
    QDateTime now{};
};

QStringList transferNoteLines(const NoteShop &shop, const NoteStyle &style,
                              const TransferNote &note);

// A member as the transfer window shows it; nothing when the id is unknown.
struct MemberContact {
    QString namamember;
    QString alamat;
    QString kota;
    QString telp;
};
std::optional<MemberContact> readMemberContact(Database &db, const QString &idmember);

// The order memo of the lines on screen, before any save.
struct MemoHeading {
    QDate date;
    QString idmember;
    QString namamember;
    QString alamat;
    QString kota;
    QString telp;
    QString totalText;
};
QStringList transferMemoLines(const NoteShop &shop, const MemoHeading &heading,
                              const QList<TransferLine> &lines);

// The note's template data: the header as source `header` and the lines as `lines` (the
// transfer templates use tpindah_m and tpindah_d, the delivery note tjual_m and tjual_d).
ReportData transferReportData(const TransferNote &note, const QString &header,
                              const QString &lines, const NoteShop &shop);
