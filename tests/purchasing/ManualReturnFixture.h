#pragma once

#include "ManualReturn.h"
#include "ReturnFixture.h"
#include "StockPosting.h"

// Manual returns over the purchase fixture's items: "SBN" sells by the piece (12,000,
// wholesale 11,000), the box of 12 (130,000, wholesale 120,000) and the crate of level 3
// (500,000, contents 0, no wholesale price); level 4 has a wholesale price but no selling
// price. Members: "M1" (no group), "M2" (group "Harga 2", note "Grosir"), "M4" (group
// "Harga 4").
class ManualReturnFixture : public ReturnFixture {
protected:
    void SetUp() override;

    StockContext context() { return StockContext::of(state()); }
    ItemRecord item(const QString &code);
    ManualReturnLine returnLine(const QString &code, Money quantity, const QString &group = {},
                                bool wholesale = false);
    // A new return of member M1 dated on the fixture's day, saved; returns its number.
    qint64 saveNew(const QList<ManualReturnLine> &lines);
    ManualReturn loaded(qint64 number);
    // The shipped template in the working folder's Report folder.
    void copyTemplate(const QString &name);

    QDateTime returnDay{QDate(2026, 3, 10), QTime(9, 15)};
};
