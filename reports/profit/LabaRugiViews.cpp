/*
 * Builds the SQL behind the profit pages: rows and totals per item, per note and per sales line,
 * twelve monthly rows, and the shop's account for a period. Each view holds a QueryLines whose
 * indexed lines are a head, a from clause, filter lines and a tail. The enums name those indices,
 * and the setters rewrite single lines. setPeriod must run before batches, totals or counts, since
 * it also stores the period and protocol that decide whether pre-summed sales parts can replace
 * scanning tjual_d. batches() passes a builder taking afterLast to batchesAfter, keyed on the
 * rows' sort column.
 */
#include "LabaRugiViews.h"

#include "Clock.h"
#include "DocumentVersion.h"
#include "ReportViews.h"
#include "SalesSummaryRead.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Condition on b.sts that leaves out replaced and cancelled sales; the from clauses end with it,
// so the filter lines appended after start with and.
const QString NotVoid = notReplacedOrCancelled(u"b.sts"_qs);

// Sales value, cost and profit of the lines `a`, in this order.
const QString MoneySums =
    QStringLiteral("sum((a.jumlah-a.direturn)*a.hargaakhir) as nilaijual,"
                   "sum((a.jumlah-a.direturn)*a.hargabeli) as nilaibeli,"
                   "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)) as laba");

Money moneyOf(const QVariant &value)
{
    // A sum over no rows is SQL NULL; it becomes a default Money instead of going through
    // fromVariant.
    return value.isNull() ? Money() : Money::fromVariant(value);
}

// Reads the first row as sales, cost, profit and, when the query selects a fourth column, a row
// count; no row at all gives default totals.
ProfitTotals readTotals(Database &db, const ReportQuery &query)
{
    QSqlQuery q = db.exec(query.sql, query.binds);
    if (!q.next())
        return {};
    // Item totals select three columns, so their row count stays 0; line totals add baris as the
    // fourth.
    return {moneyOf(q.value(0)), moneyOf(q.value(1)), moneyOf(q.value(2)),
            q.record().count() > 3 ? q.value(3).toLongLong() : 0};
}

qint64 readCount(Database &db, const ReportQuery &query)
{
    // The single value of the count query, converted with toLongLong.
    return db.scalar(query.sql, query.binds).toLongLong();
}

// Lines are joined with their sale b, item c and member d; these aliases must match the conditions
// written in setChoices.
const QString ItemFrom =
    QStringLiteral(
        " from tjual_d a left join tjual_m b on a.nojual=b.nojual left join tm_barang c on "
        "c.kodebrg=a.kodebrg left join tmember d on d.idmember=b.idmember where ")
    + NotVoid;

// Indices into the item view's lines: 0 is the select head, 1 ItemFrom, 2 to 7 the filters, and 8
// the group-and-order tail; they must follow the constructor's list.
enum ItemLine {
    ItemCategory = 2,
    ItemSales,
    ItemSub,
    ItemPayment,
    ItemUser,
    ItemPeriod,
    ItemGroup
};

// The rows per item of the summary's parts.
ReportQuery itemRowsOf(const ReportQuery &parts)
{
    // Re-sums the parts per item code and joins tm_barang, giving the same columns as the
    // constructor's head, so the grid reads either form.
    return {u"select g.kodebrg as kodebrg,c.namabrg as namabrg,c.kategori as kategori,"
            "c.subkat as subkat,g.jml as jml,g.rtr as rtr,g.jumlah as jumlah,"
            "c.satuan as satuan,g.nilaijual as nilaijual,g.nilaibeli as nilaibeli,"
            "g.laba as laba from (select p.kodebrg as kodebrg,sum(p.jml) as jml,"
            "sum(p.rtr) as rtr,sum(p.jumlah) as jumlah,sum(p.nilaijual) as nilaijual,"
            "sum(p.nilaibeli) as nilaibeli,sum(p.laba) as laba from ("_qs
                + parts.sql
                + u") p group by p.kodebrg) g left join tm_barang c on c.kodebrg=g.kodebrg "
                  "order by g.kodebrg"_qs,
            parts.binds};
}

