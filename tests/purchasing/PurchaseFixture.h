#pragma once

#include "MasterDataFixture.h"
#include "PurchaseContext.h"
#include "PurchaseLine.h"

// Purchases on a database of each protocol: supplier "S1", the item "SBN" sold by the piece
// and by the box of 12 (6 in stock at cost 9,000), "KOPI" (no stock, cost 2,000), the pack
// "KOPI10" of ten "KOPI" and "SRV" of the non-stock category "JASA".
class PurchaseFixture : public MasterDataFixture {
protected:
    void SetUp() override;

    // The station's connection: the saves join its transaction with their queued copies.
    Database &db() { return state().CN1; }
    // A line of "PEMBELIAN 1" for the item as the window adds it, in the given unit (1..5).
    PurchaseLine line(const QString &code, Money quantity, Money total, int unit = 1);
    // A line of "PEMBELIAN 2": base units at a unit price.
    PurchaseLine plainLine(const QString &code, Money quantity, Money price);
    PurchaseDocument document(QList<PurchaseLine> lines);

    Money money(const QString &sql, const Binds &binds = {});
    qlonglong count(const QString &sql, const Binds &binds = {});
    Money stock(const QString &code);

    QStringList noStock{u"JASA"_qs};
};
