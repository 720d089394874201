#pragma once

#include "Money.h"

#include <QMap>
#include <QString>
#include <QStringList>

class Database;

// The shop-wide options of table topsi, as the main window holds them after start.
struct ShopOptions {
    int OptVatPercent = 0;
    int OptPurchaseStockTarget = 0;
    // "Promo" and "Standar" spend per point; "0" until a row says otherwise.
    QMap<QString, QString> PointRates{{QStringLiteral("Promo"), QStringLiteral("0")},
                                      {QStringLiteral("Standar"), QStringLiteral("0")}};
    QString OptDepositPayoutDay = QStringLiteral("01");
    QString DepositPaidOutDate;
    QStringList NoStockCategories;
    QString OptDepositPayoutAmount = QStringLiteral("0");
    bool OptFocusQuantity = false;
    bool OptPrintLineNumbers = false;
    bool OptForbidLossSale = false;
    bool OptSearchByNameOnMiss = false;
    bool OptPrintBill = false;
    bool OptPrintWithoutPreview = false;
    bool OptPrintDiscount = false;
    bool OptMergeSameCode = false;
    bool OptPrintAddress = false;
    bool OptPrintNik = false;
    bool OptForbidSaleWithoutStock = false;
    bool OptDepositAutoPayout = false;
    bool OptPrintPoints = false;
    bool OptShowUnitContents = false;
    QString CompanyName;
    int OptPurchasePriceUpdate = 0;
    int OptStockCountAtCost = 0;
    Money OptLateFee;
    int OptPointSource = 0;
    int OptPointItems = 0;
    int OptPointCondition = 0;
    int OptPointSystem = 0;
    int OptDefaultDueDays = 7;
    bool OptEditTransactionDate = false;
    bool OptDiscountEnabled = false;
    bool OptEnterOpensItemList = true;
    bool OptEditSellingPrice = false;
    bool OptShowPrice1 = false;
    bool OptShowPrice2 = false;
    bool OptShowPrice3 = false;
    bool OptMustPayInFull = false;
    Money OptPointValue;
};

// Writes one option, replacing every row of its key; it joins the caller's transaction
// and queues nothing for the central database.
void storeShopOption(Database &db, const QString &key, const QString &value);

// Reads every option with its rule into o, which holds the defaults. A number option whose
// text is not a number, or could be read two ways, throws std::runtime_error naming its
// key, which ends start-up there; the options read before it keep their values. An amount
// written before options were locale-free ("2,5" where "." is the decimal mark now) is read
// as written and stored again locale-free; the lines returned say which, for the log.
QStringList loadShopOptions(Database &db, ShopOptions &o);
