/*
 * Builds the two receivable notes in two forms each: the instalment note for one credit sale and
 * the settlement note for a member's collection. One form is text lines for a receipt printer, the
 * other is ReportData for a report template. The text forms share noteHead and the receipt
 * helpers. The report forms name their sources and columns after the tables the templates read,
 * and pass money as plain decimal text. printCollectionNote picks one form by the printer kind, so
 * the caller builds both.
 */
#include "CollectionNotes.h"

#include "Database.h"
#include "MainState.h"
#include "ReceiptPrint.h"
#include "Report.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

QString amountText(Money value)
{
    return value.toDisplay();
}

QString padded(const QString &text, int width)
{
    // Pads on the left only; a text longer than the width comes back whole, which widens the line.
    return QString(std::max<qsizetype>(0, width - text.size()), u' ') + text;
}

QString shortDate(const QDate &day)
{
    return QLocale().toString(day, QLocale::ShortFormat);
}

QStringList noteHead(const ReceiptLayout &l)
{
    return {QStringLiteral("NOTA PEMBAYARAN/PELUNASAN"),
            receiptRule(l.width),
            l.company,
            l.info1,
            l.info2,
            receiptRule(l.width)};
}

QVariant plain(Money value)
{
    // Money goes to the report as its SQL text, not the display form that amountText uses.
    return value.toSqlText();
}

void addShop(ReportData &data, const ReceiptLayout &layout)
{
    data.setVariable(QStringLiteral("perusahaan"), layout.company);
    data.setVariable(QStringLiteral("info1"), layout.info1);
    data.setVariable(QStringLiteral("info2"), layout.info2);
}

} // namespace

QList<ReceiptItem> noteItems(Database &db, qint64 number)
{
    // The quantity is what was sold less what has been returned, and rows come in the order they
    // were saved. The left join keeps a row whose item is gone, with an empty name.
    QSqlQuery q = db.exec(
        QStringLiteral("select a.kodebrg,b.namabrg,a.keterangan,a.sat,a.jumlah-a.direturn,"
                       "a.hargajual,a.disc,a.disk,a.ppn,a.total from tjual_d a left join "
                       "tm_barang b on a.kodebrg=b.kodebrg where a.nojual=:n order by a.id"),
        {{QStringLiteral(":n"), number}});
    QList<ReceiptItem> items;
    const auto at = [&q](int i) { return Money::fromVariant(q.value(i)); };
    while (q.next())
        items.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(), at(4), at(5), at(6), at(7), at(8), at(9)});
    return items;
}

QStringList instalmentNoteLines(const ReceiptLayout &layout, const InstalmentNote &note)
{
    // The layout is copied so that the discount and category VAT columns can be forced on for
    // itemFigures without changing the caller's layout.
    ReceiptLayout l = layout;
    l.printDiscount = true;
    l.categoryVat = true;
    const int w = l.width;
    QStringList out = noteHead(l);
    out << QStringLiteral("Nomor      : ") + QString::number(note.number) + u'/' + note.cashier;
    out << QStringLiteral("Tgl Bayar  : ") + shortDate(note.paidOn);
    out << QStringLiteral("Pelanggan  : ") + note.customer;
    out << QStringLiteral("Jatuh Tempo: ") + shortDate(note.dueDate);
    out << receiptRule(w);
    // The gap widens the header with the paper: at width 40 it is 2 spaces, and below 38 there is
    // none.
    out << QStringLiteral("BARANG JML") + QString(std::max(0, w - 38), u' ')
               + QStringLiteral(" HARGA   DISC PPN      TOTAL");
    out << receiptRule(w);
    for (const ReceiptItem &item : note.items) {
        out << item.name + QStringLiteral(" (") + item.note + u')';
        out << itemFigures(l, item);
    }
    out << receiptRule(w);
    out << receiptPair(w, QStringLiteral("Total + Ongkir + PPN Rp"), amountText(note.total));
    out << receiptPair(w, QStringLiteral("Denda Rp"), amountText(note.fine));
    out << receiptPair(w, QStringLiteral("Total + Denda Rp"), amountText(note.totalWithFine));
    out << receiptPair(w, QStringLiteral("Bayar Rp"), amountText(note.paid));
    out << receiptPair(w, QStringLiteral("Sisa Rp"), amountText(note.owed));
    out << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(".");
    return out;
}

