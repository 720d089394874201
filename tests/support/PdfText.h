#pragma once

#include <QString>
#include <QStringList>

// What a PDF shows, read back with poppler's tools.
namespace PdfText {
int pageCount(const QString &pdfPath);
// The non-blank text lines of one page (1-based), trimmed.
QStringList pageLines(const QString &pdfPath, int page);
// Every word with its box on the page, one per line, for comparing layouts.
QString wordBoxes(const QString &pdfPath);
} // namespace PdfText
