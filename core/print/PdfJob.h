#pragma once

#include <QString>

class QPageSize;
class QPrinter;

// Hands a whole PDF file to the printer chosen in `printer` as one job named after its
// document, with the copies, collation, sides and other CUPS choices of its print dialog,
// on the given paper. Returns once CUPS has the job: empty, or why CUPS refused it.
QString printPdfFile(const QPrinter &printer, const QPageSize &paper, const QString &path);
