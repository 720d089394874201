#pragma once

#include "MasterDataFixture.h"
#include "Money.h"
#include "StockPosting.h"

// A station of branch "B1" with user "kasir1" on a database of each protocol, with items
// to post stock on; "JASA" is a category that keeps no stock.
class StockFixture : public MasterDataFixture {
protected:
    void SetUp() override;

    void storeItem(const QString &code, const QString &name, Money cost, Money stock,
                   const QString &category = QStringLiteral("SABUN"));
    Money stockOf(const QString &code);
    Money moneyOf(const QString &sql, const Binds &binds = {});
    qlonglong countOf(const QString &sql);
    StockContext context() { return StockContext::of(state()); }
};
