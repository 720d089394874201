/*
 * Gathers the figures a receipt shows into a ReceiptSale in one of two ways. receiptOfSave builds
 * it from a sale just saved, using the member's address read by memberAddress. readStoredSale
 * builds it from the stored tjual_m, tjual_d and tjualbayar rows and marks the result as a
 * reprint. saleReportData turns a ReceiptSale into the two row sources and three variables an
 * invoice template reads, and queueReceiptMessage writes a finished message text into toutbox as a
 * queued WA row.
 */
#include "ReceiptSources.h"

#include "Database.h"
#include "DateText.h"
#include "OutboxStatus.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// The payment type and due date of a sale on credit, empty for one paid in full.
QString creditTerms(const ReceiptSale &sale)
{
    // A sale paid in full ("Lunas") leaves tempo empty; any other payment type yields the type and
    // the due day in dd/MM/yyyy.
    if (sale.paymentType == u"Lunas")
        return {};
    return QStringLiteral("Pembayaran : %1, Jatuh Tempo : %2")
        .arg(sale.paymentType, sale.dueDay.toString(DateFormat));
}

Money amountAt(const QSqlQuery &q, int column)
{
    return Money::fromVariant(q.value(column));
}

} // namespace

QStringList memberAddress(Database &db, const QString &memberId)
{
    QSqlQuery q = db.exec(QStringLiteral("select alamat,kota,nik from tmember where idmember=:id"),
                          {{QStringLiteral(":id"), memberId}});
    // An unknown member still gives three empty strings, so the caller's value(0) to value(2) stay
    // blank instead of missing.
    if (!q.next())
        return {{}, {}, {}};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

ReceiptSale receiptOfSave(const SaleDocument &sale, const SavedSale &saved,
                          const QStringList &address, Money bill, const QString &cashier,
                          const QDateTime &now)
{
    ReceiptSale r;
    r.number = saved.number;
    r.cashier = cashier;
    // The system's short date of the sale and long time of the print, as the shop's
    // Windows counters show them (no time zone there).
    r.dateText = QLocale().toString(sale.saleDate.date(), QLocale::ShortFormat) + u' '
                 + longTimeText(now.time());
    r.memberId = sale.memberId;
    r.memberName = sale.memberName;
    r.alias = sale.alias;
    r.address = address.value(0);
    r.city = address.value(1);
    r.nik = address.value(2);
    r.paymentType = saved.paymentType;
    r.saleDay = sale.saleDate.date();
    r.dueText = QLocale().toString(sale.dueDate, QLocale::ShortFormat);
    r.dueDay = sale.dueDate;
    r.bill = bill;
    for (const SaleLine &line : sale.lines) {
        // Lines with zero quantity are left off the receipt and out of lineDiscounts, so a line
        // emptied to 0 after entry prints nothing.
        if (line.quantity.isZero())
            continue;
        r.items.append({line.code(), line.item.namabrg, line.note, line.unit, line.quantity,
                        line.price, line.discountTotal, Money(line.discountPercent),
                        line.vatPercent, line.total});
        // lineDiscounts sums discountTotal over the printed lines only; receiptLines shows it as
        // "Total Diskon" on fresh receipts.
        r.lineDiscounts += line.discountTotal;
    }
    r.serials = sale.serials;
    r.saleValue = sale.totals.saleValue;
    r.vat = sale.totals.vatAmount;
    r.shipping = sale.shipping;
    r.donation = sale.payment.donation;
    r.discount = sale.discount;
    // amountDue and remainder come from the document's own methods here, while readStoredSale
    // recomputes them from stored columns.
    r.amountDue = sale.amountDue();
    r.payments = sale.payment.lines;
    r.depositAfter = saved.depositAfter;
    r.remainder = sale.remainder();
    r.points = sale.totals.salePoints;
    r.totalPoints = saved.pointsAfter;
    r.changeDeposit = saved.changeDeposit;
    return r;
}

// The header is read with a left join, so a sale whose member row is gone still loads with empty
// member fields; lines and payments follow in id order.
std::optional<ReceiptSale> readStoredSale(Database &db, qint64 number, const QString &cashier)
{
    const Binds key{{QStringLiteral(":n"), number}};
    QSqlQuery h = db.exec(
        QStringLiteral("select h.idmember,m.namamember,h.alias,m.alamat,m.kota,m.nik,h.tipebayar,"
                       "h.jatuhtempo,h.tgledit,h.nilaijual,h.ppng,h.nilaiongkir,h.nilaidonasi,"
                       "h.diskon,h.nilaibayar,h.nilaisaldo,h.denda,h.epoin,m.poin,h.tgljual "
                       "from tjual_m h left join tmember m on m.idmember=h.idmember "
                       "where h.nojual=:n"),
        key);
    // No header row means no sale has this number; the caller tells the user.
    if (!h.next())
        return std::nullopt;
    const Dialect &d = db.dialect();
    ReceiptSale r;
    // reprint makes receiptLines leave out serials, bill, discount, remaining deposit, line
    // discounts and change deposit, none of which are read back here.
    r.reprint = true;
    r.number = number;
    r.cashier = cashier;
    r.memberId = h.value(0).toString();
    r.memberName = h.value(1).toString();
    r.alias = h.value(2).toString();
    r.address = h.value(3).toString();
    r.city = h.value(4).toString();
    r.nik = h.value(5).toString();
    r.paymentType = h.value(6).toString();
    // Column 19 is tgljual and column 7 is jatuhtempo; the invoice template takes these QDates,
    // while the texts below follow the dialect.
    r.saleDay = d.readDate(h.value(19));
    r.dueDay = d.readDate(h.value(7));
    // The shop's reprints have always shown these forms: the edit time under "mysql",
    // the sale's own time elsewhere.
    if (d.isMySql()) {
        r.dateText = d.readDateTime(h.value(8)).toString(u"dd/MM/yyyy hh:mm:ss"_qs);
        r.dueText = d.readDate(h.value(7)).toString(u"dd-MM-yy"_qs);
    } else {
        r.dateText = d.readDateTime(h.value(19)).toString(u"dd-MM-yy hh:mm:ss"_qs);
        r.dueText = d.readDateTime(h.value(7)).toString(u"dd-MM-yy hh:mm:ss"_qs);
    }
    r.saleValue = amountAt(h, 9);
    r.vat = amountAt(h, 10);
    r.shipping = amountAt(h, 11);
    r.donation = amountAt(h, 12);
    r.discount = amountAt(h, 13);
    // E.g. sale value 100,000, VAT 11,000, shipping 5,000 and discount 6,000 give 110,000 due.
    r.amountDue = r.saleValue + r.vat + r.shipping - r.discount;
    // Paid (the deposit used is part of it) less everything owed.
    r.remainder = amountAt(h, 14) - (r.amountDue + r.donation + amountAt(h, 16));
    r.points = amountAt(h, 17);
    r.totalPoints = amountAt(h, 18);
    QSqlQuery l = db.exec(
        QStringLiteral("select a.kodebrg,b.namabrg,a.keterangan,a.sat,a.jumlah,a.hargajual,a.disc,"
                       "a.disk,a.ppn,a.total from tjual_d a left join tm_barang b "
                       "on a.kodebrg=b.kodebrg where a.nojual=:n order by a.id"),
        key);
    // Each detail row maps by position onto ReceiptItem: code, name, note and unit as text, then
    // jumlah, hargajual, disc, disk, ppn and total as Money.
    while (l.next())
        r.items.append({l.value(0).toString(), l.value(1).toString(), l.value(2).toString(),
                        l.value(3).toString(), amountAt(l, 4), amountAt(l, 5), amountAt(l, 6),
                        amountAt(l, 7), amountAt(l, 8), amountAt(l, 9)});
    QSqlQuery p = db.exec(
        QStringLiteral("select ket,nilai from tjualbayar where nojual=:n order by id"), key);
    // The payment rows can include the change row; receiptLines and saleReportData skip the one
    // named ChangeRowName.
    while (p.next())
        r.payments.append({p.value(0).toString(), amountAt(p, 1)});
    return r;
}

ReportData saleReportData(const ReceiptSale &sale, const QString &phone,
                          const ReceiptLayout &layout)
{
    // Money values go to the template as their SQL text, not their toDisplay text.
    const auto n = [](Money m) { return QVariant(m.toSqlText()); };
    RowSource header;
    header.columns = {u"nojual"_qs,     u"tgljual"_qs,     u"idmember"_qs,    u"namamember"_qs,
                      u"alias"_qs,      u"alamat"_qs,      u"kota"_qs,        u"telp"_qs,
                      u"userid"_qs,     u"tipebayar"_qs,   u"nilaijual"_qs,   u"ppng"_qs,
                      u"diskon"_qs,     u"nilaiongkir"_qs, u"nilaidonasi"_qs, u"total"_qs,
                      u"nilaibayar"_qs, u"sisa"_qs,       u"tempo"_qs};
    Money paid;
    // paid sums every payment row except the change row, whose amount is left out of nilaibayar.
    for (const PaymentLine &p : sale.payments) {
        if (p.method != ChangeRowName)
            paid += p.amount;
    }
    // The values must follow header.columns one to one; total is amountDue plus donation, the same
    // figure the text receipt prints as "Total ++".
    header.rows.append({sale.number, sale.saleDay.toString(DateFormat), sale.memberId,
                        sale.memberName, sale.alias, sale.address, sale.city, phone, sale.cashier,
                        sale.paymentType, n(sale.saleValue), n(sale.vat), n(sale.discount),
                        n(sale.shipping), n(sale.donation), n(sale.amountDue + sale.donation),
                        n(paid), n(sale.remainder), creditTerms(sale)});
    RowSource lines;
    lines.columns = {u"kodebrg"_qs,   u"namabrg"_qs,   u"jumlah"_qs, u"satuan"_qs,
                     u"hargajual"_qs, u"totaldisc"_qs, u"total"_qs,  u"keterangan"_qs};
    for (const ReceiptItem &i : sale.items)
        lines.rows.append({i.code, i.name, n(i.quantity), i.unit, n(i.price), n(i.discountTotal),
                           n(i.total), i.note});
    ReportData data;
    data.addSource(u"tjual_m"_qs, header);
    data.addSource(u"tjual_d"_qs, lines);
    data.setVariable(u"perusahaan"_qs, layout.company);
    data.setVariable(u"info1"_qs, layout.info1);
    data.setVariable(u"info2"_qs, layout.info2);
    return data;
}

bool queueReceiptMessage(Database &db, qint64 number, const QString &waNumber, const QString &text,
                         const QDateTime &now)
{
    // A number shorter than ten characters counts as none: nothing is written and false is
    // returned, e.g. for a nine-character entry.
    if (waNumber.size() < 10)
        return false;
    // The row is marked as a WA message for a sale (ket "Penjualan") and carries the sale number
    // in nomor, which requeueReceiptMessage later matches; it starts in the OutboxQueued status.
    db.execute(QStringLiteral("insert into toutbox(tujuan,isi,terminal,nomor,ket,tgl,sts) "
                              "values(:a,:b,:c,:d,:e,:f,:g)"),
               {{QStringLiteral(":a"), waNumber},
                {QStringLiteral(":b"), text},
                {QStringLiteral(":c"), QStringLiteral("WA")},
                {QStringLiteral(":d"), number},
                {QStringLiteral(":e"), QStringLiteral("Penjualan")},
                {QStringLiteral(":f"), db.dialect().dateTime(now)},
                {QStringLiteral(":g"), OutboxQueued}});
    return true;
}
