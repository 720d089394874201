/*
 * Reads a saved manual return, with member and user names joined in, and turns it into either a
 * fixed-width text note or report data for the ManualRJ template. printManualReturnNote chooses
 * between them by the station's PrinterKind. It returns the text it printed so the caller can
 * repeat it through printNoteText as a second copy.
 */
#include "ManualReturnNote.h"

#include "Database.h"
#include "MainState.h"
#include "Report.h"
#include "StockNote.h"
#include "StockPosting.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

// One template name serves both the direct print and the preview.
const QString TemplateName = QStringLiteral("ManualRJ");

} // namespace

ManualReturnNote readManualReturnNote(Database &db, qint64 noret)
{
    const Binds key{{QStringLiteral(":n"), noret}};
    // Left joins keep the header readable when its member or user row is gone; those names then
    // read empty.
    QSqlQuery h = db.exec(
        QStringLiteral("select a.tglret,a.tgledit,a.idmember,b.namamember,b.alamat,b.telp,b.kota,"
                       "a.nilaijual,a.userid,c.username,a.host from tmanualrj_m a left join "
                       "tmember b on a.idmember=b.idmember left join tuser c on "
                       "a.userid=c.userid where a.noret=:n"),
        key);
    // A missing header throws, so every caller gets either a full note or an error.
    if (!h.next())
        throw DocumentRefused(QStringLiteral("Manual Return Jual Nomor ") + QString::number(noret)
                              + QStringLiteral(" tidak ditemukan!"));
    const Dialect &d = db.dialect();
    ManualReturnNote note;
    note.noret = noret;
    note.tglret = d.readDate(h.value(0));
    note.tgledit = d.readDateTime(h.value(1));
    note.idmember = h.value(2).toString();
    note.namamember = h.value(3).toString();
    note.alamat = h.value(4).toString();
    note.telp = h.value(5).toString();
    note.kota = h.value(6).toString();
    note.nilaijual = Money::fromVariant(h.value(7));
    note.userid = h.value(8).toString();
    note.username = h.value(9).toString();
    note.host = h.value(10).toString();
    // The left join keeps lines whose item was deleted; they print with an empty name.
    QSqlQuery q = db.exec(QStringLiteral("select a.kodebrg,b.namabrg,a.keterangan,a.sat,a.jumlah,"
                                         "a.hargajual,a.total from tmanualrj_d a left join "
                                         "tm_barang b on a.kodebrg=b.kodebrg where a.noret=:n "
                                         "order by a.id"),
                          key);
    while (q.next()) {
        // Amounts are read as Money so the note shows exactly the stored values.
        const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
        note.lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), m(4), m(5), m(6)});
    }
    return note;
}

QStringList manualReturnNoteLines(const ManualReturnNote &note, int width, const NoteHeader &header,
                                  const QStringList &footer)
{
    // The columns heading pads with width − 32 blanks, so at width 40 the heading carries 8 blanks
    // between its two parts. The total is shown with no decimals.
    TextNote text{
        .title = QStringLiteral("NOTA RETURN JUAL"),
        .heading = {header.company, header.info1, header.info2, note.noret, header.userName,
                    note.tglret},
        // The time is the save's, so every copy of the note reads the same.
        .dateSuffix = u' ' + note.tgledit.time().toString(QStringLiteral("HH:mm:ss")),
        .parties = {QStringLiteral("Pelanggan  : ") + note.idmember + u'/' + note.namamember},
        .columns = QStringLiteral("BARANG JML") + noteBlanks(width - 32)
                   + QStringLiteral("      HARGA      TOTAL"),
        .total = note.nilaijual.toDisplay(0),
        .closing = noteFooter(footer)};
    for (const ManualReturnNote::Line &l : note.lines) {
        // Each line prints as two rows: name with keterangan, then quantity and unit followed by
        // price and total, each right-aligned in 11 characters and the whole row right-aligned to
        // width.
        text.items << l.namabrg + QStringLiteral(" (") + l.keterangan + u')';
        text.items << rightAligned(l.jumlah.toSqlText() + u' ' + l.satuan
                                       + rightAligned(noteAmount(l.hargajual), 11)
                                       + rightAligned(noteAmount(l.total), 11),
                                   width);
    }
    return textNoteLines(text, width);
}

ReportData manualReturnNoteData(const ManualReturnNote &note, const NoteHeader &header)
{
    // Amounts are passed to the report as their SQL text, not as numbers.
    const auto n = [](Money m) { return QVariant(m.toSqlText()); };
    // Master is a single row holding every header field in the order of its column names.
    RowSource master{
        {QStringLiteral("noret"), QStringLiteral("tglret"), QStringLiteral("tgledit"),
         QStringLiteral("idmember"), QStringLiteral("namamember"), QStringLiteral("alamat"),
         QStringLiteral("telp"), QStringLiteral("kota"), QStringLiteral("nilaijual"),
         QStringLiteral("userid"), QStringLiteral("username"), QStringLiteral("host")},
        {{note.noret, note.tglret, note.tgledit, note.idmember, note.namamember, note.alamat,
          note.telp, note.kota, n(note.nilaijual), note.userid, note.username, note.host}}};
    RowSource detail{{QStringLiteral("kodebrg"), QStringLiteral("namabrg"),
                      QStringLiteral("keterangan"), QStringLiteral("satuan"),
                      QStringLiteral("jumlah"), QStringLiteral("hargajual"),
                      QStringLiteral("total")},
                     {}};
    for (const ManualReturnNote::Line &l : note.lines)
        detail.rows.append({l.kodebrg, l.namabrg, l.keterangan, l.satuan, n(l.jumlah),
                            n(l.hargajual), n(l.total)});
    ReportData data;
    data.addSource(QStringLiteral("master"), master);
    data.addSource(QStringLiteral("detail"), detail);
    // The shop lines of the header become the template's shop variables.
    setNoteShop(data, header.company, header.info1, header.info2);
    return data;
}

QString printManualReturnNote(const ManualReturnNote &note, QWidget *parent)
{
    MainState &s = mainState();
    const NoteHeader header = stationNoteHeader();
    // Inkjet uses the template and returns empty text, so no second copy is ever printed for it.
    if (s.PrinterKind == u"Inkjet") {
        const ReportData data = manualReturnNoteData(note, header);
        if (s.OptPrintWithoutPreview)
            Report::print(TemplateName, data);
        else
            Report::showPreview(TemplateName, data, parent);
        return {};
    }
    // The text note is built only for the two text printer kinds.
    const QStringList lines = manualReturnNoteLines(note, s.ReceiptWidth, header, s.ReceiptFooter);
    QString text;
    if (s.PrinterKind == u"Dot Matrix")
        text = dotMatrixText(lines);
    else if (s.PrinterKind == u"Thermal")
        text = lines.join(u'\n');
    else
        return {};
    // The returned text is exactly what was sent, so a second copy matches the first.
    printNoteText(text);
    return text;
}

void printNoteText(const QString &text)
{
    MainState &s = mainState();
    // Dot Matrix gets the whole text raw, Thermal gets it line by line. Any other kind does
    // nothing.
    if (s.PrinterKind == u"Dot Matrix")
        s.PrintRaw(text);
    else if (s.PrinterKind == u"Thermal")
        s.PrintLines(text.split(u'\n'));
}
