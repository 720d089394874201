/*
 * Paints one page of a prepared report, scaling its millimetre geometry to screen pixels at the
 * zoom factor, as white paper inside a grey border. The widget keeps only a pointer to the report,
 * so the report must outlive it or be swapped through setReport. setReport and setZoom resize the
 * widget to its size hint, while a change of page or mark only repaints.
 */
#include "PageView.h"

#include <QPainter>

namespace {

constexpr int border = 8; // pixels of grey around the paper

} // namespace

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageView::setReport(const PreparedReport *report)
{
    m_report = report;
    m_page = 0;
    m_markLine = m_markCell = -1;
    resize(sizeHint());
    update();
}

void PageView::setPage(int page)
{
    m_page = page;
    m_markLine = m_markCell = -1;
    update();
}

void PageView::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

void PageView::setMark(int line, int cell)
{
    m_markLine = line;
    m_markCell = cell;
    update();
}

double PageView::dotsPerMm() const
{
    // Pixels per millimetre: at 96 dpi and zoom 1 this is 96 / 25.4, about 3.78.
    return logicalDpiX() / 25.4 * m_zoom;
}

QSize PageView::sizeHint() const
{
    if (!m_report)
        return {2 * border, 2 * border};
    return {int(m_report->pageSize.width() * dotsPerMm()) + 2 * border,
            int(m_report->pageSize.height() * dotsPerMm()) + 2 * border};
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    if (!m_report)
        return;
    const double scale = dotsPerMm();
    painter.translate(border, border);
    painter.fillRect(
        QRectF(0, 0, m_report->pageSize.width() * scale, m_report->pageSize.height() * scale),
        Qt::white);
    // A page index not yet in the report leaves the paper blank.
    if (m_page >= m_report->pages.size())
        return;
    const auto &lines = m_report->pages[m_page].lines;
    // The highlight is filled before the page is painted, so the cell's text stays on top of it.
    if (m_markLine >= 0 && m_markLine < lines.size()
        && m_markCell < lines[m_markLine].cells.size()) {
        const QRectF cell = lines[m_markLine].cells[m_markCell].rect;
        painter.fillRect(
            QRectF(cell.x() * scale, cell.y() * scale, cell.width() * scale, cell.height() * scale),
            QColor(255, 230, 120));
    }
    m_report->paintPage(painter, m_page, scale, m_zoom);
}
