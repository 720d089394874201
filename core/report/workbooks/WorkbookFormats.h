#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why a file could not be read, without the file's name, which the caller adds.
struct WorkbookProblem {
    QString reason;
};

// The active sheet's rows, row 1 first, each row's cells from column 1. Each throws
// WorkbookProblem.
QList<QStringList> readXlsxRows(const QString &path);
QList<QStringList> readXlsRows(const QString &path);
QList<QStringList> readCsvRows(const QString &path);

// A cell's text at (row, column), counted from 0, widening the rows as needed.
void putCell(QList<QStringList> &rows, int row, int column, const QString &text);

// The text of a spreadsheet date serial as d/m/yyyy (1900 or 1904 date system).
QString serialDateText(double serial, bool from1904);
