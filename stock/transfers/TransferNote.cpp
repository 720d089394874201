/*
 * Reads a saved transfer with its member and user and turns it into printable forms: the text
 * lines of a note, an order memo of lines still on screen, and the two row sources a report
 * template fills from. readTransferNote feeds both transferNoteLines and transferReportData; for
 * an unknown number the note keeps nojual 0, so the text note prints empty header values and the
 * report gets a header source without rows. Item lines are laid out by itemLines, then handed with
 * heading, parties and total to textNoteLines for the final layout at the shop's width.
 */
#include "TransferNote.h"

#include "Database.h"
#include "StockNote.h"
#include "Transfer.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The two lines of an item: its number and name, then quantity, price and total.
QStringList itemLines(int number, const QString &name, const QString &note, Money quantity,
                      const QString &unit, Money price, Money total, int width)
{
    // A non-empty remark is shown in parentheses after the name.
    const QString k = note.isEmpty() ? QString() : u'(' + note + u')';
    const QString amounts =
        rightAligned(price.toDisplay(0), 10) + rightAligned(total.toDisplay(0), 11);
    // Price is right-aligned in 10 and total in 11, so the amounts take 21 characters.
    QString s = quantity.toSqlText() + u' ' + unit + amounts;
    // Example: at width 40, a 12-character quantity and a 9-character unit give 12+1+9+21 = 43, so
    // the shorter form 12+3+21 = 36 is used.
    if (s.size() > width)
        s = quantity.toSqlText() + QStringLiteral(" x ") + amounts;
    // Only the second line is right-aligned to the width; the first is not cut here.
    return {QString::number(number) + QStringLiteral(". ") + name + u' ' + k,
            rightAligned(s, width)};
}

} // namespace

TransferNote readTransferNote(Database &db, qint64 number)
{
    TransferNote note;
    const Binds key{{QStringLiteral(":n"), number}};
    // Left joins keep the transfer when its member or user row is gone, leaving those names empty.
    QSqlQuery h =
        db.exec(QStringLiteral("select a.nojual,a.tgljual,a.idmember,b.namamember,a.alias,"
                               "b.alamat,b.kota,b.telp,b.nik,a.nilaijual,a.userid,"
                               "c.username from tpindah_m a left join tmember b on "
                               "a.idmember=b.idmember left join tuser c on "
                               "a.userid=c.userid where a.nojual=:n"),
                key);
    // An unknown number returns the default note, nojual 0 and no lines.
    if (!h.next())
        return note;
    note.nojual = h.value(0).toLongLong();
    note.tgljual = db.dialect().readDate(h.value(1));
    note.idmember = h.value(2).toString();
    note.namamember = h.value(3).toString();
    note.alias = h.value(4).toString();
    note.alamat = h.value(5).toString();
    note.kota = h.value(6).toString();
    note.telp = h.value(7).toString();
    note.nik = h.value(8).toString();
    note.nilaijual = Money::fromVariant(h.value(9));
    note.userid = h.value(10).toString();
    note.username = h.value(11).toString();
    // The same key binds this query; lines come in id order, and one whose item row is gone keeps
    // an empty name.
    QSqlQuery l = db.exec(QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.sat,a.kali,"
                                         "a.hargajual,a.total,a.keterangan from tpindah_d a left "
                                         "join tm_barang b on a.kodebrg=b.kodebrg where "
                                         "a.nojual=:n order by a.id"),
                          key);
    while (l.next()) {
        // Field order follows TransferNote::Line: the stored sat fills satuan, and kali comes
        // before price, total and remark.
        note.lines.append({l.value(0).toString(), l.value(1).toString(),
                           Money::fromVariant(l.value(2)), l.value(3).toString(),
                           Money::fromVariant(l.value(4)), Money::fromVariant(l.value(5)),
                           Money::fromVariant(l.value(6)), l.value(7).toString()});
    }
    return note;
}

std::optional<MemberContact> readMemberContact(Database &db, const QString &idmember)
{
    QSqlQuery q = db.exec(QStringLiteral("select namamember,alamat,kota,telp from tmember where "
                                         "idmember=:m"),
                          {{QStringLiteral(":m"), idmember}});
    // No row means the id is unknown, which the caller can tell apart from a member with empty
    // fields.
    if (!q.next())
        return std::nullopt;
    return MemberContact{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString()};
}

