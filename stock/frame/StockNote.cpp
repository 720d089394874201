#include "StockNote.h"

#include "Disposal.h"
#include "StockCount.h"

#include <QLocale>

#include <algorithm>

namespace {

// Heading, rules, item lines and the total line: the frame every stock note shares.
QStringList note(const NoteHeading &heading, int width, const QString &titles,
                 const QStringList &items, Money total)
{
    QStringList lines{heading.company, heading.info1, heading.info2, noteRule(width)};
    lines << QStringLiteral("Nomor      : ") + QString::number(heading.number) + u'/'
                 + heading.userName;
    lines << QStringLiteral("Tanggal    : ")
                 + QLocale().toString(heading.date, QLocale::ShortFormat);
    lines << noteRule(width) << titles << noteRule(width);
    lines << items;
    lines << noteRule(width);
    lines << rightAligned(QStringLiteral("Total Rp") + rightAligned(total.toDisplay(0), 11), width);
    return lines;
}

QString quantityText(Money value)
{
    return value.toSqlText();
}

} // namespace

QString noteBlanks(int n)
{
    return QString(std::clamp(n, 0, 120), u' ');
}

QString noteRule(int width)
{
    return QString(std::clamp(width, 0, 120), u'-');
}

QString rightAligned(const QString &text, int n)
{
    return noteBlanks(n - int(text.size())) + text;
}

QString noteAmount(Money value)
{
    return value.rounded(0).isZero() ? QString() : value.toDisplay(0);
}

QStringList disposalNote(const NoteHeading &heading, const Disposal &disposal, int width)
{
    QStringList items;
    for (const DisposalLine &line : disposal.lines) {
        items << line.namabrg + u' ' + line.keterangan;
        items << (quantityText(line.jumlah) + u' ' + line.satuan).leftJustified(width - 22)
                     + rightAligned(noteAmount(line.hargajual), 11)
                     + rightAligned(noteAmount(line.total()), 11);
    }
    QStringList lines = note(heading, width,
                             QStringLiteral("NAMA BARANG ") + noteBlanks(width - 40)
                                 + QStringLiteral("JUMLAH      HARGA      TOTAL"),
                             items, disposal.value());
    lines << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(".");
    return lines;
}

QStringList stockCountNote(const NoteHeading &heading, const StockCount &count, int width)
{
    QStringList items;
    for (const StockCountLine &line : count.lines) {
        items << line.namabrg;
        items << noteBlanks(width - 40) + rightAligned(quantityText(line.stokpc), 6)
                     + rightAligned(quantityText(line.stoknyata), 6)
                     + rightAligned(quantityText(line.selisih()), 6)
                     + rightAligned(noteAmount(line.hargajual), 11)
                     + rightAligned(noteAmount(line.total()), 11);
    }
    return note(heading, width,
                QStringLiteral("BARANG") + noteBlanks(width - 40)
                    + QStringLiteral(" STOKPC STOKNYATA SELISIH HRG  TTL"),
                items, count.difference());
}
