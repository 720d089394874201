/*
 * Lays out a sale receipt as fixed-width text lines and turns those lines into raw printer text or
 * an outbox message. receiptLines walks through the header and column titles, then each item as a
 * name line, optional serial lines and a figures line. It ends with the totals, payments, points
 * and footer, padding with rule and pair to ReceiptLayout::width. rawReceiptText and outboxText
 * both strip control characters. The raw text adds five feed lines and joins with newlines, while
 * the message trims each line and ends it with "<>".
 */
#include "SaleReceipt.h"

#include "MainState.h"
#include "SalePricing.h"

namespace {

QString blanks(qsizetype n)
{
    // Padding is clamped to 0..120, so a value already wider than its field gets no padding
    // instead of a negative count.
    return QString(std::clamp<qsizetype>(n, 0, 120), u' ');
}

QString rule(int width)
{
    return QString(std::clamp(width, 0, 120), u'-');
}

// A label and its value, the value right-aligned in 11 characters, the pair right-aligned
// to the width.
QString pair(int width, const QString &label, const QString &value)
{
    // E.g. width 40, label "Total Rp" and a 5-character value: the value gets 6 blanks, and the
    // 19-character pair gets 21 more in front.
    const QString p = label + blanks(11 - value.size()) + value;
    return blanks(width - p.size()) + p;
}

QString amount(Money value)
{
    return value.toDisplay();
}

QString discountField(const ReceiptItem &item)
{
    // With no discount of either kind, a 0 is printed right-aligned in the 7-character field.
    if (item.discountTotal <= Money() && item.discountPercent <= Money())
        return blanks(6) + u'0';
    QString d;
    // A percent alone prints as "5%"; an amount prints its display text, or its SQL text when that
    // display text passes 7 characters, with "+percent%" appended when both exist.
    if (item.discountTotal <= Money()) {
        d = item.discountPercent.toSqlText() + u'%';
    } else {
        d = amount(item.discountTotal);
        if (d.size() > 7)
            d = item.discountTotal.toSqlText();
        if (item.discountPercent > Money())
            d += u'+' + item.discountPercent.toSqlText() + u'%';
    }
    // A field longer than 7 characters gets no padding and pushes the following columns right.
    return blanks(7 - d.size()) + d;
}

void addItem(QStringList &out, const ReceiptLayout &l, const ReceiptSale &sale,
             const ReceiptItem &item, int number)
{
    const QString note = item.note.isEmpty() ? QString() : u'(' + item.note + u')';
    out << (l.printLineNumbers ? QString::number(number) + QStringLiteral(". ") : QString())
               + item.name + u' ' + note;
    // Serial lines appear only on a fresh sale, since readStoredSale reads no serials; each
    // "serial=code" entry whose code part matches the item prints as "S/N : serial".
    if (!sale.reprint) {
        for (const QString &serial : sale.serials) {
            if (serial.section(u'=', 1) == item.code)
                out << QStringLiteral("S/N : ") + serial.section(u'=', 0, 0);
        }
    }
    out << itemFigures(l, item);
}

} // namespace

QString itemFigures(const ReceiptLayout &l, const ReceiptItem &item)
{
    const QString price = amount(item.price);
    const QString total = amount(item.total);
    const QString vat = item.vatPercent.toSqlText();
    // The price fills 10 columns, then the discount takes 7 when printed. With categoryVat, the
    // VAT follows after a gap of one blank, or two when its text is one character, and a "%". The
    // total fills the last 11 columns.
    const QString fields =
        blanks(10 - price.size()) + price + (l.printDiscount ? discountField(item) : QString())
        + (l.categoryVat ? blanks(vat.size() < 2 ? 2 : 1) + vat + u'%' : QString())
        + blanks(11 - total.size()) + total;
    const QString quantity = quantityText(item.quantity);
    QString detail = quantity + u' ' + item.unit + fields;
    // When quantity, unit and figures pass the width, the unit is replaced by " x "; a line still
    // too long is then left unpadded.
    if (detail.size() > l.width)
        detail = quantity + QStringLiteral(" x ") + fields;
    return blanks(l.width - detail.size()) + detail;
}

QString receiptRule(int width)
{
    return rule(width);
}

QString receiptPair(int width, const QString &label, const QString &value)
{
    return pair(width, label, value);
}

ReceiptLayout ReceiptLayout::of(const MainState &s, bool categoryVat)
{
    ReceiptLayout l;
    l.width = s.ReceiptWidth;
    l.company = s.CompanyName;
    l.info1 = s.ReceiptInfo1;
    l.info2 = s.ReceiptInfo2;
    l.footer = s.ReceiptFooter;
    l.printAddress = s.OptPrintAddress;
    l.printNik = s.OptPrintNik;
    l.printBill = s.OptPrintBill;
    l.printDiscount = s.OptPrintDiscount;
    l.printLineNumbers = s.OptPrintLineNumbers;
    l.printPoints = s.OptPrintPoints;
    l.vatPercent = s.OptVatPercent;
    // categoryVat comes from the caller; reprintSale takes it from hasCategoryVat.
    l.categoryVat = categoryVat;
    return l;
}

