#pragma once

#include "PreparedPages.h"

#include <QSizeF>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// Told how far long work on a report is; answering false stops it.
using ReportProgress = std::function<bool(qsizetype done, qsizetype total)>;

// The filled-in pages of a report, in millimetres from the paper's top left corner.
// Preview, printing and every export draw or write from this.
struct PreparedReport {
    QSizeF pageSize; // millimetres
    PreparedPages pages;

    // Draws one page; dotsPerMm maps millimetres to the device, fontScale enlarges
    // the fonts for a zoomed preview (1 on paper).
    void paintPage(QPainter &painter, int page, double dotsPerMm, double fontScale = 1) const;
    // Draws the pages fromPage..toPage (1-based, 0 for all) on a printer or PDF writer;
    // false when the device refuses to be drawn on, or progress, told the pages drawn,
    // stopped it.
    bool paint(QPagedPaintDevice &device, int fromPage = 0, int toPage = 0,
               const ReportProgress &progress = {}) const;
};

// Space between a cell's edge and its text, in millimetres.
inline constexpr double cellPadding = 0.5;
