#pragma once

#include "MasterDataFixture.h"
#include "Money.h"
#include "SaleScan.h"

// A station of branch "B1" on a database of each protocol with items to sell; "JASA" is a
// category that keeps no stock.
class SalesFixture : public MasterDataFixture {
protected:
    void SetUp() override;

    struct Item {
        QString code;
        Money cost = 1000;
        Money price = 1500;
        Money stock = 10;
        QString pack = {}; // kodemaster
        Money yield = {};  // pecahan
        QString category = QStringLiteral("SABUN");
    };
    void storeItem(const Item &item);
    Money stockOf(const QString &code);
    StockContext context() { return StockContext::of(state()); }
    // Scans the code into the cart with the options.
    ScanResult scan(const QString &code, const QString &quantity = QStringLiteral("1"));

    SaleCart cart;
    ScanOptions options;
};
