#pragma once

#include "ReportFilters.h"
#include "SaveGridToXls.h"

class QTableWidget;

// A grid the window fills itself: row 0 of the cells becomes the column titles, the rest
// the rows; the columns are sized to their texts and titles, its cells never cut (elideCutCells).
QTableWidget *cellsGrid(const char *name);
void showCells(QTableWidget *grid, const GridCells &cells);

// The grid's "Export To Excel": asks for an .xls file, offering presetName, and writes the
// cells; says "Data berhasil diexport!" when written, shows the reason when not.
void exportCellsToXls(const GridCells &cells, const QString &presetName);

// An export's proposed file name: prefix, the period's first day, "_sd_" and its last day,
// each as dd-mm-yy.
QString periodFileName(const QString &prefix, const ReportPeriod &period);
