#include "CellsInView.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

namespace {

class CellsInViewDelegate final : public QStyledItemDelegate {
public:
    explicit CellsInViewDelegate(QTableView *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, inView(option), index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = inView(option);
        initStyleOption(&cell, index);
        if (cut(cell))
            QToolTip::showText(event->globalPos(), cell.text, view->viewport(), cell.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    // The part of the cell in view: the style lays the text out and elides it there.
    QStyleOptionViewItem inView(const QStyleOptionViewItem &option) const
    {
        QStyleOptionViewItem cell = option;
        cell.rect = option.rect & m_grid->viewport()->rect();
        return cell;
    }

    // As the style draws a cell's text: inside its text rectangle less a margin each side.
    bool cut(const QStyleOptionViewItem &cell) const
    {
        const QStyle *style = m_grid->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_grid);
        return cell.fontMetrics.horizontalAdvance(cell.text) > text.width() - 2 * margin;
    }

    QTableView *m_grid;
};

} // namespace

void elideCutCells(QTableView *grid)
{
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setItemDelegate(new CellsInViewDelegate(grid));
    // A scroll moves what was drawn: a cell drawn cut at the old edge is drawn again whole.
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, grid->viewport(),
                     qOverload<>(&QWidget::update));
}
