#pragma once

#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QString>

class QTableView;

// A cell as the grid asked its style to draw it.
struct DrawnCell {
    QModelIndex index;
    QRect rect;   // where the style lays the text out, in the viewport
    QString text; // the whole text; the style elides it to fit rect
    bool wraps = false;
};

// The cells the grid draws now, as it paints its viewport.
QList<DrawnCell> drawnCells(QTableView *grid);
// The tooltip shown while the mouse rests on the cell; empty for none.
QString hoverText(QTableView *grid, const QModelIndex &index);
// How the grid shows a cell's text.
enum class CellShown {
    Whole,  // in view and wide enough for it
    Elided, // ended with "..." inside the part in view, whole on hover
    Cut,    // wrapped, drawn past the view, or elided with no whole text on hover
};
CellShown cellShown(QTableView *grid, const DrawnCell &cell);
