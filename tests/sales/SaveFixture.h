#pragma once

#include "SaleSave.h"
#include "SalesFixture.h"

// The sales fixture with three items (a piece "AIR" broken out of the carton "DUS", which
// is broken out of the pallet "PLT"), a soap "SBN", a service "ONGKIR" of a category that
// keeps no stock, and the member "M01" with a deposit of 50,000 and 10 points.
class SaveFixture : public SalesFixture {
protected:
    void SetUp() override;

    // A cart line of the item at price level 1.
    SaleLine line(const QString &code, Money quantity, QChar source = u'T');
    // A sale of the lines for the member, its totals worked out, paid by the lines.
    SaleDocument sale(QList<SaleLine> lines, QList<PaymentLine> payment,
                      const QString &member = QStringLiteral("M01"));
    SavedSale save(const SaleDocument &doc) { return saveSale(context(), doc); }
    Money money(const QString &sql);
};
