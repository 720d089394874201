#pragma once

#include "ItemRecord.h"
#include "Money.h"

#include <QList>
#include <QString>

// One line of a manual sales return: goods brought back without their sale, priced at one
// of the item's five levels from its selling or its wholesale prices.
struct ManualReturnLine {
    ItemRecord item; // as read when the line was added; its levels reprice the line
    Money jumlah = 1;
    QString satuan;
    Money pecahan = 1; // base units in one line unit, at least 1 ("Isi @", stored as kali)
    Money hargajual;   // one line unit
    Money hargabeli;   // cost of one line unit: the item's cost per base unit times pecahan
    int level = 1;     // "Tingkat": "Harga 1" .. "Harga 5"
    bool wholesale = false; // gol: 0 "Retail", 1 "Grosir"
    QString keterangan;

    const QString &kodebrg() const { return item.kodebrg; }
    Money total() const { return jumlah * hargajual; }
    Money cost() const { return jumlah * hargabeli; }
    // The stock the line brings back, in base units.
    Money baseQuantity() const { return jumlah * pecahan; }
};

// "Retail" and "Grosir", the choices of the price columns.
inline const QString RetailPrices = QStringLiteral("Retail");
inline const QString WholesalePrices = QStringLiteral("Grosir");

// The price of a level: its selling price, or under wholesale its wholesale price (hg1..hg5).
// Nothing writes the wholesale prices yet, so one of 0 falls back to the selling price.
Money levelPrice(const ItemRecord &item, int level, bool wholesale);

// Reprices the line at the level (F1..F5): price, unit, contents and cost of that level. A
// level above 1 without a selling price changes nothing and gives false; the quantity stays.
bool setReturnLevel(ManualReturnLine &line, int level, bool wholesale);

// A new line for the item at the member's price group: the group's level when the item sells
// there, otherwise level 1.
ManualReturnLine newManualReturnLine(const ItemRecord &item, Money quantity,
                                     const QString &priceGroup, bool wholesale);

// The level of a saved price: the highest level whose price it equals, else level 1.
int levelOfSavedPrice(const ItemRecord &item, Money price, bool wholesale);

struct ManualReturnTotals {
    Money value; // nilaijual: Σ quantity × price
    Money cost;  // nilaibeli: Σ quantity × contents × cost per base unit
};
ManualReturnTotals manualReturnTotals(const QList<ManualReturnLine> &lines);
