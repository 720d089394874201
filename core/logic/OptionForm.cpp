/*
 * Checks the options window's form and saves it. check turns each typed number into its stored
 * text or int and tests each choice index, returning the first problem's message instead.
 * saveOptions then writes the topsi rows built by rowsOf and the Setting.ini values from
 * writeSettings under one transaction. Only after the commit does it copy the same values into
 * PcSettings and ShopOptions. A form that fails any check reaches none of the database, the file
 * or the in-memory fields; the write and apply steps read numbers from the CheckedForm and ticks,
 * texts and indexes from the OptionForm.
 */
#include "OptionForm.h"

#include "CommaText.h"
#include "Database.h"
#include "IniFile.h"
#include "Money.h"
#include "NumberText.h"
#include "PcSettings.h"
#include "ShopOptions.h"
#include "Transaction.h"

#include <QLocale>

#include <variant>

namespace {

using OptionRow = std::pair<QString, QString>; // topsi ket, isi

// The numbers of a form that passed every check, as they are stored.
struct CheckedForm {
    // The four print numbers are kept as ints for PcSettings and the ini file. The text fields
    // below hold checked numbers as written to topsi, e.g. a due-days edit left empty becomes "7".
    int receiptWidth = 0;
    int fontSize = 0;
    int leftMargin = 0;
    int topMargin = 0;
    QString vatPercent;
    QString defaultDueDays;
    QString depositPayoutAmount;
    QString pointItems;
    QString pointValue;
    QString pointRateStandard;
    QString pointRatePromo;
    // Holds storedNumberText's output; applyOptions reads it back with Money::parse.
    QString lateFee;
};

// Ticks are stored as "1" or "0" in both topsi and Setting.ini.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A whole number typed into a number edit, or nothing when the text is not one within the
// bounds. An empty edit takes whenEmpty, when there is one.
std::optional<qint64> wholeNumberOf(const QString &typed, qint64 min, qint64 max,
                                    const QString &whenEmpty = {})
{
    // Only an edit holding nothing but blanks takes whenEmpty; the four print numbers have no
    // default given.
    const QString text = typed.trimmed().isEmpty() ? whenEmpty : typed;
    // The second reading option is min < 0, which is false for every bound that check uses.
    const NumberReading read = readNumber(text, {NumberForm::Typed, min < 0, true});
    if (!read.value)
        return std::nullopt;
    const qint64 value = read.value->toWhole();
    // The bounds are tested on the whole value read, so a number readNumber accepts can still fail
    // here; e.g. a Font Size of 120 fails 1..99.
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// The message names the field and its bounds, e.g. ("Font Size", 1, 99) names 1 sampai 99.
QString badNumber(const QString &caption, qint64 min, qint64 max)
{
    return QStringLiteral("Isian \"%1\" harus berupa angka %2 sampai %3!")
        .arg(caption)
        .arg(min)
        .arg(max);
}

QString notChosen(const QString &caption)
{
    return QStringLiteral("Pilihan \"%1\" belum dipilih!").arg(caption);
}

// The largest whole rupiah an amount edit takes.
constexpr qint64 MaxRupiah = Money::MaxRaw / Money::Scale;

// Checks in a fixed order (whole numbers, then the late fee, then choices) and returns at the
// first failure, so a form with several problems reports only the earliest. A CheckedForm comes
// back only when every check passed.
std::variant<CheckedForm, QString> check(const OptionForm &f)
{
    CheckedForm c;
    // Each entry fills exactly one target: stored (text for topsi) or number (int for the print
    // settings); the other is null.
    struct Whole {
        const QString &typed;
        const char *caption;
        qint64 min;
        qint64 max;
        const char *whenEmpty;
        QString *stored;
        int *number;
    } wholes[] = {
        {f.receiptWidth, "Max Char", 1, 999, "", nullptr, &c.receiptWidth},
        {f.fontSize, "Font Size", 1, 99, "", nullptr, &c.fontSize},
        {f.leftMargin, "Left Margin", 0, 999, "", nullptr, &c.leftMargin},
        {f.topMargin, "Top Margin", 0, 999, "", nullptr, &c.topMargin},
        {f.defaultDueDays, "Std Jatuh Tempo", 0, 9999, "7", &c.defaultDueDays, nullptr},
        {f.depositPayoutAmount, "Penambahan Saldo Rp", 0, MaxRupiah, "0", &c.depositPayoutAmount,
         nullptr},
        {f.pointItems, "Item Barang", 0, 999999, "0", &c.pointItems, nullptr},
        {f.pointValue, "Nilai 1 Poin", 0, MaxRupiah, "0", &c.pointValue, nullptr},
        {f.pointRateStandard, "Standar Rp", 0, MaxRupiah, "0", &c.pointRateStandard, nullptr},
        {f.pointRatePromo, "Promo Rp", 0, MaxRupiah, "0", &c.pointRatePromo, nullptr},
        {f.vatPercent, "PPN Global (%)", 0, 100, "0", &c.vatPercent, nullptr},
    };
    for (const Whole &w : wholes) {
        const auto value = wholeNumberOf(w.typed, w.min, w.max, QString::fromLatin1(w.whenEmpty));
        if (!value)
            return badNumber(QString::fromLatin1(w.caption), w.min, w.max);
        // Stored text is QString::number of the value read, so it is plain decimal whatever form
        // was typed.
        if (w.stored)
            *w.stored = QString::number(*value);
        if (w.number)
            *w.number = int(*value);
    }

    // A percentage: "." and "," both mean the decimal point.
    const QString fee = f.lateFee.trimmed().isEmpty() ? QStringLiteral("0") : f.lateFee;
    // Decimal form with no bounds: any number readNumber reads is taken.
    const NumberReading lateFee = readNumber(fee, {NumberForm::Decimal});
    // The example in the message uses the locale's decimal point, e.g. "2,5" where that point is
    // ",".
    if (!lateFee.value)
        return QStringLiteral("Isian \"Denda\" harus berupa angka, misalnya 2")
               + QLocale().decimalPoint() + QStringLiteral("5!");
    c.lateFee = storedNumberText(*lateFee.value);

    // An index outside its list's range means nothing was picked.
    struct Choice {
        int index;
        const QStringList &choices;
        const char *caption;
    } choices[] = {
        {f.purchasePriceUpdate, purchasePriceUpdateChoices(), "Update harga beli dari"},
        {f.purchaseStockTarget, purchaseStockTargetChoices(), "Stok masuk ke"},
        {f.pointSystem, pointSystemChoices(), "Sistem Poin"},
        {f.pointCondition, pointConditionChoices(), "Syarat Poin"},
        {f.pointSource, pointSourceChoices(), "Poin diambil dari"},
        {int(depositPayoutDays().indexOf(f.depositPayoutDay)), depositPayoutDays(),
         "All Member setiap tgl"},
        {int(printerKinds().indexOf(f.printerKind)), printerKinds(), "Jenis Printer"},
    };
    // The payout day and printer kind are held as text, so their index comes from indexOf and is
    // -1 for text not in the list; e.g. a payout day of "1" or "31" fails, as the list holds only
    // "01" to "30".
    for (const Choice &choice : choices) {
        if (choice.index < 0 || choice.index >= choice.choices.size())
            return notChosen(QString::fromLatin1(choice.caption));
    }
    // Reached only when every number and every choice passed.
    return c;
}

// The topsi rows in the order they are written.
QList<OptionRow> rowsOf(const OptionForm &f, const CheckedForm &c)
{
    // Choice indexes are stored as their decimal text, e.g. pointCondition 2 as "2".
    const auto number = [](int n) { return QString::number(n); };
    return {
        {u"cetaktagihan"_qs, flag(f.printBill)},
        {u"cetaknoprev"_qs, flag(f.printWithoutPreview)},
        {u"cetakdisk"_qs, flag(f.printDiscount)},
        {u"ppng"_qs, c.vatPercent},
        {u"cetakalamat"_qs, flag(f.printAddress)},
        {u"langsungcari"_qs, flag(f.searchByNameOnMiss)},
        {u"cetaknik"_qs, flag(f.printNik)},
        {u"nokosong"_qs, flag(f.forbidSaleWithoutStock)},
        {u"tgltrx"_qs, flag(f.editTransactionDate)},
        {u"diskon"_qs, flag(f.discountEnabled)},
        {u"hargajual"_qs, flag(f.editSellingPrice)},
        {u"nilaicair"_qs, c.depositPayoutAmount},
        {u"nama"_qs, f.companyName},
        {u"denda"_qs, c.lateFee},
        {u"jatuh"_qs, c.defaultDueDays},
        {u"hj1"_qs, flag(f.showPrice1)},
        {u"gojml"_qs, flag(f.focusQuantity)},
        {u"updatehb"_qs, number(f.purchasePriceUpdate)},
        {u"cbsm"_qs, number(f.purchaseStockTarget)},
        {u"hj2"_qs, flag(f.showPrice2)},
        {u"hj3"_qs, flag(f.showPrice3)},
        {u"cetakpoin"_qs, flag(f.printPoints)},
        {u"tidakrugi"_qs, flag(f.forbidLossSale)},
        {u"th"_qs, flag(f.mustPayInFull)},
        {u"cekpoin"_qs, number(f.pointSource)},
        {u"spoin"_qs, number(f.pointCondition)},
        {u"pitem"_qs, c.pointItems},
        {u"sistempoin"_qs, number(f.pointSystem)},
        {u"npoin"_qs, c.pointValue},
        {u"cair"_qs, flag(f.depositAutoPayout)},
        {u"tglcair"_qs, f.depositPayoutDay},
        {u"promo"_qs, c.pointRatePromo},
        {u"standar"_qs, c.pointRateStandard},
        {u"csatuan"_qs, flag(f.showUnitContents)},
        {u"disc"_qs, flag(f.mergeSameCode)},
        {u"tanpastok"_qs, toCommaText(f.noStockCategories)},
        {u"noitem"_qs, flag(f.printLineNumbers)},
        {u"enterkode"_qs, flag(f.enterOpensItemList)},
    };
}

// Stores each row through storeShopOption under a Transaction of its own, opened while
// saveOptions' transaction is already open.
void writeRows(Database &db, const QList<OptionRow> &rows)
{
    Transaction t(db);
    for (const auto &[key, value] : rows)
        storeShopOption(db, key, value);
    t.commit();
}

void writeSettings(IniFile &ini, const OptionForm &f, const CheckedForm &c)
{
    const QString font = QStringLiteral("Font");
    const QString printer = QStringLiteral("Printer");
    const QString conn = QStringLiteral("Koneksi");
    QList<IniValue> values{{font, QStringLiteral("Name"), f.fontName},
                           {font, QStringLiteral("Size"), QString::number(c.fontSize)},
                           {printer, QStringLiteral("LM"), QString::number(c.leftMargin)},
                           {printer, QStringLiteral("TM"), QString::number(c.topMargin)},
                           {printer, QStringLiteral("MC"), QString::number(c.receiptWidth)},
                           {printer, QStringLiteral("Jenis"), f.printerKind},
                           {printer, QStringLiteral("printer"), QString::number(f.printerIndex)},
                           {printer, QStringLiteral("paper"), f.paperName},
                           {printer, QStringLiteral("info1"), f.info1},
                           {printer, QStringLiteral("info2"), f.info2}};
    // Always writes five footer keys: QList::value gives an empty string for a line the form
    // lacks, so a shorter list writes empty footers.
    for (int i = 0; i < 5; ++i)
        values.append({printer, QStringLiteral("footer%1").arg(i + 1), f.footers.value(i)});
    // listcom goes to the file, while applySettings leaves PoleDisplayPorts as it is.
    values.append({{printer, QStringLiteral("listcom"), toCommaText(f.poleDisplayPorts)},
                   {printer, QStringLiteral("csj"), flag(f.printDeliveryNote)},
                   {conn, QStringLiteral("backup"), f.backupFolder},
                   {conn, QStringLiteral("fdb"), f.dbFolder},
                   {conn, QStringLiteral("gambar"), f.imageFolder}});
    // All values reach IniFile in one setValues call.
    ini.setValues(values);
}

// Called only after the commit, so the running settings change only once both topsi and the file
// are written.
void applySettings(PcSettings &s, const OptionForm &f, const CheckedForm &c)
{
    s.PrintFontName = f.fontName;
    s.PrintFontSize = c.fontSize;
    s.PrintLeftMargin = c.leftMargin;
    s.PrintTopMargin = c.topMargin;
    s.ReceiptWidth = c.receiptWidth;
    s.PrinterKind = f.printerKind;
    s.PrinterIndex = f.printerIndex;
    s.PaperName = f.paperName;
    s.ReceiptInfo1 = f.info1;
    s.ReceiptInfo2 = f.info2;
    // Cleared and refilled with exactly five lines, padded with empty ones like the file.
    s.ReceiptFooter.clear();
    for (int i = 0; i < 5; ++i)
        s.ReceiptFooter << f.footers.value(i);
    s.OptPrintDeliveryNote = f.printDeliveryNote;
    s.BackupFolder = f.backupFolder;
    // DbFile takes the folder edit, the same text written under fdb.
    s.DbFile = f.dbFolder;
    s.ImageFolder = f.imageFolder;
}

void applyOptions(ShopOptions &o, const OptionForm &f, const CheckedForm &c)
{
    // The numbers come from check's plain decimal text, so toInt reads them as written; e.g. an
    // empty PPN edit became "0" and sets OptVatPercent to 0.
    o.OptVatPercent = c.vatPercent.toInt();
    o.OptPurchaseStockTarget = f.purchaseStockTarget;
    // Point rates are kept as checked text under "Promo" and "Standar", the same keys optionFormOf
    // reads.
    o.PointRates[QStringLiteral("Promo")] = c.pointRatePromo;
    o.PointRates[QStringLiteral("Standar")] = c.pointRateStandard;
    o.OptDepositPayoutDay = f.depositPayoutDay;
    o.NoStockCategories = f.noStockCategories;
    o.OptDepositPayoutAmount = c.depositPayoutAmount;
    o.OptFocusQuantity = f.focusQuantity;
    o.OptPrintLineNumbers = f.printLineNumbers;
    o.OptForbidLossSale = f.forbidLossSale;
    o.OptSearchByNameOnMiss = f.searchByNameOnMiss;
    o.OptPrintBill = f.printBill;
    o.OptPrintWithoutPreview = f.printWithoutPreview;
    o.OptPrintDiscount = f.printDiscount;
    o.OptMergeSameCode = f.mergeSameCode;
    o.OptPrintAddress = f.printAddress;
    o.OptPrintNik = f.printNik;
    o.OptForbidSaleWithoutStock = f.forbidSaleWithoutStock;
    o.OptDepositAutoPayout = f.depositAutoPayout;
    o.OptPrintPoints = f.printPoints;
    o.OptShowUnitContents = f.showUnitContents;
    o.CompanyName = f.companyName;
    o.OptPurchasePriceUpdate = f.purchasePriceUpdate;
    // c.lateFee is storedNumberText's output; Money::parse reads it back here and its result is
    // taken as present.
    o.OptLateFee = *Money::parse(c.lateFee);
    o.OptPointSource = f.pointSource;
    o.OptPointItems = c.pointItems.toInt();
    o.OptPointCondition = f.pointCondition;
    o.OptPointSystem = f.pointSystem;
    o.OptDefaultDueDays = c.defaultDueDays.toInt();
    o.OptEditTransactionDate = f.editTransactionDate;
    o.OptDiscountEnabled = f.discountEnabled;
    o.OptEnterOpensItemList = f.enterOpensItemList;
    o.OptEditSellingPrice = f.editSellingPrice;
    o.OptShowPrice1 = f.showPrice1;
    o.OptShowPrice2 = f.showPrice2;
    o.OptShowPrice3 = f.showPrice3;
    o.OptMustPayInFull = f.mustPayInFull;
    // The point value was checked as a whole rupiah and becomes Money through fromWhole.
    o.OptPointValue = Money::fromWhole(c.pointValue.toLongLong());
}

} // namespace

// An empty QString is the success result; any other text is the first failing check's message, and
// then nothing has been written.
QString saveOptions(Database &db, IniFile &ini, const OptionForm &form, PcSettings &settings,
                    ShopOptions &options)
{
    auto checked = check(form);
    if (const QString *problem = std::get_if<QString>(&checked))
        return *problem;
    const CheckedForm &c = std::get<CheckedForm>(checked);
    Transaction t(db);
    writeRows(db, rowsOf(form, c));
    // Before the commit: a file that cannot be written keeps the shop's options too.
    writeSettings(ini, form, c);
    t.commit();
    // Only after the commit, so a throw above leaves settings and options untouched.
    applySettings(settings, form, c);
    applyOptions(options, form, c);
    return {};
}
