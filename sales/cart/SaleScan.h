#pragma once

#include "SaleCart.h"
#include "StockPosting.h"

#include <QString>
#include <QStringList>

// What a scan needs of the shop's options and the station's lists.
struct ScanOptions {
    QString priceGroup; // the member's "Harga 1" .. "Harga 5"
    bool forbidLossSale = false;
    bool forbidSaleWithoutStock = false;
    bool mergeSameCode = false;
    QStringList categoryVat;          // "category=percent"
    QChar source = u'T';              // new rows take stock from the shop or the warehouse
};

enum class ScanOutcome {
    Added,
    Merged,
    NotFound, // the window may offer the item picker
    Refused,  // message says why; the cart is unchanged
};

struct ScanResult {
    ScanOutcome outcome = ScanOutcome::Refused;
    QString message;               // for NotFound and Refused
    std::optional<QString> notice; // shown without refusing (a chain of packs that loops)
};

// The VAT percent of the category in the "category=percent" list; 0 when it is not there.
Money categoryVatOf(const QStringList &categoryVat, const QString &category);

// Turns a scanned or typed code into a priced row, or merges it into the row of the same
// item: lookup, loss and empty-stock guards, and a pack broken open when the item ran out.
// The stock is read again after a break, so the scan that broke a pack sells from it.
ScanResult scanCode(SaleCart &cart, const StockContext &ctx, const ScanOptions &options,
                    const QString &code, const QString &quantityText);

// Items whose sale status is "Promo"; the window counts them once when it opens, so a scan
// never counts the item table.
int countPromoItems(Database &db);
