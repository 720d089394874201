#pragma once

#include "Money.h"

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
