#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QTableView;

// Rows as high as their text needs, so that a grid on a small screen shows more of them.
void useCompactRows(QTableView *grid);
// Compact rows, and room for this many of them whatever size the window opens at: its layout
// grows the window rather than squeeze the grid.
void keepRowsInView(QTableView *grid, int rows);
enum class ColumnFit {
    ToContents,   // a tick column narrows to its box
    NeverNarrower // widths the window gave are kept as the least
};
// Sets each shown column to the width of its title or of its widest value in view; returns
// the width the grid needs to show every shown column whole, side by side.
int fitColumns(QTableView *grid, ColumnFit fit = ColumnFit::ToContents);
// Runs a grid's Enter step; with a cell editor open, only after the editor has handed its
// text over (Qt's delegate does that in a queued call), so the view is never handed an
// editor it has already closed, whose text would be lost.
void afterCellEditor(QAbstractItemView *grid, std::function<void()> step);
// Closes the grid's open cell editor without handing its text over. A window whose grid
// edits cells calls it from its destructor: Qt's widget destructor hides a window still
// shown only after the window's own parts are gone, and the editor, losing focus then,
// would hand its text to them, and the view would ask a model of the window's parts where
// to place it.
void dropCellEditor(QAbstractItemView *grid);
// Opens the cell's editor for typing, as a key that opens it does: the first character typed
// replaces the whole text offered, even after a click or a double-click into it has put the
// caret in the middle or selected a part. For a grid that opens an editor by itself, whose
// text the user did not ask for.
void openForTyping(QAbstractItemView *grid, const QModelIndex &cell);
