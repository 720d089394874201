#pragma once

#include "PreparedReport.h"

#include <QByteArray>
#include <QString>

enum class ExportFormat { Pdf, Csv, Html, Text };

// CSV: one record per printed line (gaps left out), cells separated by ";", quoted
// when they hold ";", a quote or a line break; records end with CR LF.
QByteArray reportToCsv(const PreparedReport &report);
// HTML: each page a block, each line a row of cells with their widths and alignment.
QByteArray reportToHtml(const PreparedReport &report, const QString &title);
// Plain text: one character per 2 mm, rules as dashes, pages separated by a form feed.
QByteArray reportToText(const PreparedReport &report);

// Writes the whole file or nothing; a failure throws ReportError naming the path. progress,
// where given, is told the pages written; when it answers false the export stops, leaving
// no file, and throws ReportCancelled.
void exportReport(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, const ReportProgress &progress = {});