// Here c is the member and d the item, the reverse of ItemFrom, so the category filter uses
// d.kategori.
const QString LineFrom =
    QStringLiteral(
        " from tjual_d a left join tjual_m b on a.nojual=b.nojual left join tmember c on "
        "b.idmember=c.idmember left join tm_barang d on a.kodebrg=d.kodebrg where ")
    + NotVoid;

// Index 0 is the head, 1 LineFrom, 2 category, 3 period and 4 the order tail, as in the
// constructor.
enum LineLine { LineCategory = 2, LinePeriod, LineOrder };

// The note view's head already holds its from clause, so index 1 is the period, 2 the searched
// number and 3 the group tail.
enum NoteLine { NotePeriod = 1, NoteNumber, NoteGroup };

} // namespace

// Quantities are multiplied by a.kali while the money sums are not; the six filter lines start as
// noFilter() until setChoices and setPeriod fill them.
ProfitByItemView::ProfitByItemView()
    : m_lines({QStringLiteral(
                   "select g.kodebrg as kodebrg,c.namabrg as namabrg,c.kategori as kategori,"
                   "c.subkat as subkat,g.jml as jml,g.rtr as rtr,g.jumlah as jumlah,"
                   "c.satuan as satuan,g.nilaijual as nilaijual,g.nilaibeli as nilaibeli,"
                   "g.laba as laba from (select a.kodebrg as kodebrg,sum(a.jumlah*a.kali) as jml,"
                   "sum(a.direturn*a.kali) as rtr,sum((a.jumlah-a.direturn)*a.kali) as jumlah,")
                   + MoneySums,
               ItemFrom, noFilter(), noFilter(), noFilter(), noFilter(), noFilter(), noFilter(),
               QStringLiteral("group by a.kodebrg) g left join tm_barang c on c.kodebrg=g.kodebrg "
                              "order by g.kodebrg")})
{
}

QList<GridColumn> ProfitByItemView::columns()
{
    return {column("Kode Barang", "kodebrg", 100),
            column("Nama Barang", "namabrg", 200),
            column("Kategori", "kategori", 100),
            column("Sub Kategori", "subkat", 100),
            column("Jml Awal", "jml", 70, CellFormat::Quantity),
            column("Direturn", "rtr", 70, CellFormat::Quantity),
            column("Jumlah", "jumlah", 70, CellFormat::Quantity),
            column("Satuan", "satuan", 60),
            column("Total Jual", "nilaijual", 100, CellFormat::Amount),
            column("Total Beli", "nilaibeli", 100, CellFormat::Amount),
            column("Total Laba", "laba", 100, CellFormat::Amount)};
}

void ProfitByItemView::setChoices(const ProfitChoices &choices)
{
    // Each choice goes to its own line through setComboLine, with the column condition as prefix.
    setComboLine(m_lines, ItemCategory, QStringLiteral("and c.kategori="), choices.kategori);
    setComboLine(m_lines, ItemSales, QStringLiteral("and d.kodesales="), choices.kodesales);
    setComboLine(m_lines, ItemSub, QStringLiteral("and c.subkat="), choices.subkat);
    setComboLine(m_lines, ItemPayment, QStringLiteral("and b.tipebayar="), choices.tipebayar);
    setComboLine(m_lines, ItemUser, QStringLiteral("and b.userid="), choices.userid);
}

void ProfitByItemView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, ItemPeriod, QStringLiteral("b.tgljual"), period, dialect);
    // The period and protocol are kept for the summary paths, which later rebuild a Dialect from
    // the protocol.
    m_period = period;
    m_protocol = dialect.protocol();
}

