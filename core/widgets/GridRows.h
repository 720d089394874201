#pragma once

class QTableView;

// Rows as high as their text needs, so that a grid on a small screen shows more of them.
void useCompactRows(QTableView *grid);
// Compact rows, and room for this many of them whatever size the window opens at: its layout
// grows the window rather than squeeze the grid.
void keepRowsInView(QTableView *grid, int rows);
