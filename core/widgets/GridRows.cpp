/*
 * Tunes table grids: row height from the font, a minimum height for a number of rows, column
 * widths from titles and content, and the timing and closing of cell editors. OfferedText,
 * attached to a freshly opened line editor, watches only its first key that is not a lone modifier
 * and then removes itself.
 */
#include "GridRows.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

bool isModifier(int key)
{
    // Shift alone is not the first key: Shift+A must still replace the offered text.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Until the first key: a character typed into the text as it was offered takes its place.
class OfferedText final : public QObject {
public:
    explicit OfferedText(QLineEdit *editor) : QObject(editor), m_offered(editor->text())
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isModifier(key->key()))
            return false;
        auto *editor = static_cast<QLineEdit *>(watched);
        const QString typed = key->text();
        // Only a printable character replaces, and only while the text is still as offered;
        // selecting all lets the edit's own handling of the key overwrite it. Arrows and Backspace
        // act as usual.
        if (!typed.isEmpty() && typed.front().isPrint() && editor->text() == m_offered)
            editor->selectAll();
        // One key decides; the filter goes after it, whatever the key was.
        editor->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QString m_offered;
};

} // namespace

void useCompactRows(QTableView *grid)
{
    QHeaderView *rows = grid->verticalHeader();
    // Six pixels over the font's line height: a font 14 pixels high gives rows 20 high.
    const int height = grid->fontMetrics().height() + 6;
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
}

void keepRowsInView(QTableView *grid, int rows)
{
    useCompactRows(grid);
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The header, the rows, the frame on both sides and room for a horizontal scroll bar: 10 rows
    // of 20 pixels give 200 pixels plus the rest.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height()
                           + rows * grid->verticalHeader()->defaultSectionSize()
                           + 2 * grid->frameWidth() + scrollBar);
}

int fitColumns(QTableView *grid, ColumnFit fit)
{
    const QAbstractItemView *view = grid; // the table view hides the hint it gives
    const QHeaderView *titles = grid->horizontalHeader();
    // Starts with both frame sides and room for a vertical scroll bar, plus the row header's width
    // when it shows.
    int needed = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!grid->verticalHeader()->isHidden())
        needed += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < titles->count(); ++c) {
        // A hidden column is neither resized nor counted in the width returned.
        if (grid->isColumnHidden(c))
            continue;
        // The wider of the title and the widest value in view wins.
        int width = std::max(titles->sectionSizeHint(c), view->sizeHintForColumn(c));
        if (fit == ColumnFit::NeverNarrower)
            width = std::max(width, grid->columnWidth(c));
        grid->setColumnWidth(c, width);
        needed += width;
    }
    return needed;
}

void afterCellEditor(QAbstractItemView *grid, std::function<void()> step)
{
    QWidget *focus = QApplication::focusWidget();
    // The step waits only when the focus is inside the grid but not on the grid, as it is in an
    // open editor; otherwise it runs at once.
    if (focus && focus != grid && grid->isAncestorOf(focus))
        QMetaObject::invokeMethod(grid, std::move(step), Qt::QueuedConnection);
    else
        step();
}

void dropCellEditor(QAbstractItemView *grid)
{
    // The view edits only at its cursor. Closed with no commit, the editor's text goes with
    // it, and the view no longer asks the model where to place it.
    const QModelIndex cell = grid->currentIndex();
    // Nothing is closed when the cursor's cell has no editor.
    if (QWidget *editor = grid->indexWidget(cell))
        Q_EMIT grid->itemDelegateForIndex(cell)->closeEditor(editor);
}

void openForTyping(QAbstractItemView *grid, const QModelIndex &cell)
{
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QWidget *editor = grid->indexWidget(cell);
    // Follows the editor's focus proxies to the widget that gets the keys.
    while (editor && editor->focusProxy())
        editor = editor->focusProxy();
    if (auto *text = qobject_cast<QLineEdit *>(editor)) {
        // All selected, so a key typed at once replaces the text; OfferedText keeps that for the
        // first key even after a click has moved the caret.
        text->selectAll();
        // Parented to the editor, so it goes with the editor if no key comes.
        new OfferedText(text);
    }
}