QStringList receiptLines(const ReceiptLayout &l, const ReceiptSale &sale)
{
    const int w = l.width;
    QStringList out{l.company, l.info1, l.info2, rule(w)};
    out << QStringLiteral("Nomor      : ") + QString::number(sale.number) + u'/' + sale.cashier;
    out << QStringLiteral("Tanggal    : ") + sale.dateText;
    out << QStringLiteral("Pelanggan  : ") + sale.memberId + u'/' + sale.memberName;
    if (!sale.alias.isEmpty())
        out << QStringLiteral("Alias      : ") + sale.alias;
    if (l.printAddress)
        out << QStringLiteral("Alamat     : ") + sale.address + QStringLiteral(", ") + sale.city;
    if (l.printNik)
        out << QStringLiteral("NIK        : ") + sale.nik;
    // Credit sales print their due text; a reprint of a paid-in-full sale prints "-" instead,
    // while a fresh one prints no due line.
    if (sale.paymentType != u"Lunas")
        out << QStringLiteral("Jatuh Tempo: ") + sale.dueText;
    else if (sale.reprint)
        out << QStringLiteral("Jatuh Tempo: -");
    // The open bill appears only on fresh receipts with printBill set and a nonzero bill, because
    // readStoredSale does not read it.
    if (!sale.reprint && l.printBill && !sale.bill.isZero())
        out << QStringLiteral("Tagihan    : Rp ") + amount(sale.bill);
    out << rule(w);
    // The title row stretches to the width: at width 40, 6 blanks follow "BARANG JML", and blanks
    // take the place of DISC and PPN when those columns are off.
    out << QStringLiteral("BARANG JML") + blanks(w - 34) + QStringLiteral(" HARGA   ")
               + (l.printDiscount ? QStringLiteral("DISC") : blanks(4))
               + (l.categoryVat ? QStringLiteral(" PPN") : blanks(4)) + QStringLiteral("  TOTAL");
    out << rule(w);
    for (int i = 0; i < sale.items.size(); ++i)
        addItem(out, l, sale, sale.items[i], i + 1);
    out << rule(w);
    out << pair(w, QStringLiteral("Total Rp"), amount(sale.saleValue));
    // The VAT line follows the layout's vatPercent, not the amount: with vatPercent 0 it is left
    // out even when vat is nonzero.
    if (l.vatPercent >= 1)
        out << pair(w, QStringLiteral("PPN %1% Rp").arg(l.vatPercent), amount(sale.vat));
    if (sale.shipping > Money())
        out << pair(w, QStringLiteral("Ongkir Rp"), amount(sale.shipping));
    if (sale.donation > Money())
        out << pair(w, QStringLiteral("Donasi Rp"), amount(sale.donation));
    if (!sale.reprint && sale.discount > Money())
        out << pair(w, QStringLiteral("Diskon Rp"), amount(sale.discount));
    // "Total ++" appears only when shipping, donation or a fresh receipt's discount changes the
    // total; this matches the lines printed above it.
    if (sale.shipping > Money() || sale.donation > Money()
        || (!sale.reprint && sale.discount > Money()))
        out << pair(w, QStringLiteral("Total ++ Rp"), amount(sale.amountDue + sale.donation));
    bool byDeposit = false;
    for (const PaymentLine &p : sale.payments) {
        // The change row is skipped; any deposit payment sets byDeposit, so the remaining deposit
        // prints after the payments on fresh receipts.
        if (p.method == ChangeRowName)
            continue;
        out << pair(w, QStringLiteral("Bayar (") + p.method + QStringLiteral(") Rp"),
                    amount(p.amount));
        byDeposit = byDeposit || p.method == DepositMethod;
    }
    if (!sale.reprint && byDeposit)
        out << pair(w, QStringLiteral("Sisa Saldo Rp"), amount(sale.depositAfter));
    out << pair(w, QStringLiteral("Sisa Rp"), amount(sale.remainder));
    if (!sale.reprint && sale.lineDiscounts > Money())
        out << pair(w, QStringLiteral("Total Diskon Rp"), amount(sale.lineDiscounts));
    if (l.printPoints) {
        out << pair(w, QStringLiteral("Poin"), sale.points.toSqlText());
        out << pair(w, QStringLiteral("Total Poin"), sale.totalPoints.toSqlText());
    }
    // Change moved into the deposit prints its amount and the resulting balance below a rule, on
    // fresh receipts only.
    if (!sale.reprint && sale.changeDeposit > Money()) {
        out << rule(w);
        out << QStringLiteral("Deposit    : Rp ") + amount(sale.changeDeposit);
        out << QStringLiteral("Saldo      : Rp ") + amount(sale.depositAfter);
    }
    out << rule(w);
    // Empty footer lines are skipped, so unused footer slots print nothing.
    for (const QString &f : l.footer) {
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

namespace {

QString withoutControls(const QString &line)
{
    QString clean;
    for (const QChar c : line) {
        // Null characters and Cc-category characters such as tabs, escapes and carriage returns
        // are dropped; all others, spaces included, stay.
        if (!c.isNull() && c.category() != QChar::Other_Control)
            clean += c;
    }
    return clean;
}

} // namespace

QStringList withPaperFeed(const QStringList &lines)
{
    QStringList fed = lines;
    for (int i = 0; i < 5; ++i)
        fed << QStringLiteral(" ");
    return fed;
}

QString rawReceiptText(const QStringList &lines)
{
    QStringList clean;
    // Feed lines are added before stripping, and lines are joined with "\n", with none after the
    // last.
    for (const QString &line : withPaperFeed(lines))
        clean << withoutControls(line);
    return clean.join(u'\n');
}

QString outboxText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += withoutControls(line).trimmed() + QStringLiteral("<>");
    return text;
}
