/*
 * Reads a saved purchase into a PurchaseNote and prints it, either through a report preview or as
 * fixed-width text for receipt printers. readPurchaseNote fills the header and lines from tbeli_m
 * and tbeli_d. purchaseNoteLines lays the note out in `width` columns, while purchaseNoteData
 * packs the same figures into report sources and variables. printPurchaseNote chooses between the
 * two by the printer kind held in mainState.
 */
#include "PurchaseNote.h"

#include "Database.h"
#include "MainState.h"
#include "PurchaseContext.h"
#include "PurchaseMath.h"
#include "Report.h"

namespace {

// Caps every run of repeated characters, so a very large width still gives bounded lines.
constexpr int LongestRun = 120;

QString run(QChar c, int length)
{
    // A length of 0 or below gives an empty string.
    return length <= 0 ? QString() : QString(std::min(length, LongestRun), c);
}

// "#,###": nothing for zero.
QString amount(Money value)
{
    return value.isZero() ? QString() : value.toDisplay();
}

QString rightAligned(const QString &text, int width)
{
    // Text as wide as `width` or wider comes back without padding.
    return run(u' ', width - int(text.size())) + text;
}

} // namespace

Money PurchaseNote::balance() const
{
    // The claim shows as a negative balance: a net of 100000 with 60000 paid gives -40000, and an
    // overpayment gives 0.
    return -stillOwed(net, paid);
}

PurchaseNote readPurchaseNote(Database &db, qint64 number)
{
    const Binds key{{u":n"_qs, number}};
    QSqlQuery h = db.exec(u"select a.*,b.namasupplier from tbeli_m a left join tsupplier b on "
                          "a.kodesupplier=b.kodesupplier where a.nobeli=:n"_qs,
                          key);
    if (!h.next())
        throw PurchaseError(QStringLiteral("Pembelian No. %1 tidak ditemukan!").arg(number));
    const Dialect &d = db.dialect();
    const auto m = [](const QSqlQuery &q, const char *column) {
        return Money::fromVariant(q.value(QLatin1String(column)));
    };
    PurchaseNote note;
    note.number = number;
    note.tglbeli = d.readDate(h.value(u"tglbeli"_qs));
    note.jatuhtempo = d.readDate(h.value(u"jatuhtempo"_qs));
    note.nonota = h.value(u"nonota"_qs).toString();
    note.kodesupplier = h.value(u"kodesupplier"_qs).toString();
    note.supplierName = h.value(u"namasupplier"_qs).toString();
    note.tipebayar = h.value(u"tipebayar"_qs).toString();
    note.gross = m(h, "nilaibeli");
    note.discountPercent = m(h, "diskon");
    note.vatPercent = m(h, "nilaippn");
    note.net = m(h, "ttl");
    note.paid = m(h, "nilaibayar");
    QSqlQuery q = db.exec(u"select a.kodebrg,b.namabrg,a.keterangan,a.sat,a.jumlah,a.total from "
                          "tbeli_d a left join tm_barang b on a.kodebrg=b.kodebrg "
                          "where a.nobeli=:n order by a.id"_qs,
                          key);
    while (q.next()) {
        // The positions follow the select list (code, name, note, unit), and harga starts empty.
        PurchaseNote::Line line{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), m(q, "jumlah"),        {},
                                m(q, "total")};
        // The unit price is derived as total / quantity; a zero quantity leaves it empty, which
        // prints as a blank.
        if (!line.jumlah.isZero())
            line.harga = line.total / line.jumlah;
        note.lines.append(line);
    }
    return note;
}