// The summary's rows carry only an item code and sums, so only the item-side filters (category,
// sub-category) can be laid on them; a sales-code, payment or user filter, or no period, forces
// the line scan.
bool ProfitByItemView::summaryServes() const
{
    if (!m_period)
        return false;
    for (const int line : {ItemSales, ItemPayment, ItemUser})
        if (m_lines.line(line) != noFilter())
            return false;
    return true;
}

ReportQuery ProfitByItemView::itemChoices() const
{
    // Only the category and sub-category lines, each with its binds, for walking the sold item
    // codes; unset lines add nothing.
    ReportQuery chosen;
    for (const int line : {ItemCategory, ItemSub}) {
        if (m_lines.line(line) != noFilter()) {
            chosen.sql += u' ' + m_lines.text(line, line);
            chosen.binds << m_lines.binds(line, line);
        }
    }
    return chosen;
}

std::optional<ReportQuery> ProfitByItemView::summaryParts(bool perItem, const QString &items) const
{
    // Returns nullopt when the summary does not serve or summedSalesParts gives none; callers then
    // fall back to the lines.
    if (!summaryServes())
        return std::nullopt;
    const Dialect dialect(*m_protocol);
    std::optional<ReportQuery> parts =
        summedSalesParts(*m_period, dialect, u"s"_qs, perItem, items);
    if (parts) {
        // The item's choices, on the items `c` after the parts.
        parts->sql = u"select u.kodebrg as kodebrg,u.jml as jml,u.rtr as rtr,u.jumlah as jumlah,"
                     "u.nilaijual as nilaijual,u.nilaibeli as nilaibeli,u.laba as laba from ("_qs
                     + parts->sql
                     + u") u left join tm_barang c on c.kodebrg=u.kodebrg where 1=1 "_qs
                     + m_lines.text(ItemCategory, ItemSub);
        // The binds of indices 2 to 4 cover category and sub-category; the sales-code line between
        // them is noFilter() whenever the summary serves.
        parts->binds << m_lines.binds(ItemCategory, ItemSub);
    }
    return parts;
}

ReportQuery ProfitByItemView::query() const
{
    const std::optional<ReportQuery> parts = summaryParts();
    // One query for the whole view, used for print and export and, as a fallback, under
    // countQuery.
    return parts ? itemRowsOf(*parts) : linesQuery();
}

BatchedQuery ProfitByItemView::batches(const Dialect &dialect, int rows) const
{
    // The items that have lines among the rows, walked on the lines' item codes; each line's
    // sale is looked up by its number (a join would have SQLite filter every sale first and
    // MariaDB group the whole period).
    QString sale;
    // Only sale-side filters and the period go into the correlated subquery on b.
    for (const int line : {ItemSales, ItemPayment, ItemUser, ItemPeriod})
        sale += u' ' + m_lines.text(line, line);
    // The subquery yields 1 when the line's sale is not void and passes every sale-side filter,
    // otherwise null, so is not null keeps just those lines; category and sub-category filter the
    // items c outside it.
    const QString lines =
        u"from tjual_d a"_qs + dialect.byIndex(u"tjual_d_kodebrg"_qs)
        + u" left join tm_barang c on c.kodebrg=a.kodebrg where (select 1 from tjual_m b left "
          "join tmember d on d.idmember=b.idmember where b.nojual=a.nojual and "_qs
        + NotVoid + sale + u") is not null "_qs + m_lines.text(ItemCategory, ItemCategory) + u' '
        + m_lines.text(ItemSub, ItemSub);
    // Tries the summary's sold codes first, then summary parts over the walked line codes, then
    // the plain lines; each path returns the same columns.
    const auto batch = [&](bool afterLast) {
        // Where the summary serves, the items are walked on its codes.
        if (const std::optional<ReportQuery> sold =
                summaryServes() ? soldItemCodes(*m_period, dialect,
                                                SoldCodesBatch{itemChoices(), rows, afterLast})
                                : std::nullopt) {
            const ReportQuery items = amongSoldItems(*sold);
            ReportQuery batch = itemRowsOf(*summaryParts(true, items.sql));
            batch.binds << items.binds;
            return batch;
        }
        const QString items = amongItems(lines, rows, afterLast);
        if (const std::optional<ReportQuery> parts = summaryParts(true, items)) {
            // The summary's parts bind the item's choices; the walk binds the period too.
            ReportQuery batch = itemRowsOf(*parts);
            batch.binds << m_lines.binds(ItemPeriod, ItemPeriod);
            return batch;
        }
        // The walked item codes become a condition on a.kodebrg inserted just before the group
        // tail, and the binds of every line are passed.
        return ReportQuery{m_lines.sql(ItemGroup) + u"\nand a.kodebrg"_qs + items + u'\n'
                               + m_lines.line(ItemGroup),
                           m_lines.binds()};
    };
    // Batches follow kodebrg, the order that every path's rows are sorted by.
    return batchesAfter(batch, u"kodebrg"_qs);
}

