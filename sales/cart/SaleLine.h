#pragma once

#include "ItemRecord.h"
#include "Money.h"

#include <QString>

#include <optional>

// One row of the cart. The item is kept as it was read at the scan, so the price levels,
// tiers and cost do not need the database again.
struct SaleLine {
    ItemRecord item;
    Money quantity = 1;      // in the row's unit
    QString unit;            // "Satuan"
    Money price;             // "Harga": one row unit, whole rupiah
    Money discountPerUnit;   // "Disc (Rp)"
    Money discountTotal;     // "Ttl Disc": discountPerUnit × quantity
    int discountPercent = 0; // "Disc(%)"
    Money vatPercent;        // "PPN" of the item's category
    int level = 1;           // "Kategori": "Harga 1" .. "Harga 5"
    Money startStock;        // "Stok Awal": base units when the row was added
    Money contents = 1;      // "ISI@": base units in one row unit
    QString note;            // "Keterangan"
    QChar source = u'T';     // "T/G": shop or warehouse
    bool stockItem = true;   // not of a category that keeps no stock
    // A saved sale's line as it was sold, which the quantity tiers fall back to instead of
    // today's level-1 price on the base unit: a pack sold stays that pack.
    struct Sold {
        QString unit;
        Money contents;
        Money price;
        int level = 1;
    };
    std::optional<Sold> sold;

    // Figures of the last recalculation.
    Money total;    // "Total": after the discounts, with the row's VAT
    Money netPrice; // "H.AKHIR": one row unit after the discounts, without VAT
    Money rowCost;  // cost of the row at the base-unit cost

    const QString &code() const { return item.kodebrg; }
};

// "Harga 1" .. "Harga 5".
QString levelName(int level);
// 1..5 for "Harga 1" .. "Harga 5"; 0 for any other text.
int levelOfName(const QString &name);
