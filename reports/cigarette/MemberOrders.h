#pragma once

#include "ReportFilters.h"
#include "SaveGridToXls.h"

#include <QLocale>

class Database;

// What each member bought of each item of a category (and sub-category, unless "Semua") in a
// period, from live sales (replaced and cancelled ones left out): a title row "ID Member",
// "Nama Member", "Alamat" and the item names, then one row per member who bought any of them.
// The figures are in C form ("2.5"), as the export keeps them.
enum class OrderFigure {
    Quantity,  // the quantity in base units; empty where the member bought none
    Frequency, // the number of sales lines; "0" where none
};
GridCells memberOrderGrid(Database &db, const ReportPeriod &period, const QString &category,
                          const QString &subCategory, OrderFigure figure);

// The grid as the window shows it: the figures in the desktop's decimal form ("2,5" under id_ID).
GridCells shownOrderGrid(GridCells cells, const QLocale &locale = QLocale());
