#pragma once

#include "Database.h"

#include <QStringList>

// The catalogue the benchmark measures: items, serial numbers and extra barcodes, and
// sale lines, with codes, names, categories, units and prices as a shop has them.
struct CatalogueSize {
    int items = 100000;
    int barcodes = 1000000; // nine in ten are serial numbers, the rest extra barcodes
    int saleLines = 200000;
    int purchaseLines = 100000;
};

// Fills the open database (made by createDatabase) with a catalogue of that size; the
// same size always gives the same rows.
void fillCatalogue(Database &db, const CatalogueSize &size);

// Codes to scan, drawn from the catalogue: item codes, serials and extra barcodes (some
// typed in lower case), and codes that are none of them.
struct ScanCodes {
    QStringList itemCodes;
    QStringList mixed;
};
ScanCodes scanCodes(Database &db, int count);

// The item code of item i.
QString itemCode(int i);
// The item on one sale line in 500, as the best seller of a shop.
QString busyItemCode();
