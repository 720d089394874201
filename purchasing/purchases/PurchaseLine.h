#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The two ways of entering lines: "PEMBELIAN 1" takes any of the item's units and the line's
// amount and may change the item's selling prices; "PEMBELIAN 2" takes base units and a
// unit price and leaves the selling prices alone.
enum class LineGrid { Units, Plain };

// One line of a purchase. `hargabeli` is the cost of one base unit after the document
// discount and VAT, in both grids, in every purchase and return that reads it.
struct PurchaseLine {
    LineGrid grid = LineGrid::Units;
    QString kodebrg;
    QString namabrg;
    Money jumlah = 1; // in the line's unit
    QString satuan;   // the line's unit name
    Money kali = 1;   // base units per line unit
    QString baseUnit; // the item's unit 1, shown beside the contents
    Money price;      // "PEMBELIAN 2": the unit price typed; the total follows from it
    Money total;      // the amount before the document discount and VAT
    Money hargabeli;  // derived: cost per base unit after discount and VAT
    Money stoklama;   // the item's stock and cost when the line was entered
    Money hpplama;
    Money hppbaru; // the moving-average cost (typed under "Manual HPP Baru")
    std::array<Money, 5> hargajual{};
    QString keterangan;

    Money baseQuantity() const { return jumlah * kali; }
};

// Document discount and VAT, both in percent.
struct Percentages {
    Money discount;
    Money vat;
};

// Where the bought stock goes; the header keeps it so a reversal takes it back from there.
enum class StockTarget { Shop, Warehouse };
QString stockTargetText(StockTarget target); // "TOKO" or "GUDANG"
StockTarget stockTargetOf(const QString &text);

struct SerialEntry {
    QString kodebrg;
    QString barcode;
    QDate expiry;
};

// What supplier payments and returns change on a saved purchase: its gross, net and paid
// amounts and each line's returned quantity, in line order.
struct PaidAndReturned {
    Money nilaibeli;
    Money ttl;
    Money nilaibayar;
    QList<Money> direturn;
    friend bool operator==(const PaidAndReturned &, const PaidAndReturned &) = default;
};

// Everything the entry window hands to the save, and what loading a saved purchase gives.
struct PurchaseDocument {
    QString kodesupplier;
    QString nonota;
    QDate tglbeli;
    QDate jatuhtempo;
    Percentages percent;
    Money paid; // typed; the save keeps at most the net amount (paidKept)
    StockTarget target = StockTarget::Shop;
    bool manualCost = false; // "Manual HPP Baru": the lines' hppbaru as typed
    QList<PurchaseLine> lines;
    QList<SerialEntry> serials;
    std::optional<qint64> replaces; // edit mode: the saved number this one replaces
    // Edit of a returned purchase: its gross less what is left of its lines (a return valued
    // at another price, the rounding of the returned shares); the edit keeps it, so that
    // saving it unchanged changes no total.
    Money grossAdjustment;
    // Edit mode: the replaced version as loaded; the save refuses it when a payment or a
    // return changed it since.
    std::optional<PaidAndReturned> loadedFigures;
};
