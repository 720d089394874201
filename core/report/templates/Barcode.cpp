/*
 * Encodes data into a barcode with libzint and draws it. encodeBarcode turns a symbology name and
 * data into bar rectangles in the symbol's own units. drawBarcode scales those rectangles onto a
 * target rectangle, with an optional line of text beneath. Only "ean13" selects EAN; every other
 * name is encoded as Code 128.
 */
#include "Barcode.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

int symbologyId(const QString &name)
{
    return name == u"ean13" ? BARCODE_EANX : BARCODE_CODE128;
}

} // namespace

const QStringList &barcodeSymbologies()
{
    static const QStringList names{QStringLiteral("code128"), QStringLiteral("ean13")};
    return names;
}

std::optional<BarcodeBars> encodeBarcode(const QString &symbology, const QString &data)
{
    const bool ean = symbology == u"ean13";
    // An EAN-13 takes 12 or 13 characters; with 12, libzint supplies the check digit.
    if (data.isEmpty() || (ean && (data.size() < 12 || data.size() > 13)))
        return std::nullopt;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return std::nullopt;
    symbol->symbology = symbologyId(symbology);
    symbol->input_mode = UNICODE_MODE;
    // The text line is drawn by drawBarcode, not by libzint.
    symbol->show_hrt = 0;
    symbol->output_options = BARCODE_QUIET_ZONES; // scanners need the margins
    // Every libzint warning is turned into an error, so input that would only draw a warning is
    // refused.
    symbol->warn_level = WARN_FAIL_ALL;
    const QByteArray bytes = data.toUtf8();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                        int(bytes.size()))
            >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return std::nullopt;
    BarcodeBars result;
    result.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        result.bars << QRectF(rect->x, rect->y, rect->width, rect->height);
    result.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    // Only EAN-13 uses libzint's text, which carries the check digit. Code 128 shows the data
    // exactly as given.
    if (result.text.isEmpty() || !ean)
        result.text = data;
    return result;
}

void drawBarcode(QPainter &painter, const QRectF &target, const BarcodeBars &barcode,
                 double textHeight)
{
    if (barcode.size.isEmpty())
        return;
    // Width and height scale separately. A 40 x 20 target with 4 units for text leaves 16 for the
    // bars, so a symbol 50 units tall scales by 0.32.
    const double barsHeight = std::max(0.0, target.height() - textHeight);
    const double sx = target.width() / barcode.size.width();
    const double sy = barsHeight / barcode.size.height();
    for (const QRectF &bar : barcode.bars)
        painter.fillRect(QRectF(target.x() + bar.x() * sx, target.y() + bar.y() * sy,
                                bar.width() * sx, bar.height() * sy),
                         Qt::black);
    if (textHeight > 0)
        painter.drawText(QRectF(target.x(), target.y() + barsHeight, target.width(), textHeight),
                         int(Qt::AlignHCenter | Qt::AlignTop), barcode.text);
}
