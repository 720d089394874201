#pragma once

#include "SheetImport.h"

// The item sheets of the items window, read from row 2 up to the first row whose column 1
// (the item code) is empty.

// "Import Excel": a new item from the 31 columns of the row; a code already stored is
// logged as "Sudah ada!" and left as it is.
RowOutcome importItemRow(Database &db, const Workbook &book, int row);

// F5: columns 1 code, 2 category, 3 sub-category; the item's category and sub-category
// become those of the row, in upper case. A code that is not stored is logged as not found.
RowOutcome updateItemCategoryRow(Database &db, const Workbook &book, int row);
