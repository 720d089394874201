#pragma once

#include "MasterDataFixture.h"
#include "Money.h"
#include "udatabarang.h"

#include <memory>

// The items window on a database of each protocol, for a user who may see the cost.
class ItemsFixture : public MasterDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Item {
        QString code;
        QString name;
        QString category = QStringLiteral("SABUN");
        Money cost = 1000;
        Money price = 1500;
        Money stock = 0;
        QString subcategory = {};
        QString vat = QStringLiteral("TIDAK");
    };
    void storeItem(const Item &item);

    void openWindow();
    // Makes the row of the code the grid's current row.
    void select(const QString &code);
    QStringList shownCodes() const;
    // The edits a new item needs: code, name, category, unit, cost and level 1 price.
    void typeItem(const QString &code, const QString &name, const QString &cost = u"1000"_qs,
                  const QString &price = u"1500"_qs);
    Money moneyOf(const QString &sql);

    std::unique_ptr<TFDataBarang> window;
};