ReportQuery ProfitByItemView::totalsQuery() const
{
    // Per-item parts are requested only when a category or sub-category filter must be matched on
    // item codes.
    const std::optional<ReportQuery> parts = summaryParts(m_lines.line(ItemCategory) != noFilter()
                                                          || m_lines.line(ItemSub) != noFilter());
    if (!parts)
        return linesTotalsQuery();
    // Sums the parts' three money columns; with no fourth column, readTotals leaves the row count
    // at 0.
    return {u"select sum(p.nilaijual) as nilaijual,sum(p.nilaibeli) as nilaibeli,"
            "sum(p.laba) as laba from ("_qs
                + parts->sql + u") p"_qs,
            parts->binds};
}

ReportQuery ProfitByItemView::linesTotalsQuery() const
{
    // For example, a line with 5 sold, 2 returned, hargaakhir 1000 and hargabeli 700 adds 3000 in
    // sales, 2100 in cost and 900 in profit.
    return {QStringLiteral("select ") + MoneySums + ItemFrom + u' '
                + m_lines.text(ItemCategory, ItemPeriod),
            m_lines.binds(ItemCategory, ItemPeriod)};
}

ProfitTotals ProfitByItemView::totals(Database &db) const
{
    return readTotals(db, totalsQuery());
}

ReportQuery ProfitByItemView::countQuery() const
{
    // Where the summary serves, the items' codes alone are counted: no sums.
    if (summaryServes()) {
        if (const std::optional<ReportQuery> codes = soldItemCodes(*m_period, Dialect(*m_protocol)))
            return {u"select count(*) from ("_qs + codes->sql
                        + u") u left join tm_barang c on c.kodebrg=u.kodebrg where 1=1 "_qs
                        + m_lines.text(ItemCategory, ItemSub),
                    codes->binds + m_lines.binds(ItemCategory, ItemSub)};
    }
    // Otherwise it counts the rows of the full query, whichever path query() took.
    const ReportQuery rows = query();
    return {u"select count(*) from ("_qs + rows.sql + u") n"_qs, rows.binds};
}

qint64 ProfitByItemView::count(Database &db) const
{
    return readCount(db, countQuery());
}

// The inner query sums each note's lines; the outer one joins the note header b and the member d
// again for the shown fields, since grouping was by a.nojual only.
ProfitByNoteView::ProfitByNoteView()
    : m_lines(
        {QStringLiteral("select g.nojual as nojual,b.noasal as noasal,b.tgljual as tgljual,"
                        "b.idmember as idmember,d.namamember as namamember,b.alias as alias,"
                        "g.nilaijual as nilaijual,g.nilaibeli as nilaibeli,g.laba as laba from "
                        "(select a.nojual as nojual,")
             + MoneySums
             + QStringLiteral(" from tjual_d a left join tjual_m b on a.nojual=b.nojual where ")
             + NotVoid,
         noFilter(), noFilter(),
         QStringLiteral("group by a.nojual) g left join tjual_m b on b.nojual=g.nojual "
                        "left join tmember d on b.idmember=d.idmember order by g.nojual")})
{
}

