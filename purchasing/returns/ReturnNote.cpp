/*
 * Builds the printed note of a saved return against a sale or a purchase. readNote loads the
 * header with its partner's name and the lines that had something returned into a ReturnNote.
 * returnNoteLines lays that note out as fixed-width text for dot-matrix and thermal printers, and
 * returnNoteData turns it into the report template's sources. printReturnNote chooses between the
 * two by the station's printer kind.
 */
#include "ReturnNote.h"

#include "Database.h"
#include "MainState.h"
#include "PurchaseContext.h"
#include "Report.h"
#include "StockNote.h"

namespace {

QString plain(Money value)
{
    // Amounts on the note use Money's SQL text form, not the toDisplay form the return window
    // shows.
    return value.toSqlText();
}

ReturnNote readNote(Database &db, qint64 noreturn, bool sale)
{
    // Both selects return the same column order (document number, date, value, partner name), so
    // one reader fills either kind. The joins are left joins, so a return whose document or
    // partner row is gone still reads, with an empty partner.
    const Binds key{{u":n"_qs, noreturn}};
    const QString headerSql =
        sale ? u"select a.nojual,a.tglreturn,a.nilaireturn,c.namamember from treturn_jual_m a "
               "left join tjual_m b on a.nojual=b.nojual left join tmember c on "
               "b.idmember=c.idmember where a.noreturn=:n"_qs
             : u"select a.nobeli,a.tglreturn,a.nilaireturn,c.namasupplier from treturn_beli_m a "
               "left join tbeli_m b on a.nobeli=b.nobeli left join tsupplier c on "
               "b.kodesupplier=c.kodesupplier where a.noreturn=:n"_qs;
    QSqlQuery h = db.exec(headerSql, key);
    if (!h.next())
        throw PurchaseError(QStringLiteral("Return No. %1 tidak ditemukan!").arg(noreturn));
    ReturnNote note;
    note.sale = sale;
    note.noreturn = noreturn;
    note.document = h.value(0).toLongLong();
    note.tglreturn = db.dialect().readDate(h.value(1));
    note.total = Money::fromVariant(h.value(2));
    note.partner = h.value(3).toString();
    // Only lines with direturn above 0 are read, in id order. A purchase selects a literal 0 in
    // the ppn position.
    const QString linesSql =
        sale ? u"select b.namabrg,a.keterangan,a.sat,a.jumlah,a.direturn,a.hargajual,a.ppn,"
               "a.total from treturn_jual_d a left join tm_barang b on a.kodebrg=b.kodebrg "
               "where a.noreturn=:n and a.direturn>0 order by a.id"_qs
             : u"select b.namabrg,a.keterangan,a.sat,a.jumlah,a.direturn,a.hargabeli,0,"
               "a.total from treturn_beli_d a left join tm_barang b on a.kodebrg=b.kodebrg "
               "where a.noreturn=:n and a.direturn>0 order by a.id"_qs;
    QSqlQuery q = db.exec(linesSql, key);
    while (q.next()) {
        const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
        // Fields are filled by position in Line's declaration order: namabrg, keterangan, sat,
        // jumlah, direturn, harga, ppn, total.
        note.lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           m(3), m(4), m(5), m(6), m(7)});
    }
    return note;
}

} // namespace

QString ReturnNote::templateName() const
{
    // BitBtn1Click in the return window compares its template name against this same sale name.
    return sale ? u"FakturReturnJual"_qs : u"FakturReturnBeli"_qs;
}

ReturnNote readSalesReturnNote(Database &db, qint64 noreturn)
{
    return readNote(db, noreturn, true);
}

ReturnNote readPurchaseReturnNote(Database &db, qint64 noreturn)
{
    return readNote(db, noreturn, false);
}

