/*
 * Helpers for grids the window fills from a table of strings. They create a read-only grid, load
 * rows of cells into it, export the same cells to an .xls file the user picks, and propose export
 * file names from a period.
 */
#include "CellsGrid.h"

#include "CellsInView.h"
#include "DialogService.h"
#include "GridRows.h"
#include "NamedWidgets.h"
#include "XlsxExport.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *cellsGrid(const char *name)
{
    auto *grid = named(new QTableWidget, name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    useCompactRows(grid);
    elideCutCells(grid);
    return grid;
}

void showCells(QTableWidget *grid, const GridCells &cells)
{
    // clear() drops the old items and header labels before the new column count and titles are
    // set.
    grid->clear();
    const QStringList titles = cells.value(0);
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(int(cells.size()) - 1);
    for (int row = 1; row < cells.size(); ++row)
        for (int column = 0; column < cells[row].size(); ++column)
            grid->setItem(row - 1, column, new QTableWidgetItem(cells[row][column]));
    grid->resizeColumnsToContents();
}

void exportCellsToXls(const GridCells &cells, const QString &presetName)
{
    const QString path = dialogs().saveFileName(
        QStringLiteral("Export To Excel"), QDir::current().filePath(presetName),
        QStringLiteral("Excel File (*.xls)"), QStringLiteral("xls"));
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString problem;
    if (SaveGridToXls(cells, path, &problem))
        dialogs().information(exportedTo(path));
    else
        dialogs().error(problem);
}

QString periodFileName(const QString &prefix, const ReportPeriod &period)
{
    const QString format = QStringLiteral("dd-MM-yy");
    // Each date is written with a two-digit, zero-padded day, month and year.
    return prefix + period.from.toString(format) + QStringLiteral("_sd_")
           + period.to.toString(format);
}