QList<GridColumn> ProfitByNoteView::columns()
{
    return {column("No. Jual", "nojual", 70, CellFormat::Number),
            column("No. Asal", "noasal", 70, CellFormat::Number),
            column("Tgl Jual", "tgljual", 80, CellFormat::Date),
            column("ID Member", "idmember", 80),
            column("Nama Member", "namamember", 160),
            column("Alias", "alias", 100),
            column("Nilai Jual", "nilaijual", 100, CellFormat::Amount),
            column("Nilai Beli", "nilaibeli", 100, CellFormat::Amount),
            column("Total Nilai", "laba", 100, CellFormat::Amount)};
}

void ProfitByNoteView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // The note view uses PeriodForm::Range both here and in amongSales in batches; the line view
    // uses Between in both places.
    setPeriodLine(m_lines, NotePeriod, QStringLiteral("b.tgljual"), period, dialect,
                  PeriodForm::Range);
}

bool ProfitByNoteView::setNoteNumber(const QString &typed)
{
    // For example, " 0123 " trims to "0123" and binds 123; "-5" fails the digit test although
    // toLongLong would accept it; a 20-digit text passes the digit test but not fits.
    const QString digits = typed.trimmed();
    const bool onlyDigits = !digits.isEmpty()
                            && std::all_of(digits.begin(), digits.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool fits = false;
    const qlonglong number = digits.toLongLong(&fits);
    // On failure the previous note line is left unchanged.
    if (!onlyDigits || !fits)
        return false;
    // The number is bound as an integer under NoteNumber's placeholder, which batches reuses.
    m_lines.setLine(NoteNumber,
                    QStringLiteral("and a.nojual=") + QueryLines::placeholder(NoteNumber), number);
    return true;
}

void ProfitByNoteView::clearNoteNumber()
{
    m_lines.setLine(NoteNumber, noFilter());
}

// When a note is searched, its condition on t.nojual goes to amongSales with the same placeholder,
// so m_lines.binds() supplies its value; otherwise an empty condition is passed.
BatchedQuery ProfitByNoteView::batches(const Dialect &dialect, int rows) const
{
    // A searched note is walked to directly.
    const QString number = m_lines.line(NoteNumber) == noFilter()
                               ? QString()
                               : u"t.nojual="_qs + QueryLines::placeholder(NoteNumber);
    const auto batch = [&](bool afterLast) {
        return ReportQuery{m_lines.sql(NoteGroup) + u'\n'
                               + amongSales(NotePeriod, PeriodForm::Range, dialect, rows, afterLast,
                                            u"from tjual_d a where 1=1"_qs, number)
                               + u'\n' + m_lines.line(NoteGroup),
                           m_lines.binds()};
    };
    // Keyed on nojual, the column the group tail orders by.
    return batchesAfter(batch, u"nojual"_qs);
}

// Each line's profit is computed in SQL as the remaining quantity times the margin; the category
// and period lines start as noFilter().
ProfitByLineView::ProfitByLineView()
    : m_lines({QStringLiteral(
                   "select a.id as id,a.nojual as nojual,b.tgljual as tgljual,b.idmember as "
                   "idmember,c.namamember as namamember,b.userid as userid,a.kodebrg as kodebrg,"
                   "d.namabrg as namabrg,d.kategori as kategori,a.jumlah as jumlah,a.direturn as "
                   "direturn,a.sat as sat,a.hargabeli as hargabeli,a.hargaakhir as hargaakhir,"
                   "a.ppn as ppn,a.total as total,"
                   "(a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli) as laba"),
               LineFrom, noFilter(), noFilter(), QStringLiteral("order by a.nojual,a.id")})
{
}

QList<GridColumn> ProfitByLineView::columns()
{
    return {column("ID", "id", 50, CellFormat::Number),
            column("No. Jual", "nojual", 70, CellFormat::Number),
            column("Tgl Jual", "tgljual", 80, CellFormat::Date),
            column("ID Member", "idmember", 80),
            column("Nama Member", "namamember", 140),
            column("User ID", "userid", 70),
            column("Kode Barang", "kodebrg", 90),
            column("Nama Barang", "namabrg", 160),
            column("Kategori", "kategori", 90),
            column("Jumlah", "jumlah", 70, CellFormat::Quantity),
            column("Direturn", "direturn", 70, CellFormat::Quantity),
            column("Satuan", "sat", 60),
            column("Harga Beli", "hargabeli", 90, CellFormat::Amount),
            column("Harga Jual", "hargaakhir", 90, CellFormat::Amount),
            column("PPN(%)", "ppn", 50, CellFormat::Number),
            column("Total", "total", 100, CellFormat::Amount),
            column("Laba", "laba", 100, CellFormat::Amount)};
}

void ProfitByLineView::setCategory(const QString &kategori)
{
    setComboLine(m_lines, LineCategory, QStringLiteral("and d.kategori="), kategori);
}

void ProfitByLineView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    setPeriodLine(m_lines, LinePeriod, QStringLiteral("b.tgljual"), period, dialect);
    // Kept so that totalsQuery can rebuild a Dialect for the summary.
    m_period = period;
    m_protocol = dialect.protocol();
}

