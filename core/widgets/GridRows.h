#pragma once

class QTableView;

// Rows as high as their text needs, so that a grid on a small screen shows more of them.
void useCompactRows(QTableView *grid);
