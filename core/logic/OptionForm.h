#pragma once

#include <QString>
#include <QStringList>

class Database;
class IniFile;
struct PcSettings;
struct ShopOptions;

// What the options window holds when it is applied: texts as typed, ticks and the chosen
// indexes of its choice lists.
struct OptionForm {
    // Printer and folders
    int printerIndex = 0;
    QString paperName;
    QString printerKind;
    QString receiptWidth;
    QString fontName;
    QString fontSize;
    QString leftMargin;
    QString topMargin;
    QString backupFolder;
    QString imageFolder;
    QString dbFolder;

    // Company header and footer of printed documents
    QString companyName;
    QString info1;
    QString info2;
    QStringList footers; // five lines

    // Transactions: general
    bool editTransactionDate = false;
    QString defaultDueDays;
    bool showPrice1 = false;
    bool showPrice2 = false;
    bool showPrice3 = false;
    bool depositAutoPayout = false;
    QString depositPayoutDay; // "01" .. "30"
    QString depositPayoutAmount;
    bool showUnitContents = false;
    bool enterOpensItemList = true;

    // Transactions: purchases
    int purchasePriceUpdate = 0;
    int purchaseStockTarget = 0;

    // Transactions: sales
    bool discountEnabled = false;
    bool editSellingPrice = false;
    bool focusQuantity = false;
    bool mustPayInFull = false;
    QString lateFee;
    int pointSystem = 0;
    int pointCondition = 0;
    int pointSource = 0;
    QString pointRateStandard;
    QString pointRatePromo;
    QString pointItems;
    QString pointValue;
    bool printPoints = false;
    bool printWithoutPreview = false;
    bool printBill = false;
    bool printAddress = false;
    bool searchByNameOnMiss = false;
    bool printNik = false;
    bool forbidSaleWithoutStock = false;
    bool printDeliveryNote = false;
    bool mergeSameCode = false;
    bool forbidLossSale = false;
    bool printDiscount = false;
    bool printLineNumbers = false;

    QStringList noStockCategories;
    QStringList poleDisplayPorts;
    QString vatPercent;
};

// The choices of the lists whose index is the stored option.
const QStringList &purchasePriceUpdateChoices();
const QStringList &purchaseStockTargetChoices();
const QStringList &pointSystemChoices();
const QStringList &pointConditionChoices();
const QStringList &pointSourceChoices();
const QStringList &depositPayoutDays();
const QStringList &printerKinds();

// The form as the window opens it: what the main window holds now.
OptionForm optionFormOf(const PcSettings &settings, const ShopOptions &options);

// Checks the whole form first; a form with a problem writes nothing and returns the
// message. Otherwise writes every topsi row and Setting.ini in one transaction, then
// gives the main window the new values (the pole-display ports only at the next start).
// A database error or a file that cannot be written throws and leaves the rows, the file
// and the fields as they were.
QString saveOptions(Database &db, IniFile &ini, const OptionForm &form, PcSettings &settings,
                    ShopOptions &options);