BatchedQuery ProfitByLineView::batches(const Dialect &dialect, int rows) const
{
    // Only the category line is added to the walked lines; the period reaches amongSales through
    // its index.
    const QString lines = LineFrom + u' ' + m_lines.line(LineCategory);
    const auto batch = [&](bool afterLast) {
        return ReportQuery{
            m_lines.sql(LineOrder) + u'\n'
                + amongSales(LinePeriod, PeriodForm::Between, dialect, rows, afterLast, lines)
                + u'\n' + m_lines.line(LineOrder),
            m_lines.binds()};
    };
    // Keyed on nojual; within a note the tail also orders by a.id.
    return batchesAfter(batch, u"nojual"_qs);
}

// On the summary path baris is summed too, so the footer's count comes with the totals either way.
ReportQuery ProfitByLineView::totalsQuery() const
{
    // The summary keeps no category.
    if (m_period && m_lines.line(LineCategory) == noFilter()) {
        if (const std::optional<ReportQuery> parts =
                summedSalesParts(*m_period, Dialect(*m_protocol), u"s"_qs, false))
            return {u"select sum(p.nilaijual) as nilaijual,sum(p.nilaibeli) as nilaibeli,"
                    "sum(p.laba) as laba,sum(p.baris) as baris from ("_qs
                        + parts->sql + u") p"_qs,
                    parts->binds};
    }
    return linesTotalsQuery();
}

ReportQuery ProfitByLineView::linesTotalsQuery() const
{
    // The count rides on the sums' own reading of the lines.
    return {QStringLiteral("select ") + MoneySums + u",count(*) as baris"_qs + LineFrom + u' '
                + m_lines.text(LineCategory, LinePeriod),
            m_lines.binds(LineCategory, LinePeriod)};
}

ProfitTotals ProfitByLineView::totals(Database &db) const
{
    return readTotals(db, totalsQuery());
}

// Turns the typed year into the first month shown: blank text gives the first day of the current
// month, so the twelve months run from now on; a number from 1 to 9999 gives the first of January.
std::optional<QDate> firstMonthOf(const QString &typedYear)
{
    const QString text = typedYear.trimmed();
    if (text.isEmpty()) {
        const QDate today = Clock::today();
        return QDate(today.year(), today.month(), 1);
    }
    bool number = false;
    const int year = text.toInt(&number);
    // For example, "0", "10000" and "abc" all yield nullopt.
    if (!number || year < 1 || year > 9999)
        return std::nullopt;
    return QDate(year, 1, 1);
}

