#pragma once

#include <QString>
#include <QStringList>

class Database;

// The further barcodes of an item: tbarcode rows without an expiry (serial numbers carry
// one). A code is resolved through the table at each scan, so a barcode added or deleted
// here is found or gone for every window as soon as the write commits.

// The barcodes of the item in code order; withSerials lists its serial numbers as well.
QStringList itemBarcodes(Database &db, const QString &itemCode, bool withSerials);

enum class BarcodeRefusal {
    None,
    Blank,    // nothing but blanks typed
    ItemCode, // the barcode is the code of an item
    Taken,    // already a barcode or serial number of some item
};

struct BarcodeAdding {
    BarcodeRefusal refusal = BarcodeRefusal::None;
    QString itemName; // the item whose code the barcode is (ItemCode)
};

// Adds the barcode (blanks around it dropped) to the item with its central copy, in one
// transaction; refused barcodes write nothing.
BarcodeAdding addBarcode(Database &db, const QString &barcode, const QString &itemCode);
// The message of a refused barcode.
QString barcodeRefusalText(const BarcodeAdding &adding, const QString &barcode);

// Deletes the item's barcode with its central copy, in one transaction.
void deleteBarcode(Database &db, const QString &barcode, const QString &itemCode);