ReportData instalmentReportData(const InstalmentNote &note, const ReceiptLayout &layout)
{
    RowSource payment;
    payment.columns = {
        QStringLiteral("id"),        QStringLiteral("nojual"),     QStringLiteral("tglbayar"),
        QStringLiteral("pelanggan"), QStringLiteral("jatuhtempo"), QStringLiteral("userid"),
        QStringLiteral("total"),     QStringLiteral("denda"),      QStringLiteral("totaldenda"),
        QStringLiteral("hutang"),    QStringLiteral("bayar"),      QStringLiteral("sisa")};
    // The values follow the order of the columns, and the report reads them by those names.
    payment.rows.append({note.paymentId, note.number, note.paidOn, note.customer, note.dueDate,
                         note.cashier, plain(note.total), plain(note.fine),
                         plain(note.totalWithFine), plain(note.owedBefore), plain(note.paid),
                         plain(note.owed)});
    RowSource lines;
    lines.columns = {QStringLiteral("kodebrg"),   QStringLiteral("namabrg"),
                     QStringLiteral("jumlah"),    QStringLiteral("sat"),
                     QStringLiteral("hargajual"), QStringLiteral("disc"),
                     QStringLiteral("disk"),      QStringLiteral("ppn"),
                     QStringLiteral("total"),     QStringLiteral("keterangan")};
    for (const ReceiptItem &i : note.items)
        lines.rows.append({i.code, i.name, plain(i.quantity), i.unit, plain(i.price),
                           plain(i.discountTotal), plain(i.discountPercent), plain(i.vatPercent),
                           plain(i.total), i.note});
    ReportData data;
    data.addSource(QStringLiteral("tbayarjual"), payment);
    data.addSource(QStringLiteral("tjual_d"), lines);
    addShop(data, layout);
    return data;
}

QStringList settlementNoteLines(const ReceiptLayout &l, const SettlementNote &note)
{
    const int w = l.width;
    QStringList out = noteHead(l);
    out << QStringLiteral("Tgl Bayar  : ") + shortDate(note.paidOn);
    out << QStringLiteral("Pelanggan  : ") + note.memberId + u'/' + note.memberName;
    out << QStringLiteral("Kasir      : ") + note.cashier;
    out << receiptRule(w);
    out << QStringLiteral("No.Jual      Total    Piutang      Bayar");
    out << receiptRule(w);
    for (const SettledRow &row : note.rows) {
        const QString number = QString::number(row.number);
        // The total is padded to end at column 18 whatever the sale number's length: a five-digit
        // number gets a 13-wide total. Owed and paid take 11 each, which makes 40 characters in
        // all.
        out << number + padded(amountText(row.total), 18 - number.size())
                   + padded(amountText(row.owed), 11) + padded(amountText(row.paid), 11);
    }
    out << receiptRule(w);
    out << QStringLiteral("TOTAL  ") + padded(amountText(note.listTotal), 11) + u'-'
               + padded(amountText(note.owedTotal), 10) + padded(amountText(note.paid), 11);
    out << padded(QStringLiteral("DISKON Rp ") + padded(amountText(note.discount), 11), 40);
    out << padded(QStringLiteral("SISA BAYAR Rp ") + padded(amountText(note.toPay), 11), 40);
    out << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(".");
    return out;
}

ReportData settlementReportData(const SettlementNote &note, const ReceiptLayout &layout)
{
    RowSource rows;
    rows.columns = {QStringLiteral("nojual"), QStringLiteral("tgljual"), QStringLiteral("total"),
                    QStringLiteral("piutang"), QStringLiteral("bayar")};
    for (const SettledRow &r : note.rows)
        rows.rows.append({r.number, r.saleDate, plain(r.total), plain(r.owed), plain(r.paid)});
    RowSource head;
    head.columns = {QStringLiteral("id"),       QStringLiteral("nama"),
                    QStringLiteral("diskon"),   QStringLiteral("sisabayar"),
                    QStringLiteral("tglbayar"), QStringLiteral("sisapiutang"),
                    QStringLiteral("bayar")};
    head.rows.append({note.memberId, note.memberName, plain(note.discount), plain(note.toPay),
                      note.paidOn, plain(note.owedAfter), plain(note.paid)});
    ReportData data;
    // The template reads the settled rows as "master" and the member's head row as "tcetak".
    data.addSource(QStringLiteral("master"), rows);
    data.addSource(QStringLiteral("tcetak"), head);
    addShop(data, layout);
    return data;
}

void printCollectionNote(MainState &state, const QString &templateName, const ReportData &data,
                         const QStringList &lines, QWidget *parent)
{
    // Only an "Inkjet" printer gets the report preview; any other kind prints the text lines, so
    // data and lines must both be ready.
    if (state.PrinterKind == u"Inkjet")
        Report::showPreview(templateName, data, parent);
    else
        printTextReceipt(state, lines);
}