ReportQuery monthlyProfitQuery(const QDate &first, const Dialect &dialect, bool withSummary)
{
    ReportQuery query;
    QStringList selects;
    // One select per month, with i from 0 to 11, joined by union all.
    for (int i = 0; i < 12; ++i) {
        const QDate from = first.addMonths(i);
        // The last day is the next month's first day minus one, so QDate supplies month lengths
        // and leap years.
        const ReportPeriod month{from, from.addMonths(1).addDays(-1)};
        const QVariantList bounds = month.bounds(dialect);
        const QString n = QString::number(i);
        // Each month's parts get a distinct prefix, m0 to m11.
        if (const std::optional<ReportQuery> parts =
                withSummary ? summedSalesParts(month, dialect, u"m"_qs + n, false) : std::nullopt) {
            // The label is the month's position 1 to 12 in the shown run, not its calendar month,
            // and goes in kodebrg so the Bulan column reads it.
            selects << QStringLiteral("select %1 as kodebrg,coalesce(sum(p.nilaijual),0) as "
                                      "nilaijual,coalesce(sum(p.nilaibeli),0) as nilaibeli,"
                                      "coalesce(sum(p.laba),0) as laba from (")
                               .arg(i + 1)
                           + parts->sql + u") p"_qs;
            query.binds << parts->binds;
            continue;
        }
        // An aggregate without group by gives one row per month even with no sales, and coalesce
        // turns its null sums into 0.
        selects << QStringLiteral(
                       "select %1 as kodebrg,"
                       "coalesce(sum((a.jumlah-a.direturn)*a.hargaakhir),0) as nilaijual,"
                       "coalesce(sum((a.jumlah-a.direturn)*a.hargabeli),0) as nilaibeli,"
                       "coalesce(sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)),0) as laba "
                       "from tjual_m b left join tjual_d a on a.nojual=b.nojual where ")
                           .arg(i + 1)
                       + NotVoid + QStringLiteral(" and b.tgljual between :a%1 and :b%1").arg(n);
        // Bind names carry the month index, for example :a3 and :b3 for the fourth month.
        query.binds << std::pair{u":a"_qs + n, bounds.at(0)}
                    << std::pair{u":b"_qs + n, bounds.at(1)};
    }
    // Ordering by the label keeps the months in sequence across the union.
    query.sql = selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by kodebrg");
    return query;
}

QList<GridColumn> monthlyProfitColumns()
{
    return {column("Bulan", "kodebrg", 60, CellFormat::Number),
            column("Total Jual", "nilaijual", 120, CellFormat::Amount),
            column("Total Beli", "nilaibeli", 120, CellFormat::Amount),
            column("Total Laba", "laba", 120, CellFormat::Amount)};
}

