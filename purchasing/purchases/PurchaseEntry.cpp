/*
 * Helpers of the purchase entry window that build and adjust lines from item records, read typed
 * numbers and percentages, and check serial numbers. They work on values; only `serialStored`
 * reads the database.
 */
#include "PurchaseEntry.h"

#include "Database.h"

#include "ItemRecord.h"
#include "NumberText.h"

#include <QRegularExpression>

PurchaseLine lineForItem(const ItemRecord &item, Money quantity, LineGrid grid)
{
    PurchaseLine line;
    line.grid = grid;
    line.kodebrg = item.kodebrg;
    line.namabrg = item.namabrg;
    line.jumlah = quantity;
    // Unit 1 is both the line's unit and its base unit, and `kali` keeps its default of 1.
    line.satuan = item.satuan[0];
    line.baseUnit = item.satuan[0];
    line.price = item.hargabeli;
    // The total is rounded to whole units of money.
    line.total = (item.hargabeli * quantity).rounded(0);
    line.hargabeli = item.hargabeli;
    line.stoklama = item.stokakhir;
    line.hpplama = item.hargabeli;
    line.hppbaru = item.hargabeli;
    line.hargajual = item.hargajual;
    line.keterangan = item.keterangan;
    return line;
}

void useUnit(PurchaseLine &line, const ItemRecord &item, int unit)
{
    // A unit out of range is clamped: 0 gives unit 1 and 7 gives unit 5.
    const int i = std::clamp(unit, 1, 5) - 1;
    line.satuan = item.satuan[i];
    line.kali = i == 0 || item.isi[i].isZero() ? Money(1) : item.isi[i];
}

void addSerialUnit(QList<PurchaseLine> &lines, const ItemRecord &item)
{
    for (PurchaseLine &line : lines) {
        if (line.kodebrg != item.kodebrg || line.grid != LineGrid::Units)
            continue;
        // A line of quantity 0 takes its total as the price of one; e.g. a total of 30000 on 2
        // units is 15000 each, so a third makes 45000.
        const Money unitPrice = line.jumlah.isZero() ? line.total : line.total / line.jumlah;
        line.jumlah += 1;
        line.total = (unitPrice * line.jumlah).rounded(0);
        return;
    }
    PurchaseLine line = lineForItem(item, 1, LineGrid::Units);
    // A line started by a serial does not take the item's note.
    line.keterangan.clear();
    lines.append(line);
}

NumberReading typedNumber(const QString &typed, NumberRules rules)
{
    QString text = typed.trimmed();
    const qsizetype dot = text.lastIndexOf(u'.');
    const qsizetype comma = text.lastIndexOf(u',');
    if (dot >= 0 && comma >= 0) {
        // Whichever separator comes last is the decimal point: "1.234,5" and "1,234.5" both read
        // as 1234.5.
        const QChar grouping = dot > comma ? u',' : u'.';
        text.remove(grouping);
        text.replace(u',', u'.');
    } else if (text.count(u',') > 1) {
        // Several commas are all grouping: "1,234,567" reads as 1234567.
        text.remove(u',');
    } else if (comma >= 0) {
        text.replace(u',', u'.');
    } else if (static const QRegularExpression grouped(u"^-?\\d{1,3}(\\.\\d{3})+$"_qs);
               grouped.match(text).hasMatch()) {
        text.remove(u'.');
    }
    // Form and sign are overridden after the text is made plain; the caller's decimals still
    // apply.
    rules.form = NumberForm::Plain;
    rules.negativeAllowed = true;
    return readNumber(text, rules);
}

Money typedPercent(const QString &text)
{
    // Read in decimal form; text that is not a number gives `Money()`.
    return readNumber(text, {NumberForm::Decimal}).value.value_or(Money());
}

std::optional<QString> serialRefusal(const QString &serial, bool stored,
                                     const QList<SerialEntry> &entered)
{
    if (stored)
        return QStringLiteral("SN:%1 sudah terdaftar di Database!").arg(serial);
    for (const SerialEntry &e : entered)
        if (e.barcode.compare(serial, Qt::CaseInsensitive) == 0)
            return QStringLiteral("SN:%1 sudah terdaftar di Grid!").arg(serial);
    return std::nullopt;
}

bool serialStored(Database &db, const QString &serial)
{
    // The dialect's `sameCode` makes the comparison ignore letter case.
    return db.scalar(QStringLiteral("select count(*) from tbarcode where ")
                         + db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":s")),
                     {{QStringLiteral(":s"), serial}})
               .toLongLong()
           > 0;
}
