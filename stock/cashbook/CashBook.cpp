/*
 * Saves, deletes, loads and lists entries of the two cash books, expenses and income, with each
 * book's table details described by one BookTable. Every write runs on the local database with
 * bound values and is then passed to ctx.copy as a statement with quoted values, all inside
 * runSave. A new entry takes its id from takeCashKey. An entry with a positive id is updated
 * instead, and refused with the book's not-found message when no row matches. CashList builds the
 * list query from five lines (select, category, search, period and order) and keeps the period
 * binds apart, so both the list and its totals receive them.
 */
#include "CashBook.h"

#include "BrowserPeriod.h"
#include "CashIds.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

namespace {

// Text date form for books with textDates; the year comes first, so text order matches date order.
const QString TextDate = QStringLiteral("yyyy/MM/dd");
const QString TextMoment = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Describes one book: its table, text columns and key, how it writes dates and what its central
// copy carries.
struct BookTable {
    QString table;
    QStringList texts; // the columns of the entry's texts, in the statements' order
    CashKey key;
    bool textDates;   // 'yyyy/mm/dd' texts in both protocols, else the protocol's dates
    bool centralEdit; // the central copy carries tgledit
    QString searched; // the column the list's search looks in
    // Message used when the row to update or delete is not found.
    QString gone;
};

const BookTable &tableOf(CashBook book)
{
    static const BookTable expenses{QStringLiteral("tpengeluaran"),
                                    {QStringLiteral("keperluan"), QStringLiteral("kategori")},
                                    CashKey::Expense,
                                    false,
                                    false,
                                    QStringLiteral("keperluan"),
                                    QStringLiteral("Data Pengeluaran tidak ditemukan!")};
    static const BookTable income{
        QStringLiteral("tpemasukan"),
        {QStringLiteral("dari"), QStringLiteral("alamat"), QStringLiteral("kategori")},
        CashKey::Income,
        true,
        true,
        QStringLiteral("dari"),
        QStringLiteral("Data Pemasukan tidak ditemukan!")};
    // Any book other than Expenses is served as income.
    return book == CashBook::Expenses ? expenses : income;
}

} // namespace

QString cashBookTable(CashBook book)
{
    return tableOf(book).table;
}

