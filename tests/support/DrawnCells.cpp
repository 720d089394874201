/*
 * Watches a table view paint itself to learn which cells it draws, where and with what text, and
 * judges from that whether each text shows whole, elided or cut. drawnCells puts a recording proxy
 * style on the grid for one grab of the viewport, then restores the old style. cellShown compares
 * the text's width with the cell rect and, for a text too wide, asks hoverText for the grid's
 * tooltip: an elided cell counts only when hovering shows its whole text.
 */
#include "DrawnCells.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>

#include <memory>

namespace {

// Writes down each cell the grid draws, then draws it as the grid's own style does.
class RecordingStyle final : public QProxyStyle {
public:
    // A style of the same kind: a proxy would take the application's own style over.
    explicit RecordingStyle(const QStyle *base) : QProxyStyle(base->name()) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem) {
            // For CE_ItemViewItem the option is a QStyleOptionViewItem, which makes this cast
            // hold.
            const auto *cell = static_cast<const QStyleOptionViewItem *>(option);
            cells << DrawnCell{cell->index, cell->rect, cell->text,
                               cell->features.testFlag(QStyleOptionViewItem::WrapText)};
        }
        // The base style still draws the cell, so the grab paints as usual.
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QList<DrawnCell> cells;
};

} // namespace

QList<DrawnCell> drawnCells(QTableView *grid)
{
    QStyle *own = grid->style();
    auto recording = std::make_unique<RecordingStyle>(own);
    grid->setStyle(recording.get());
    // grab() paints the viewport off screen, calling drawControl for each visible cell.
    grid->viewport()->grab();
    // Passing nullptr when the grid used the application style lets it follow that style again
    // instead of holding it as its own.
    grid->setStyle(own == QApplication::style() ? nullptr : own);
    // The list is copied out before the unique_ptr deletes the style, which the grid no longer
    // uses.
    return recording->cells;
}

QString hoverText(QTableView *grid, const QModelIndex &index)
{
    // Hiding any tooltip first means a visible one afterwards comes from this event.
    QToolTip::hideText();
    // Clipping to the viewport keeps the hover point inside the visible part of a cell partly
    // scrolled out.
    const QRect cell = grid->visualRect(index) & grid->viewport()->rect();
    QHelpEvent hover(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

CellShown cellShown(QTableView *grid, const DrawnCell &cell)
{
    if (!grid->viewport()->rect().contains(cell.rect))
        return CellShown::Cut;
    const QStyle *style = grid->style();
    // The focus frame's margin plus one, on each side, is the room a cell needs beyond the text's
    // advance.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    if (grid->fontMetrics().horizontalAdvance(cell.text) + margins <= cell.rect.width())
        return CellShown::Whole;
    if (cell.wraps || grid->textElideMode() == Qt::ElideNone
        || hoverText(grid, cell.index) != cell.text)
        return CellShown::Cut;
    return CellShown::Elided;
}