QStringList purchaseNoteLines(const PurchaseNote &note, int width, const QString &userName)
{
    const QLocale locale;
    const QString dashes = run(u'-', width);
    QStringList lines{dashes,
                      u"NOTA PEMBELIAN"_qs,
                      dashes,
                      u"Nomor      : "_qs + QString::number(note.number) + u'/' + userName,
                      u"Tanggal    : "_qs + locale.toString(note.tglbeli, QLocale::ShortFormat),
                      u"Nama Supp. : "_qs + note.supplierName};
    // Every payment type other than "Lunas" shows a due date.
    if (note.tipebayar != u"Lunas")
        lines << u"Jatuh Tempo: "_qs + locale.toString(note.jatuhtempo, QLocale::ShortFormat);
    // The fixed headings take 38 characters, so the spaces between them make the heading line
    // exactly `width` wide.
    lines << run(u'=', width)
          << u"NAMA BARANG "_qs + run(u' ', width - 38) + u"JUMLAH    HARGA      TOTAL"_qs
          << dashes;
    for (const PurchaseNote::Line &l : note.lines) {
        lines << l.namabrg + u' '
                     + (l.keterangan.isEmpty() ? QString() : u'(' + l.keterangan + u')');
        const QString quantity = l.jumlah.toSqlText() + u' ' + l.sat;
        // The quantity is padded to width - 22 so the two 11-wide money columns end at the margin;
        // at width 40, "2 PCS" gets 13 spaces.
        lines << quantity + run(u' ', width - 22 - int(quantity.size()))
                     + amount(l.harga).rightJustified(11) + amount(l.total).rightJustified(11);
    }
    lines << dashes;
    const auto total = [&](const QString &label, const QString &value) {
        lines << rightAligned(label + value.rightJustified(11), width);
    };
    // "Total Rp" shows the net (ttl), not the gross.
    total(u"Total Rp"_qs, note.net.toDisplay());
    total(u"PPN (%)"_qs, note.vatPercent.toSqlText());
    total(u"Bayar Rp"_qs, note.paid.toDisplay());
    total(u"Sisa Rp"_qs, note.balance().toDisplay());
    return lines;
}

ReportData purchaseNoteData(const PurchaseNote &note, const QString &userName,
                            const QString &company, const QString &info1, const QString &info2)
{
    RowSource header;
    header.columns = {u"nobeli"_qs,       u"tglbeli"_qs,      u"jatuhtempo"_qs, u"nonota"_qs,
                      u"kodesupplier"_qs, u"namasupplier"_qs, u"tipebayar"_qs,  u"nilaibeli"_qs,
                      u"diskon"_qs,       u"nilaippn"_qs,     u"ttl"_qs,        u"nilaibayar"_qs,
                      u"sisa"_qs,         u"username"_qs};
    // Numbers reach the report as text in the SQL format.
    const auto n = [](Money m) { return QVariant(m.toSqlText()); };
    header.rows.append({note.number, note.tglbeli, note.jatuhtempo, note.nonota, note.kodesupplier,
                        note.supplierName, note.tipebayar, n(note.gross), n(note.discountPercent),
                        n(note.vatPercent), n(note.net), n(note.paid), n(note.balance()),
                        userName});
    RowSource lines;
    lines.columns = {u"kodebrg"_qs, u"namabrg"_qs, u"keterangan"_qs, u"jumlah"_qs,
                     u"sat"_qs,     u"harga"_qs,   u"total"_qs};
    for (const PurchaseNote::Line &l : note.lines)
        lines.rows.append(
            {l.kodebrg, l.namabrg, l.keterangan, n(l.jumlah), l.sat, n(l.harga), n(l.total)});
    ReportData data;
    data.addSource(u"tbeli_m"_qs, header);
    data.addSource(u"tbeli_d"_qs, lines);
    data.setVariable(u"perusahaan"_qs, company);
    data.setVariable(u"info1"_qs, info1);
    data.setVariable(u"info2"_qs, info2);
    return data;
}

bool printPurchaseNote(const PurchaseNote &note, QWidget *parent)
{
    MainState &s = mainState();
    // An inkjet printer returns the preview's result. The text kinds return true, and any other
    // kind prints nothing but still returns true.
    if (s.PrinterKind == u"Inkjet")
        return Report::showPreview(
            PurchaseNoteTemplate,
            purchaseNoteData(note, s.UserName, s.CompanyName, s.ReceiptInfo1, s.ReceiptInfo2),
            parent);
    const QStringList lines = purchaseNoteLines(note, s.ReceiptWidth, s.UserName);
    // Five blank lines follow the note on a dot-matrix printer.
    if (s.PrinterKind == u"Dot Matrix")
        s.PrintRaw((lines + QStringList(5, u" "_qs)).join(u'\n'));
    else if (s.PrinterKind == u"Thermal")
        s.PrintLines(lines);
    return true;
}