namespace {

// Returns the texts in the same order as BookTable::texts, because writeEntry pairs the two lists
// by index.
QStringList textsOf(CashBook book, const CashEntry &entry)
{
    if (book == CashBook::Expenses)
        return {entry.keperluan, entry.kategori};
    return {entry.dari, entry.alamat, entry.kategori};
}

QString placeholder(int i)
{
    // For example, placeholder(0) gives ":t0".
    return QStringLiteral(":t") + QString::number(i);
}

// The columns of a written row, each with its value as the statement writes it.
using Cells = QList<std::pair<QString, QString>>;

// For example, table t with cells (a, :x) and (b, :y) gives "insert into t(a,b) values(:x,:y)".
QString insertInto(const QString &table, const Cells &cells)
{
    QStringList columns, values;
    for (const auto &[column, value] : cells) {
        columns << column;
        values << value;
    }
    return QStringLiteral("insert into %1(%2) values(%3)")
        .arg(table, columns.join(u','), values.join(u','));
}

QString updateOf(const QString &table, const Cells &cells, const QString &key)
{
    QStringList sets;
    for (const auto &[column, value] : cells)
        sets << column + u'=' + value;
    // The key is written as given, so callers pass either a placeholder or an already quoted
    // value.
    return QStringLiteral("update %1 set %2 where id=%3").arg(table, sets.join(u','), key);
}

// The local statement binds every value; the central copy quotes them.
void writeEntry(const StockContext &ctx, const BookTable &t, const QStringList &texts,
                const CashEntry &entry, qint64 id, bool loaded)
{
    const Dialect &dialect = ctx.db.dialect();
    Binds binds{{QStringLiteral(":id"), id},
                {QStringLiteral(":v"), entry.nilai.toVariant()},
                {QStringLiteral(":d"), t.textDates ? QVariant(entry.tanggal.toString(TextDate))
                                                   : dialect.date(entry.tanggal)},
                {QStringLiteral(":e"),
                 t.textDates ? QVariant(ctx.now.toString(TextMoment)) : dialect.dateTime(ctx.now)},
                {QStringLiteral(":u"), ctx.userId},
                {QStringLiteral(":h"), ctx.hostId}};
    // The quoted central id serves both as the inserted id and as the key of a central update.
    const QString centralId = quoted(ctx.central(QString::number(id)));
    Cells local, central;
    // The id column is written only on insert; an update finds the row by id and never rewrites
    // it.
    if (!loaded) {
        local << std::pair{QStringLiteral("id"), QStringLiteral(":id")};
        central << std::pair{QStringLiteral("id"), centralId};
    }
    for (int i = 0; i < t.texts.size(); ++i) {
        binds.append({placeholder(i), texts.at(i)});
        local << std::pair{t.texts.at(i), placeholder(i)};
        central << std::pair{t.texts.at(i), quoted(texts.at(i))};
    }
    local << std::pair{QStringLiteral("nilai"), QStringLiteral(":v")}
          << std::pair{QStringLiteral("tanggal"), QStringLiteral(":d")}
          << std::pair{QStringLiteral("tgledit"), QStringLiteral(":e")}
          << std::pair{QStringLiteral("userid"), QStringLiteral(":u")}
          << std::pair{QStringLiteral("host"), QStringLiteral(":h")};
    central << std::pair{QStringLiteral("nilai"), quoted(entry.nilai.toSqlText())}
            << std::pair{QStringLiteral("tanggal"), quotedDate(entry.tanggal)};
    // The central copy gets tgledit only for income, while the local row always gets it.
    if (t.centralEdit)
        central << std::pair{QStringLiteral("tgledit"), quoted(ctx.now.toString(TextMoment))};
    central << std::pair{QStringLiteral("userid"), quoted(ctx.central(ctx.userId))};
    // kodecabang is written only when an entry is created, so updates keep the branch it was
    // created with.
    if (!loaded)
        central << std::pair{QStringLiteral("kodecabang"), quoted(ctx.branch)};
    central << std::pair{QStringLiteral("host"), quoted(ctx.hostId)};

    if (!loaded) {
        ctx.db.execute(insertInto(t.table, local), binds);
        ctx.copy(insertInto(t.table, central));
        return;
    }
    // Zero rows changed means the entry no longer exists locally. Refusing before the copy leaves
    // the central copy untouched.
    if (ctx.db.execute(updateOf(t.table, local, QStringLiteral(":id")), binds) == 0)
        throw DocumentRefused(t.gone);
    ctx.copy(updateOf(t.table, central, centralId));
}

} // namespace

qint64 saveCashEntry(const StockContext &ctx, CashBook book, const CashEntry &entry)
{
    const BookTable &t = tableOf(book);
    // An id of 0 or less marks a new entry.
    const bool loaded = entry.id > 0;
    return runSave(ctx.db, [&] {
        // The key is taken inside runSave, together with the writes that use it.
        const qint64 id = loaded ? entry.id : takeCashKey(ctx.db, t.key);
        writeEntry(ctx, t, textsOf(book, entry), entry, id, loaded);
        return id;
    });
}

void deleteCashEntry(const StockContext &ctx, CashBook book, qint64 id)
{
    const BookTable &t = tableOf(book);
    runSave(ctx.db, [&] {
        // The same rule as for updates applies: when nothing is deleted locally the call is
        // refused, and no delete is copied.
        if (ctx.db.execute(QStringLiteral("delete from %1 where id=:id").arg(t.table),
                           {{QStringLiteral(":id"), id}})
            == 0)
            throw DocumentRefused(t.gone);
        ctx.copy(QStringLiteral("delete from %1 where id=").arg(t.table)
                 + quoted(ctx.central(QString::number(id))));
    });
}

