#pragma once

#include <QString>
#include <QStringList>

// The barcodes a scanner reads off a PDF: its pages rendered at 300 dpi and decoded by
// zbarimg (package zbar-tools), each symbol's data once, sorted.
QStringList scannedBarcodes(const QString &pdfPath);
// Whether the PDF holds any raster image (the barcodes are to be vectors).
bool pdfHasImages(const QString &pdfPath);