QStringList transferNoteLines(const NoteShop &shop, const NoteStyle &style,
                              const TransferNote &note)
{
    const int w = shop.width;
    TextNote text{
        .heading = {shop.company, shop.info1, shop.info2, note.nojual, shop.userName, note.tgljual},
        .total = note.nilaijual.toDisplay(0)};
    // Only a style with timeNow appends the current time after the date.
    if (style.timeNow)
        text.dateSuffix = u' ' + QLocale().toString(style.now.time(), QLocale::LongFormat);
    text.parties << QStringLiteral("Pelanggan  : ") + note.idmember + u'/' + note.namamember;
    if (!note.alias.isEmpty())
        text.parties << QStringLiteral("Alias      : ") + note.alias;
    if (shop.printAddress)
        text.parties << QStringLiteral("Alamat     : ") + note.alamat + QStringLiteral(", ")
                            + note.kota;
    // The NIK line needs both the shop setting and the style, so a reprint can leave it out.
    if (shop.printNik && style.nik)
        text.parties << QStringLiteral("NIK        : ") + note.nik;
    // The padding grows with the width: at 40 it is 6 spaces, and below 34 there is none.
    if (style.columnHeading)
        text.columns = QStringLiteral("BARANG JML") + QString(std::max(0, w - 34), u' ')
                       + QStringLiteral(" HARGA      TOTAL");
    // Items are numbered from 1 in the stored line order.
    int number = 0;
    for (const TransferNote::Line &line : note.lines)
        text.items << itemLines(++number, line.namabrg, line.keterangan, line.jumlah, line.satuan,
                                line.hargajual, line.total, w);
    if (style.footer)
        text.closing = noteFooter(shop.footer);
    return textNoteLines(text, w);
}

QStringList transferMemoLines(const NoteShop &shop, const MemoHeading &heading,
                              const QList<TransferLine> &lines)
{
    // The same rule line separates the shop heading, member block, items and total.
    const QString r = noteRule(shop.width);
    QStringList memo{shop.company, shop.info1, shop.info2, r};
    memo << QStringLiteral("Tanggal : ") + QLocale().toString(heading.date, QLocale::ShortFormat)
         << QStringLiteral("Pelanggan : ") + heading.idmember + u'/' + heading.namamember
         << QStringLiteral("Alamat : ") + heading.alamat << u' ' + heading.kota
         << QStringLiteral("Telp : ") + heading.telp << r;
    for (const TransferLine &line : lines) {
        memo << line.kodebrg + QStringLiteral(" (") + line.namabrg + u')';
        memo << line.jumlah.toSqlText() + QStringLiteral(" x ") + line.hargajual.toDisplay(0)
                    + QStringLiteral(" = ") + line.total().toDisplay(0);
    }
    // totalText is printed as given after Rp, whereas the note formats nilaijual itself.
    memo << r << QStringLiteral("Total : Rp ") + heading.totalText << r << noteFooter(shop.footer);
    return memo;
}

ReportData transferReportData(const TransferNote &note, const QString &header, const QString &lines,
                              const NoteShop &shop)
{
    RowSource head{{u"nojual"_qs, u"tgljual"_qs, u"idmember"_qs, u"namamember"_qs, u"alias"_qs,
                    u"alamat"_qs, u"kota"_qs, u"telp"_qs, u"nik"_qs, u"nilaijual"_qs, u"userid"_qs,
                    u"username"_qs},
                   {}};
    // A missing transfer leaves the header source with its columns but no rows, so the template's
    // header fields print empty.
    if (note.nojual > 0)
        head.rows.append({note.nojual, note.tgljual, note.idmember, note.namamember, note.alias,
                          note.alamat, note.kota, note.telp, note.nik, note.nilaijual.toVariant(),
                          note.userid, note.username});
    RowSource body{{u"kodebrg"_qs, u"namabrg"_qs, u"jumlah"_qs, u"satuan"_qs, u"kali"_qs,
                    u"hargajual"_qs, u"total"_qs, u"keterangan"_qs},
                   {}};
    for (const TransferNote::Line &l : note.lines)
        body.rows.append({l.kodebrg, l.namabrg, l.jumlah.toVariant(), l.satuan, l.kali.toVariant(),
                          l.hargajual.toVariant(), l.total.toVariant(), l.keterangan});
    ReportData data;
    data.addSource(header, head);
    data.addSource(lines, body);
    // The shop's heading lines are set alongside the two sources.
    setNoteShop(data, shop.company, shop.info1, shop.info2);
    return data;
}