std::optional<CashEntry> loadCashEntry(Database &db, CashBook book, qint64 id)
{
    const BookTable &t = tableOf(book);
    QSqlQuery q = db.exec(QStringLiteral("select %1,nilai,tanggal from %2 where id=:id")
                              .arg(t.texts.join(u','), t.table),
                          {{QStringLiteral(":id"), id}});
    if (!q.next())
        return std::nullopt;
    CashEntry entry;
    entry.id = id;
    QStringList texts;
    // Columns come back in BookTable::texts order, followed by nilai and tanggal. For expenses
    // that is keperluan 0, kategori 1, nilai 2, tanggal 3; for income nilai and tanggal move to 3
    // and 4.
    for (int i = 0; i < t.texts.size(); ++i)
        texts << q.value(i).toString();
    if (book == CashBook::Expenses) {
        entry.keperluan = texts.at(0);
    } else {
        entry.dari = texts.at(0);
        entry.alamat = texts.at(1);
    }
    // kategori is the last text column in both books.
    entry.kategori = texts.last();
    const int n = int(t.texts.size());
    entry.nilai = Money::fromVariant(q.value(n));
    entry.tanggal = db.dialect().readDate(q.value(n + 1));
    return entry;
}

QStringList cashCategories(Database &db, CashBook book)
{
    QStringList categories;
    // group by yields each category once, sorted by name.
    QSqlQuery q = db.exec(QStringLiteral("select kategori from %1 group by kategori order by "
                                         "kategori")
                              .arg(tableOf(book).table));
    while (q.next())
        categories << q.value(0).toString();
    return categories;
}

CashList::CashList(CashBook book)
    : m_book(book), m_lines({QStringLiteral("select * from ") + tableOf(book).table
                                 + QStringLiteral(" where 1=1"),
                             QStringLiteral("and 1=1"), QStringLiteral("and 1=1"),
                             QStringLiteral("and 1=1"), QStringLiteral("order by tanggal,id")})
{
}

void CashList::setPeriod(const Dialect &dialect, const QDate &from, const QDate &to)
{
    if (tableOf(m_book).textDates) {
        // Texts compare as the days they write: the last day is inside.
        m_lines.setLine(3, QStringLiteral("and tanggal between :a and :b"));
        m_period = {{QStringLiteral(":a"), from.toString(TextDate)},
                    {QStringLiteral(":b"), to.toString(TextDate)}};
    } else {
        m_lines.setLine(3, periodCondition(QStringLiteral("tanggal")));
        m_period = periodBinds(dialect, from, to);
    }
}

void CashList::setCategory(const QString &category)
{
    // The value "Semua" removes the category filter; any other value is bound as an exact match.
    if (category == u"Semua")
        m_lines.setLine(1, QStringLiteral("and 1=1"));
    else
        m_lines.setLine(1, QStringLiteral("and kategori=") + QueryLines::placeholder(1), category);
}

void CashList::setSearch(const QString &typed)
{
    // The typed text is looked for in the book's searched column, keperluan for expenses and dari
    // for income.
    m_lines.setContains(2, tableOf(m_book).searched, typed);
}

QString CashList::sql() const
{
    return m_lines.sql();
}

Binds CashList::binds() const
{
    // The period binds are appended after the binds held in the lines.
    Binds binds = m_lines.binds();
    binds.append(m_period);
    return binds;
}

QString CashList::totalsSql() const
{
    // Uses the same category, search and period lines as the list, without its select and order
    // lines. coalesce makes an empty period sum to 0 rather than null; for example, entries of
    // 5000 and 7500 give 2 and 12500.
    return QStringLiteral("select count(*),coalesce(sum(nilai),0) from ") + tableOf(m_book).table
           + QStringLiteral(" where 1=1 ") + m_lines.text(1, 3);
}

Binds CashList::totalsBinds() const
{
    Binds binds = m_lines.binds(1, 3);
    binds.append(m_period);
    return binds;
}
