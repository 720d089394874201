/*
 * Builds plain-text notes for dot-matrix and thermal printers as lists of fixed-width lines.
 * disposalNote and stockCountNote turn each document line into two text lines, a name line and a
 * figures line. They pass these with the heading to textNoteLines, which stacks the rules, shop
 * lines, number and date, column titles, items and the right-aligned total. noteBlanks, noteRule
 * and rightAligned do all the padding, and each clamps its count to 0..120, so a negative count
 * gives no padding rather than failing.
 */
#include "StockNote.h"

#include "Disposal.h"
#include "StockCount.h"

#include <QLocale>

#include <algorithm>

namespace {

// Quantities print in their SQL text form as stored, not grouped or rounded the way noteAmount
// shows amounts.
QString quantityText(Money value)
{
    return value.toSqlText();
}

} // namespace

QStringList textNoteLines(const TextNote &note, int width)
{
    const QString rule = noteRule(width);
    QStringList lines;
    if (!note.title.isEmpty())
        lines << rule << note.title << rule;
    const NoteHeading &h = note.heading;
    lines << h.company << h.info1 << h.info2 << rule;
    // The document number and user name are joined by a slash, such as "Nomor      : 15/kasir".
    lines << QStringLiteral("Nomor      : ") + QString::number(h.number) + u'/' + h.userName;
    // The date is shown in the running locale's short format, with dateSuffix appended exactly as
    // given.
    lines << QStringLiteral("Tanggal    : ") + QLocale().toString(h.date, QLocale::ShortFormat)
                 + note.dateSuffix;
    lines << note.parties << rule;
    if (!note.columns.isEmpty())
        lines << note.columns << rule;
    lines << note.items << rule;
    // The total is padded to 11 columns after its label, and the pair is then right-aligned to the
    // note width. For example, with width 40, "Total Rp" (8) plus 11 gives 19 characters behind 21
    // blanks.
    lines << rightAligned(note.totalLabel + rightAligned(note.total, 11), width);
    lines << note.closing;
    return lines;
}

QStringList noteFooter(const QStringList &footer)
{
    // QStringList::value gives an empty string past the end, so the result always has two lines.
    return {footer.value(0), footer.value(1)};
}

QString dotMatrixText(const QStringList &lines)
{
    // The lines and five single-blank lines are joined with newlines, with no newline after the
    // last one.
    return (lines + QStringList(5, QStringLiteral(" "))).join(u'\n');
}

void setNoteShop(ReportData &data, const QString &company, const QString &info1,
                 const QString &info2)
{
    data.setVariable(QStringLiteral("perusahaan"), company);
    data.setVariable(QStringLiteral("info1"), info1);
    data.setVariable(QStringLiteral("info2"), info2);
}

QString noteBlanks(int n)
{
    // A negative count clamps to 0. For example, stockCountNote at width 32 asks for 32-40 = -8
    // blanks and gets none.
    return QString(std::clamp(n, 0, 120), u' ');
}

QString noteRule(int width)
{
    return QString(std::clamp(width, 0, 120), u'-');
}

QString rightAligned(const QString &text, int n)
{
    // For a text longer than n, the blank count is negative and clamps to 0, so the text comes
    // back unpadded and uncut.
    return noteBlanks(n - int(text.size())) + text;
}

QString noteAmount(Money value)
{
    // The amount is rounded to a whole number before the zero test, so a value that rounds to 0
    // prints as an empty cell.
    return value.rounded(0).isZero() ? QString() : value.toDisplay(0);
}

QStringList disposalNote(const NoteHeading &heading, const Disposal &disposal, int width)
{
    QStringList items;
    for (const DisposalLine &line : disposal.lines) {
        items << line.namabrg + u' ' + line.keterangan;
        // The quantity and unit fill width-22 columns, and price and total take 11 each, so a
        // fitting line is exactly width long. leftJustified does not truncate, so a longer
        // quantity pushes the amounts right.
        items << (quantityText(line.jumlah) + u' ' + line.satuan).leftJustified(width - 22)
                     + rightAligned(noteAmount(line.hargajual), 11)
                     + rightAligned(noteAmount(line.total()), 11);
    }
    // A disposal note has no title or parties and keeps the default "Total Rp" label. It closes
    // with two blank lines and a dot.
    return textNoteLines(
        {.heading = heading,
         .columns = QStringLiteral("NAMA BARANG ") + noteBlanks(width - 40)
                    + QStringLiteral("JUMLAH      HARGA      TOTAL"),
         .items = items,
         .total = disposal.value().toDisplay(0),
         .closing = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(".")}},
        width);
}

QStringList stockCountNote(const NoteHeading &heading, const StockCount &count, int width)
{
    QStringList items;
    for (const StockCountLine &line : count.lines) {
        items << line.namabrg;
        // The figures take 6+6+6+11+11 = 40 columns behind width-40 blanks, so they end at the
        // note's right edge. Below width 40 the blanks clamp to none.
        items << noteBlanks(width - 40) + rightAligned(quantityText(line.stokpc), 6)
                     + rightAligned(quantityText(line.stoknyata), 6)
                     + rightAligned(quantityText(line.selisih()), 6)
                     + rightAligned(noteAmount(line.hargajual), 11)
                     + rightAligned(noteAmount(line.total()), 11);
    }
    // A stock-count note has no closing lines, and its total is the count's difference rather than
    // a sum of the line totals.
    return textNoteLines({.heading = heading,
                          .columns = QStringLiteral("BARANG") + noteBlanks(width - 40)
                                     + QStringLiteral(" STOKPC STOKNYATA SELISIH HRG  TTL"),
                          .items = items,
                          .total = count.difference().toDisplay(0)},
                         width);
}
