#pragma once

#include "ReportFilters.h"
#include "SaveGridToXls.h"

class Database;

// What each member bought of each item of a category (and sub-category, unless "Semua") in a
// period, from live sales (replaced and cancelled ones left out): a title row "ID Member",
// "Nama Member", "Alamat" and the item names, then one row per member who bought any of them.
enum class OrderFigure {
    Quantity,  // the quantity in base units; empty where the member bought none
    Frequency, // the number of sales lines; "0" where none
};
GridCells memberOrderGrid(Database &db, const ReportPeriod &period, const QString &category,
                          const QString &subCategory, OrderFigure figure);
