/*
 * Provides the choice lists whose indexes the options form stores, and builds the form from the
 * running settings and shop options so the window opens on the current values. Each list is a
 * function-local static built on first call and returned by reference, so check's tests and the
 * window see the same entries. optionFormOf turns numbers into text and copies ticks and indexes
 * as they are. The result is a form that saveOptions can check and write back.
 */
#include "OptionForm.h"

#include "NumberText.h"
#include "PcSettings.h"
#include "ShopOptions.h"

const QStringList &purchasePriceUpdateChoices()
{
    static const QStringList choices{u"Harga Beli Baru"_qs, u"HPP Baru"_qs};
    return choices;
}

const QStringList &purchaseStockTargetChoices()
{
    static const QStringList choices{u"TOKO"_qs, u"GUDANG"_qs};
    return choices;
}

const QStringList &pointSystemChoices()
{
    static const QStringList choices{u"Per Member"_qs, u"Standar & Promo"_qs};
    return choices;
}

const QStringList &pointConditionChoices()
{
    static const QStringList choices{u"Bebas"_qs, u"Semua Promo"_qs, u"Tanpa Syarat"_qs};
    return choices;
}

const QStringList &pointSourceChoices()
{
    static const QStringList choices{u"Semua Barang"_qs, u"Barang Promo"_qs};
    return choices;
}

const QStringList &depositPayoutDays()
{
    // Built once: "01" through "30", two digits with a leading zero, e.g. day 5 as "05"; there is
    // no 31.
    static const QStringList days = [] {
        QStringList list;
        for (int day = 1; day <= 30; ++day)
            list << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return days;
}

const QStringList &printerKinds()
{
    static const QStringList kinds{u"Inkjet"_qs, u"Dot Matrix"_qs, u"Thermal"_qs};
    return kinds;
}

OptionForm optionFormOf(const PcSettings &s, const ShopOptions &o)
{
    OptionForm f;
    f.printerIndex = s.PrinterIndex;
    f.paperName = s.PaperName;
    f.printerKind = s.PrinterKind;
    f.receiptWidth = QString::number(s.ReceiptWidth);
    f.fontName = s.PrintFontName;
    f.fontSize = QString::number(s.PrintFontSize);
    f.leftMargin = QString::number(s.PrintLeftMargin);
    f.topMargin = QString::number(s.PrintTopMargin);
    f.backupFolder = s.BackupFolder;
    f.imageFolder = s.ImageFolder;
    f.dbFolder = s.DbFile;
    f.companyName = o.CompanyName;
    f.info1 = s.ReceiptInfo1;
    f.info2 = s.ReceiptInfo2;
    // Always five footer lines, empty where PcSettings holds fewer.
    for (int i = 0; i < 5; ++i)
        f.footers << s.ReceiptFooter.value(i);

    f.editTransactionDate = o.OptEditTransactionDate;
    f.defaultDueDays = QString::number(o.OptDefaultDueDays);
    f.showPrice1 = o.OptShowPrice1;
    f.showPrice2 = o.OptShowPrice2;
    f.showPrice3 = o.OptShowPrice3;
    f.depositAutoPayout = o.OptDepositAutoPayout;
    f.depositPayoutDay = o.OptDepositPayoutDay;
    f.depositPayoutAmount = o.OptDepositPayoutAmount;
    f.showUnitContents = o.OptShowUnitContents;
    f.enterOpensItemList = o.OptEnterOpensItemList;
    f.purchasePriceUpdate = o.OptPurchasePriceUpdate;
    f.purchaseStockTarget = o.OptPurchaseStockTarget;

    f.discountEnabled = o.OptDiscountEnabled;
    f.editSellingPrice = o.OptEditSellingPrice;
    f.focusQuantity = o.OptFocusQuantity;
    f.mustPayInFull = o.OptMustPayInFull;
    // Money amounts are shown through plainNumberText. The late fee goes back through check's
    // decimal reading, the point value through its whole-number reading.
    f.lateFee = plainNumberText(o.OptLateFee);
    f.pointSystem = o.OptPointSystem;
    f.pointCondition = o.OptPointCondition;
    f.pointSource = o.OptPointSource;
    // A rate missing from PointRates opens as an empty edit, which check then takes as "0".
    f.pointRateStandard = o.PointRates.value(u"Standar"_qs);
    f.pointRatePromo = o.PointRates.value(u"Promo"_qs);
    f.pointItems = QString::number(o.OptPointItems);
    f.pointValue = plainNumberText(o.OptPointValue);
    f.printPoints = o.OptPrintPoints;
    f.printWithoutPreview = o.OptPrintWithoutPreview;
    f.printBill = o.OptPrintBill;
    f.printAddress = o.OptPrintAddress;
    f.searchByNameOnMiss = o.OptSearchByNameOnMiss;
    f.printNik = o.OptPrintNik;
    f.forbidSaleWithoutStock = o.OptForbidSaleWithoutStock;
    // The delivery-note tick and the pole-display ports come from PcSettings, because
    // writeSettings keeps them in Setting.ini rather than in topsi.
    f.printDeliveryNote = s.OptPrintDeliveryNote;
    f.mergeSameCode = o.OptMergeSameCode;
    f.forbidLossSale = o.OptForbidLossSale;
    f.printDiscount = o.OptPrintDiscount;
    f.printLineNumbers = o.OptPrintLineNumbers;
    f.noStockCategories = o.NoStockCategories;
    f.poleDisplayPorts = s.PoleDisplayPorts;
    f.vatPercent = QString::number(o.OptVatPercent);
    return f;
}
