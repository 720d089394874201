/*
 * Builds the two ranking statements. Each view holds numbered query lines: a fixed select with its
 * joins, filter lines that start as noFilter(), a fixed grouping and order, and a limit. Each
 * setter rewrites one line by its enum number, and sql() and binds() read the assembled statement.
 * rankingCount turns the typed count into the value bound to the limit.
 */
#include "RankingViews.h"

#include "NumberText.h"
#include "ReportViews.h"

std::optional<int> rankingCount(const QString &typed)
{
    // The count must read as a number above zero and at most one million, so "100" gives 100 while
    // "0", empty text or anything unreadable gives nothing.
    const NumberReading reading = readNumber(typed, {NumberForm::Plain, false, true});
    if (!reading.value || *reading.value <= Money() || *reading.value > Money(1000000))
        return std::nullopt;
    return int(reading.value->toWhole());
}

namespace {

// The limit holds a placeholder for its own line number, so setCount binds the row count instead
// of writing it into the text.
QString limitLine(int line)
{
    return QStringLiteral("limit ") + QueryLines::placeholder(line);
}

} // namespace

FastMovingView::FastMovingView()
    : m_lines({QStringLiteral(
                   "select a.kodebrg as kodebrg,b.namabrg as namabrg,b.kategori as kategori,"
                   "b.subkat as subkat,sum(a.jumlah*a.kali) as jumlahjual,b.satuan as satuan,"
                   "sum(a.jumlah*a.hargaakhir) as totalnilai from tjual_d a left join tm_barang b "
                   "on a.kodebrg=b.kodebrg left join tjual_m c on a.nojual=c.nojual left join "
                   "tmember d on c.idmember=d.idmember where 1=1"),
               noFilter(), noFilter(), noFilter(), noFilter(), noFilter(),
               // The code orders rows of equal quantity, so the limit always cuts the same way.
               QStringLiteral("group by a.kodebrg,b.namabrg,b.kategori,b.subkat,b.satuan "
                              "order by jumlahjual desc,a.kodebrg"),
               limitLine(Limit)})
{
    // Ten rows until the window sets its own count.
    setCount(10);
}

QList<GridColumn> FastMovingView::columns()
{
    return {column("Kode Barang", "kodebrg", 100), column("Nama Barang", "namabrg", 220),
            column("Kategori", "kategori", 110), column("Sub Kategori", "subkat", 110),
            column("Jumlah Jual", "jumlahjual", 90, CellFormat::Amount),
            column("Satuan", "satuan", 60),
            column("Total Nilai", "totalnilai", 110, CellFormat::Amount)};
}

void FastMovingView::setCategory(const QString &text)
{
    setComboLine(m_lines, Category, QStringLiteral("and b.kategori="), text);
}

void FastMovingView::setSubCategory(const QString &text)
{
    setComboLine(m_lines, SubCategory, QStringLiteral("and b.subkat="), text);
}

void FastMovingView::setSales(const QString &text)
{
    setComboLine(m_lines, Sales, QStringLiteral("and d.kodesales="), text);
}

void FastMovingView::setName(const QString &typed)
{
    m_lines.setContains(Name, QStringLiteral("b.namabrg"), typed);
}

void FastMovingView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, Period, QStringLiteral("c.tgljual"), period, dialect);
}

void FastMovingView::setCount(int rows)
{
    m_lines.setLine(Limit, limitLine(Limit), rows);
}

MemberRatingView::MemberRatingView()
    : m_lines({QStringLiteral(
                   "select c.idmember as idmember,b.namamember as namamember,sum(a.jumlah*a.kali) "
                   "as jumlahjual,sum(a.jumlah*a.hargaakhir) as totalnilai from tjual_d a, tmember "
                   "b,tjual_m c,tm_barang d where c.idmember=b.idmember and a.nojual=c.nojual and "
                   "a.kodebrg=d.kodebrg"),
               noFilter(), noFilter(), noFilter(), noFilter(),
               QStringLiteral("group by c.idmember,b.namamember order by totalnilai desc,c.idmember"),
               limitLine(Limit)})
{
    setCount(20);
}

QList<GridColumn> MemberRatingView::columns()
{
    return {column("ID Member", "idmember", 100), column("Nama Member", "namamember", 240),
            column("Jml Jual", "jumlahjual", 90, CellFormat::Amount),
            column("Total Nilai", "totalnilai", 120, CellFormat::Amount)};
}

QStringList MemberRatingView::saleStatuses()
{
    return {semua(), QStringLiteral("Promo"), QStringLiteral("Standar")};
}

void MemberRatingView::setCategory(const QString &text)
{
    setComboLine(m_lines, Category, QStringLiteral("and d.kategori="), text);
}

void MemberRatingView::setItem(const QString &code)
{
    // An empty code becomes "Semua", which adds no condition, so every item counts.
    setComboLine(m_lines, Item, QStringLiteral("and a.kodebrg="), code.isEmpty() ? semua() : code);
}

void MemberRatingView::setSaleStatus(const QString &text)
{
    setComboLine(m_lines, SaleStatus, QStringLiteral("and d.stsjual="), text);
}

void MemberRatingView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, Period, QStringLiteral("c.tgljual"), period, dialect);
}

void MemberRatingView::setCount(int rows)
{
    m_lines.setLine(Limit, limitLine(Limit), rows);
}
