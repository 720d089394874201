/*
 * Loads the shop options of table topsi into ShopOptions at start-up. OptionRows reads all rows
 * once into a map, and loadShopOptions then reads key after key through it, with a rule per
 * option: flag, number, amount or text. Reading an amount first converts an older decimal-comma
 * value, writing it back to topsi in its own transaction and updating the map, so the rest of the
 * load sees the new text. The lines it returns report each such rewrite.
 */
#include "ShopOptions.h"

#include "CommaText.h"
#include "Database.h"
#include "NumberText.h"
#include "PcSettings.h"
#include "Transaction.h"

#include <optional>
#include <stdexcept>

namespace {

bool hasDigit(const QString &text)
{
    for (QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

// An amount written before options were kept locale-free, on a PC whose decimal mark was
// ",": one "," not followed by exactly three digits, so it cannot be a grouping. The text
// in the locale-free form, or none.
std::optional<QString> decimalCommaText(const QString &text)
{
    const QString body = text.trimmed();
    const qsizetype at = body.indexOf(u',');
    // Worked through: 12,50 has two characters after its only comma and becomes 12.50; 2,500 has
    // three and is left alone as a possible grouping, as are 1.250,5 with its dot and 1,2,3 with
    // two commas.
    if (at < 0 || body.count(u',') > 1 || body.contains(u'.') || body.size() - at - 1 == 3)
        return std::nullopt;
    return QString(body).replace(u',', u'.');
}

class OptionRows {
public:
    OptionRows(Database &db, QStringList &log) : m_db(db), m_log(log)
    {
        QSqlQuery q = db.exec(QStringLiteral("select ket, isi from topsi"));
        while (q.next()) {
            const QString key = q.value(0).toString();
            // QMap::insert replaces, so without this test a later duplicate row would win;
            // storeShopOption deletes every row of a key before inserting one, so a rewrite leaves
            // a single row.
            if (!m_rows.contains(key)) // the first row found wins
                m_rows.insert(key, q.value(1).toString());
        }
    }

    bool has(const QString &key) const { return m_rows.contains(key); }
    QString text(const QString &key) const { return m_rows.value(key); }
    bool flag(const QString &key) const { return text(key) == u"1"; }
    int number(const QString &key, int whenEmpty) const
    {
        const QString value = text(key);
        return value.isEmpty() ? whenEmpty : wholeNumber(value, key);
    }
    Money amount(const QString &key)
    {
        rewriteDecimalComma(key);
        const QString value = text(key);
        return value.isEmpty() ? Money() : storedAmount(value, key);
    }
    // A text option that holds an amount; only checked, since its readers take the text.
    QString amountText(const QString &key)
    {
        rewriteDecimalComma(key);
        const QString value = text(key);
        // A value with no digit at all, empty included, is returned unchecked; anything with a
        // digit must read as a stored amount or this throws.
        if (hasDigit(value))
            storedAmount(value, key);
        return value;
    }

private:
    // Reads an older comma amount once as it was written and stores it locale-free.
    void rewriteDecimalComma(const QString &key)
    {
        const std::optional<QString> plain = decimalCommaText(text(key));
        if (!plain)
            return;
        // storedAmount throws if even the dot form cannot be read, before anything is written.
        const QString stored = storedNumberText(storedAmount(*plain, key));
        Transaction t(m_db);
        storeShopOption(m_db, key, stored);
        t.commit();
        // The log reads text(key) before m_rows is updated below, so it shows the old text next to
        // the new one.
        m_log << QStringLiteral("Opsi %1: \"%2\" ditulis ulang sebagai \"%3\"")
                     .arg(key, text(key), stored);
        m_rows.insert(key, stored);
    }

    Database &m_db;
    QStringList &m_log;
    QMap<QString, QString> m_rows;
};

} // namespace

void storeShopOption(Database &db, const QString &key, const QString &value)
{
    db.execute(QStringLiteral("delete from topsi where ket=:k"), {{QStringLiteral(":k"), key}});
    db.execute(QStringLiteral("insert into topsi(ket,isi) values(:k,:v)"),
               {{QStringLiteral(":k"), key}, {QStringLiteral(":v"), value}});
}

QStringList loadShopOptions(Database &db, ShopOptions &o)
{
    QStringList log;
    OptionRows rows(db, log);
    o.OptVatPercent = rows.number(QStringLiteral("ppng"), 0);
    o.OptPurchaseStockTarget = rows.number(QStringLiteral("cbsm"), 0);
    for (const QString &key : {QStringLiteral("promo"), QStringLiteral("standar")}) {
        // A key without a row leaves the rate at its default 0, while a row with empty text sets
        // the rate to empty text.
        if (rows.has(key))
            o.PointRates[key == u"promo" ? QStringLiteral("Promo") : QStringLiteral("Standar")] =
                rows.amountText(key);
    }
    if (rows.has(QStringLiteral("tglcair"))) {
        o.OptDepositPayoutDay = rows.text(QStringLiteral("tglcair"));
        // A one-character day such as 5 is padded to 05; other lengths are kept as stored.
        if (o.OptDepositPayoutDay.size() == 1)
            o.OptDepositPayoutDay.prepend(u'0');
    }
    o.DepositPaidOutDate = rows.text(QStringLiteral("dicairkan"));
    o.NoStockCategories = fromCommaText(rows.text(QStringLiteral("tanpastok")));
    o.OptDepositPayoutAmount = rows.amountText(QStringLiteral("nilaicair"));
    // An empty or digit-free value, which amountText lets through unchecked, becomes 0.
    if (!hasDigit(o.OptDepositPayoutAmount))
        o.OptDepositPayoutAmount = QStringLiteral("0");
    o.OptFocusQuantity = rows.flag(QStringLiteral("gojml"));
    o.OptPrintLineNumbers = rows.flag(QStringLiteral("noitem"));
    o.OptForbidLossSale = rows.flag(QStringLiteral("tidakrugi"));
    o.OptSearchByNameOnMiss = rows.flag(QStringLiteral("langsungcari"));
    o.OptPrintBill = rows.flag(QStringLiteral("cetaktagihan"));
    o.OptPrintWithoutPreview = rows.flag(QStringLiteral("cetaknoprev"));
    o.OptPrintDiscount = rows.flag(QStringLiteral("cetakdisk"));
    o.OptMergeSameCode = rows.flag(QStringLiteral("disc"));
    o.OptPrintAddress = rows.flag(QStringLiteral("cetakalamat"));
    o.OptPrintNik = rows.flag(QStringLiteral("cetaknik"));
    o.OptForbidSaleWithoutStock = rows.flag(QStringLiteral("nokosong"));
    o.OptDepositAutoPayout = rows.flag(QStringLiteral("cair"));
    o.OptPrintPoints = rows.flag(QStringLiteral("cetakpoin"));
    o.OptShowUnitContents = rows.flag(QStringLiteral("csatuan"));
    o.CompanyName = rows.text(QStringLiteral("nama"));
    o.OptPurchasePriceUpdate = rows.number(QStringLiteral("updatehb"), 0);
    o.OptStockCountAtCost = rows.number(QStringLiteral("sop"), 0);
    // An empty or missing denda gives a default Money; otherwise it goes through the comma rewrite
    // and the strict reading.
    o.OptLateFee = rows.amount(QStringLiteral("denda"));
    o.OptPointSource = rows.number(QStringLiteral("cekpoin"), 0);
    o.OptPointItems = rows.number(QStringLiteral("pitem"), 0);
    o.OptPointCondition = rows.number(QStringLiteral("spoin"), 0);
    o.OptPointSystem = rows.number(QStringLiteral("sistempoin"), 0);
    o.OptDefaultDueDays = rows.number(QStringLiteral("jatuh"), 7);
    o.OptEditTransactionDate = rows.flag(QStringLiteral("tgltrx"));
    o.OptDiscountEnabled = rows.flag(QStringLiteral("diskon"));
    // Unlike the flags around it, only the text 0 turns this off, so a missing row leaves it on.
    o.OptEnterOpensItemList = rows.text(QStringLiteral("enterkode")) != u"0";
    o.OptEditSellingPrice = rows.flag(QStringLiteral("hargajual"));
    o.OptShowPrice1 = rows.flag(QStringLiteral("hj1"));
    o.OptShowPrice2 = rows.flag(QStringLiteral("hj2"));
    o.OptShowPrice3 = rows.flag(QStringLiteral("hj3"));
    o.OptMustPayInFull = rows.flag(QStringLiteral("th"));
    o.OptPointValue = rows.amount(QStringLiteral("npoin"));
    return log;
}
