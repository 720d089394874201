#pragma once

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// Reading back the files the program writes, with the tools a Debian system has.

// A file's bytes; none when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes a file for a test to start from, failing the test when it cannot.
void writeFileBytes(const QString &path, const QByteArray &bytes);

// The text of each page of a PDF, as pdftotext lays it out.
QStringList pdfPages(const QString &pdfPath);

// The cells of an .xlsx workbook's first sheet, read back with unzip, keyed (row, column)
// from 0, each with the text a spreadsheet program shows for it; cells without text are
// absent.
struct WorkbookContents {
    QStringList sheetNames;
    QMap<QPair<int, int>, QString> cells;
    QSet<QPair<int, int>> numberCells; // stored as numbers (dates included), so sums work
};
WorkbookContents readWorkbook(const QString &xlsxPath);