QStringList returnNoteLines(const ReturnNote &note, int width, const NoteHeader &header)
{
    // Fixed heading text takes 35 characters for a sale and 38 for a purchase, and blanks pad the
    // rest, e.g. width 40 adds 5 or 2.
    TextNote text{
        .heading = {header.company, header.info1, header.info2, note.document, header.userName,
                    note.tglreturn},
        .parties = {(note.sale ? u"Pelanggan  : "_qs : u"Supplier   : "_qs) + note.partner},
        .columns =
            note.sale
                ? u"BARANG JML.RETURN"_qs + noteBlanks(width - 35) + u" HRG PPN TTL.RETUR"_qs
                : u"NAMA BARANG "_qs + noteBlanks(width - 38) + u"JML HRG T.BELI RET T.RETUR"_qs,
        .totalLabel = u"Total Return Rp"_qs,
        .total = plain(note.total)};
    for (const ReturnNote::Line &l : note.lines) {
        // Each returned line takes two text rows: name and note first, then the figures.
        text.items << l.namabrg + u' ' + l.keterangan;
        if (note.sale) {
            // The whole VAT percent is padded to at least three characters, e.g. 5 gives " 5%" and
            // 11 gives "11%", then right-justified to 4.
            QString percent = QString::number(l.ppn.toWhole()) + u'%';
            if (percent.size() < 3)
                percent.prepend(u' ');
            text.items << rightAligned(
                plain(l.direturn) + u' ' + l.sat + plain(l.harga).rightJustified(9)
                    + percent.rightJustified(4) + plain(l.total).rightJustified(10),
                width);
        } else {
            // The figures take 39 characters (5+9+10+5+10) after width-39 blanks. rightJustified
            // does not cut longer values, so a wide number lengthens the row. The third figure is
            // what stays bought, e.g. 10 returnable and 4 returned at 2500 gives 15000.
            text.items << noteBlanks(width - 39) + plain(l.jumlah).rightJustified(5)
                              + plain(l.harga).rightJustified(9)
                              + plain((l.jumlah - l.direturn) * l.harga).rightJustified(10)
                              + plain(l.direturn).rightJustified(5)
                              + plain(l.total).rightJustified(10);
        }
    }
    return textNoteLines(text, width);
}

ReportData returnNoteData(const ReturnNote &note, const NoteHeader &header)
{
    // Amounts enter both sources as SQL text strings. The head source always has exactly one row;
    // the line source has one row per returned line, possibly none.
    const auto n = [](Money m) { return QVariant(m.toSqlText()); };
    RowSource head;
    head.columns = {u"noreturn"_qs, u"tglreturn"_qs,   u"nomor"_qs,
                    u"nama"_qs,     u"nilaireturn"_qs, u"username"_qs};
    head.rows.append({note.noreturn, note.tglreturn, note.document, note.partner, n(note.total),
                      header.userName});
    RowSource lines;
    lines.columns = {u"namabrg"_qs,  u"keterangan"_qs, u"sat"_qs, u"jumlah"_qs,
                     u"direturn"_qs, u"harga"_qs,      u"ppn"_qs, u"total"_qs};
    for (const ReturnNote::Line &l : note.lines)
        lines.rows.append({l.namabrg, l.keterangan, l.sat, n(l.jumlah), n(l.direturn), n(l.harga),
                           n(l.ppn), n(l.total)});
    ReportData data;
    data.addSource(u"treturn_m"_qs, head);
    data.addSource(u"treturn_d"_qs, lines);
    setNoteShop(data, header.company, header.info1, header.info2);
    return data;
}

NoteHeader stationNoteHeader()
{
    const MainState &s = mainState();
    // Filled by position: company, the two receipt info texts, then the user name.
    return {s.CompanyName, s.ReceiptInfo1, s.ReceiptInfo2, s.UserName};
}

bool printReturnNote(const ReturnNote &note, QWidget *parent)
{
    MainState &s = mainState();
    const NoteHeader header = stationNoteHeader();
    // An Inkjet kind gets the template preview and its result. Any other kind gets the text lines,
    // sent raw for Dot Matrix or line by line for Thermal; a kind outside these three sends
    // nothing and returns true.
    if (s.PrinterKind == u"Inkjet")
        return Report::showPreview(note.templateName(), returnNoteData(note, header), parent);
    const QStringList lines = returnNoteLines(note, s.ReceiptWidth, header);
    if (s.PrinterKind == u"Dot Matrix")
        s.PrintRaw(dotMatrixText(lines));
    else if (s.PrinterKind == u"Thermal")
        s.PrintLines(lines);
    return true;
}
