/*
 * Draws prepared pages, whose geometry is in millimetres, onto a painter or a paged device.
 * paintPage scales each line and cell by dotsPerMm, draws each line's rules and then each cell as
 * a barcode when encodeBarcode accepts its text, otherwise as wrapped text. paint fits the
 * device's page layout to pageSize, shifts the painter to the paper's corner and calls paintPage
 * for each requested page.
 */
#include "PreparedReport.h"

#include "Barcode.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Scales position and size alike: 10×5 mm at 4 dots per mm becomes 40×20.
QRectF scaled(const QRectF &rect, double factor)
{
    return {rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor};
}

} // namespace

void PreparedReport::paintPage(QPainter &painter, int page, double dotsPerMm,
                               double fontScale) const
{
    // A page outside the report draws nothing instead of failing.
    if (page < 0 || page >= pages.size())
        return;
    // Paired with restore() so the pen and fonts set here do not stay on the caller's painter.
    painter.save();
    // Rules are 0.2 mm thick at any resolution.
    painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
    for (const PreparedLine &line : pages[page].lines) {
        const QRectF rect = scaled(line.rect, dotsPerMm);
        if (line.ruleAbove)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (line.ruleBelow)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        for (const PreparedCell &cell : line.cells) {
            QFont font = cell.font;
            font.setPointSizeF(font.pointSizeF() * fontScale);
            painter.setFont(font);
            // Padding is removed in millimetres, left and right only, before scaling.
            const QRectF inner = cell.rect.adjusted(cellPadding, 0, -cellPadding, 0);
            if (!cell.barcode.isEmpty()) {
                // Data the symbology cannot carry is printed as plain text.
                if (const auto bars = encodeBarcode(cell.barcode, cell.text)) {
                    drawBarcode(painter, scaled(inner, dotsPerMm), *bars,
                                cell.textHeight * dotsPerMm);
                    continue;
                }
            }
            painter.drawText(scaled(inner, dotsPerMm),
                             int(cell.align | Qt::AlignTop | Qt::TextWordWrap), cell.text);
        }
    }
    painter.restore();
}

bool PreparedReport::paint(QPagedPaintDevice &device, int fromPage, int toPage,
                           const ReportProgress &progress) const
{
    const QSizeF size = pageSize;
    // A page wider than tall goes to the device as its portrait size turned: 297×210 becomes
    // 210×297, Landscape.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // 1-based; 0 for toPage means the last page, and a larger toPage is clamped, so 0..0 on 3
    // pages draws 1..3.
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? int(pages.size()) : std::min(toPage, int(pages.size()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the printable area's corner; move it back to the paper's.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(-paintRect.topLeft());
    for (int page = first; page <= last; ++page) {
        // begin() already opened the first page, so only later pages need newPage().
        if (page > first)
            device.newPage();
        paintPage(painter, page - 1, dotsPerMm);
        // Counts pages within the range: drawing 3..5, page 4 reports 2 of 3.
        if (progress && !progress(page - first + 1, last - first + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}
