#pragma once

#include "Money.h"
#include "ReportData.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct Disposal;
struct StockCount;

// The shop and document lines at the top of a text note.
struct NoteHeading {
    QString company;
    QString info1;
    QString info2;
    qint64 number = 0;
    QString userName;
    QDate date;
};

// What a text note prints, laid out by textNoteLines in the order of the fields: a title
// between rules, the shop and document lines, the parties, the column titles over the items,
// the total and the closing lines. Built by name: the braced fields may be left out.
struct TextNote {
    QString title{}; // empty: none
    NoteHeading heading;
    QString dateSuffix{};  // follows the date as it stands, such as a time
    QStringList parties{}; // the customer, supplier and the like, under the date
    QString columns{};     // empty: the items follow the rule
    QStringList items{};
    QString totalLabel = QStringLiteral("Total Rp");
    QString total; // the amount as printed, right-aligned in 11 columns after the label
    QStringList closing{};
};
QStringList textNoteLines(const TextNote &note, int width);

// The receipt footer's first two lines, empty where it has fewer.
QStringList noteFooter(const QStringList &footer);
// What a "Dot Matrix" printer is sent: the lines and five blank ones that feed the paper out.
QString dotMatrixText(const QStringList &lines);
// The shop's lines as a note template's variables perusahaan, info1 and info2.
void setNoteShop(ReportData &data, const QString &company, const QString &info1,
                 const QString &info2);

// n blanks, and a rule of width dashes (each at most 120).
QString noteBlanks(int n);
QString noteRule(int width);
// A text right-aligned in n columns; a longer text is kept whole.
QString rightAligned(const QString &text, int n);
// An amount as "#,###": grouped whole number, empty for zero.
QString noteAmount(Money value);

// The text notes of "Dot Matrix" and "Thermal" printers, width columns wide.
QStringList disposalNote(const NoteHeading &heading, const Disposal &disposal, int width);
QStringList stockCountNote(const NoteHeading &heading, const StockCount &count, int width);