namespace {

// One row of the account: its words, the signed sum and where it is summed; the day
// column is compared with the period's bounds.
struct AccountLine {
    // Caption of the row, inlined into the SQL as a quoted literal.
    const char *words;
    // A signed sum: costs are negated so that the rows add up to the net result.
    const char *sum;
    // A table with a where condition, so the period test can follow with and.
    const char *from;
    // Date column compared with the period's bounds.
    const char *day;
    bool fromSummary = false; // the sales summary keeps the sum per day
};

// The order here is the urut order of the rows and the index in their bind names.
const AccountLine Account[] = {
    {"Laba Penjualan", "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli))",
     "tjual_d a left join tjual_m b on a.nojual=b.nojual where not b.sts='Diedit' and not "
     "b.sts='Dibatalkan'",
     "b.tgljual", true},
    {"Total Donasi", "sum(nilaidonasi)", "tjual_m where 1=1", "tgljual"},
    {"Total Penggajian Pegawai", "sum(-nilai)", "tpenggajian_m where 1=1", "tgltrx"},
    {"Total Pengeluaran", "sum(-nilai)", "tpengeluaran where 1=1", "tanggal"},
    {"Total Pembuangan Barang", "sum(-nilaibuang)", "tbuang_m where 1=1", "tglbuang"},
    // A replaced or cancelled sale's fine was never owed.
    {"Total Denda", "sum(denda)", "tjual_m where not sts='Diedit' and not sts='Dibatalkan'",
     "tgljual"},
    {"Total Diskon", "sum(-diskon)", "tjual_m where 1=1", "tgljual"},
    // Every line counts, also one whose item or member has since been deleted: joining
    // tm_barang and tmember would drop its margin from the profit.
    {"Laba Manual RJ", "sum(-(b.jumlah*(b.hargajual-b.hargabeli)))",
     "tmanualrj_m a join tmanualrj_d b on a.noret=b.noret where 1=1", "a.tglret"},
};

// The account's rows, in no particular order; the sales' profit from the sales summary
// where it serves the period.
ReportQuery accountRows(const ReportPeriod &period, const Dialect &dialect, bool withSummary)
{
    // Every row uses the same bounds, each binding them under its own index.
    const QVariantList bounds = period.bounds(dialect);
    ReportQuery query;
    QStringList selects;
    int n = 0;
    for (const AccountLine &line : Account) {
        // The index advances for every row, including one read from the summary, so urut stays 0
        // to 7 in Account's order.
        const QString i = QString::number(n++);
        // Only the first line has fromSummary; when summedSalesParts gives nothing, it falls back
        // to the select below.
        if (line.fromSummary && withSummary) {
            if (const std::optional<ReportQuery> parts =
                    summedSalesParts(period, dialect, u"s"_qs, false)) {
                selects << QStringLiteral("select %1 as urut,'%2' as akodebrg,"
                                          "coalesce(sum(p.laba),0) as laba from (")
                                   .arg(i, QLatin1String(line.words))
                               + parts->sql + u") p"_qs;
                query.binds << parts->binds;
                continue;
            }
        }
        // For example, the third line becomes select 2 as urut,'Total Penggajian Pegawai' as
        // akodebrg,coalesce(sum(-nilai),0) as laba from tpenggajian_m where 1=1 and tgltrx between
        // :a2 and :b2.
        selects << QStringLiteral(
                       "select %1 as urut,'%2' as akodebrg,coalesce(%3,0) as laba from %4 "
                       "and %5 between :a%1 and :b%1")
                       .arg(i, QLatin1String(line.words), QLatin1String(line.sum),
                            QLatin1String(line.from), QLatin1String(line.day));
        query.binds << std::pair{u":a"_qs + i, bounds.at(0)}
                    << std::pair{u":b"_qs + i, bounds.at(1)};
    }
    // No order here, so the total query can wrap the union; globalProfitQuery adds the order.
    query.sql = selects.join(QStringLiteral(" union all "));
    return query;
}

} // namespace

ReportQuery globalProfitQuery(const ReportPeriod &period, const Dialect &dialect, bool withSummary)
{
    ReportQuery query = accountRows(period, dialect, withSummary);
    // Rows follow Account's order by urut.
    query.sql += QStringLiteral(" order by urut");
    return query;
}

QList<GridColumn> globalProfitColumns()
{
    return {column("Keterangan", "akodebrg", 220),
            column("Nilai", "laba", 140, CellFormat::Amount)};
}

ReportQuery globalProfitTotalQuery(const ReportPeriod &period, const Dialect &dialect,
                                   bool withSummary)
{
    const ReportQuery rows = accountRows(period, dialect, withSummary);
    // For example, a sales profit of 900, donations of 100 and salaries of -500 give 500.
    return {QStringLiteral("select sum(laba) from (") + rows.sql + QStringLiteral(") g"),
            rows.binds};
}

Money globalProfitTotal(Database &db, const ReportPeriod &period, const Dialect &dialect)
{
    const ReportQuery total = globalProfitTotalQuery(period, dialect);
    return reportTotal(db, total.sql, total.binds);
}
