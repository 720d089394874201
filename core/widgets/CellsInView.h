#pragma once

class QTableView;

// A cell's text never shows cut: on one line, whole, or ended with "..." inside the part of the
// cell the grid shows (a column scrolled half out of view included), its whole text then shown
// on hover.
void elideCutCells(QTableView *grid);
