#pragma once

#include "PurchaseFixture.h"

#include <QDateTime>

// Returns against sales written straight into the tables (there is no sales window yet) and
// purchases saved the usual way; the member "M1" buys.
class ReturnFixture : public PurchaseFixture {
protected:
    void SetUp() override;

    struct SaleLine {
        const char *code;
        Money jumlah;
        Money price; // final unit price
        Money ppn;
        Money kali = 1;
        const char *unit = "PCS";
        Money cost = 0; // of one line unit
    };
    // A sale with its lines (total: jumlah x price with VAT); returns its number.
    qint64 addSale(qint64 number, const QList<SaleLine> &lines, Money paid = 0,
                   const QString &status = u"Asli"_qs);
    // A credit purchase of the lines, saved as the purchase window saves it.
    qint64 addPurchase(QList<PurchaseLine> lines, Money paid = 0, Percentages percent = {});

    QDateTime returnDate{QDate(2026, 3, 12), QTime(10, 30)};
};
