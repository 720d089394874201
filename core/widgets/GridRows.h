#pragma once

#include <functional>

class QAbstractItemView;
class QTableView;

// Rows as high as their text needs, so that a grid on a small screen shows more of them.
void useCompactRows(QTableView *grid);
// Compact rows, and room for this many of them whatever size the window opens at: its layout
// grows the window rather than squeeze the grid.
void keepRowsInView(QTableView *grid, int rows);
// Runs a grid's Enter step; with a cell editor open, only after the editor has handed its
// text over (Qt's delegate does that in a queued call), so the view is never handed an
// editor it has already closed, whose text would be lost.
void afterCellEditor(QAbstractItemView *grid, std::function<void()> step);
