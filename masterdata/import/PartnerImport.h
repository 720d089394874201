#pragma once

#include "SheetImport.h"

// The partner sheets, read from row 2 on; the central copies are those of the windows' saves.

// Suppliers: columns 1 code, 2 name, 3 address, 4 phone. A row without a code is passed
// over; the import ends after the first row whose name is empty.
RowOutcome importSupplierRow(Database &db, const Workbook &book, int row);

// Members: columns 1 id, 2 name, 3 address, 4 city, 5 note, 7 phone, 8 price group,
// 9 sales code, 10 spend per point (column 6 is not read). The import ends at the first row
// whose id is empty.
RowOutcome importMemberRow(Database &db, const Workbook &book, int row);
