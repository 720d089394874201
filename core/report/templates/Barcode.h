#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QFont;
class QPainter;

// The symbologies a barcode field may name: "code128" and "ean13" (12 digits, or 13 with
// a correct check digit).
const QStringList &barcodeSymbologies();

// A barcode's bars in module units, drawn with libzint.
struct BarcodeBars {
    QSizeF size;       // the whole symbol with its quiet zones
    QList<QRectF> bars;
    QString text;      // the human-readable text (EAN-13 with its check digit)
};

// nullopt when the data cannot be written in the symbology (letters in an EAN-13, no data).
std::optional<BarcodeBars> encodeBarcode(const QString &symbology, const QString &data);

// Draws the bars filling target (device units) as filled rectangles, which stay vectors
// in a PDF; with text, the human-readable text takes the bottom textHeight of target.
void drawBarcode(QPainter &painter, const QRectF &target, const BarcodeBars &barcode,
                 double textHeight);
