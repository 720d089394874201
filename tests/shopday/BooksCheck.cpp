/*
 * Checks the database after a day of documents against the books the day keeps in memory.
 * openBooks must run first: it copies the opening stock, warehouse, points and deposit figures
 * into day.books, along with every serial, and the day then moves those figures with each document
 * it saves. checkBooks runs each check in turn and gathers one line per mismatch, so an empty list
 * means everything agrees: figures, serials, document versions, parked sales, payment rows,
 * numbering, whole documents and the sales summary. The helpers in the anonymous namespace read a
 * two-column query into a map keyed by its first column, or a one-column query into a sorted list
 * of numbers.
 */
#include "BooksCheck.h"

#include "DocumentVersion.h"
#include "SalesSummary.h"
#include "ShopDay.h"

#include <QSqlQuery>

namespace {

using Figures = QMap<QString, Money>;

// The first column is the key and the second the amount. A key that repeats keeps the last row's
// amount, because QMap::insert replaces the earlier one.
Figures figuresOf(Database &db, const QString &sql)
{
    Figures figures;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        figures.insert(q.value(0).toString(), Money::fromVariant(q.value(1)));
    return figures;
}

// The list is sorted so that two lists compare equal whatever order the database returns its rows
// in.
QList<qint64> numbers(Database &db, const QString &sql)
{
    QList<qint64> list;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        list << q.value(0).toLongLong();
    std::sort(list.begin(), list.end());
    return list;
}

// Only the keys in expected are checked, so a key the database holds that the books never had goes
// unreported. A key missing from stored is compared as a default-constructed Money.
void compare(QStringList &problems, const QString &what, const Figures &expected,
             const Figures &stored)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (stored.value(it.key()) != it.value())
            problems << QStringLiteral("%1 of %2: %3, expected %4")
                            .arg(what, it.key(), stored.value(it.key()).toSqlText(),
                                 it.value().toSqlText());
}

// The numbers are joined with commas for the messages, so {3, 7} gives "3,7" and an empty list
// gives an empty text.
QString listText(const QList<qint64> &list)
{
    QStringList texts;
    for (qint64 n : list)
        texts << QString::number(n);
    return texts.join(u',');
}

// The current versions of a kind of document are exactly the live ones.
void compareCurrent(QStringList &problems, Database &db, const QString &table, const QString &key,
                    QList<qint64> live)
{
    // The live keys are sorted the same way as the numbers read back, so equality means the same
    // numbers. A current version stored twice makes the lists differ.
    std::sort(live.begin(), live.end());
    // Only rows in one of the two current statuses are read. Rows with any other status are
    // replaced versions and are left out.
    const QList<qint64> current =
        numbers(db, QStringLiteral("select %1 from %2 where sts in ('%3','%4')")
                        .arg(key, table, StatusFirst, StatusCurrentEdit));
    if (current != live)
        problems << QStringLiteral("%1 current versions %2, expected %3")
                        .arg(table, listText(current), listText(live));
}

} // namespace

void openBooks(Day &day)
{
    Books &b = day.books;
    b.stock = figuresOf(day.db(), QStringLiteral("select kodebrg,stokakhir from tm_barang"));
    b.warehouse = figuresOf(day.db(), QStringLiteral("select kodebrg,sg from tm_barang"));
    b.points = figuresOf(day.db(), QStringLiteral("select idmember,poin from tmember"));
    b.deposit = figuresOf(day.db(), QStringLiteral("select idmember,email from tmember"));
    // The opening is a copy of the four figures taken before any document moves them.
    // checkMemberHistories starts from it.
    b.opening = {b.stock, b.warehouse, b.points, b.deposit};
    // Every serial starts with no purchase, sale or transfer, so its holders are whatever the
    // day's documents give it. checkSerials expects the stored holders to match.
    QSqlQuery q = day.db().exec(QStringLiteral("select barcode,kodebrg from tbarcode"));
    while (q.next())
        b.serials.insert(q.value(0).toString(), {q.value(1).toString(), 0, 0, 0});
}

QStringList checkStock(Day &day)
{
    QStringList problems;
    compare(problems, QStringLiteral("stock"), day.books.stock,
            figuresOf(day.db(), QStringLiteral("select kodebrg,stokakhir from tm_barang")));
    compare(problems, QStringLiteral("warehouse stock"), day.books.warehouse,
            figuresOf(day.db(), QStringLiteral("select kodebrg,sg from tm_barang")));
    return problems;
}

QStringList checkMembers(Day &day)
{
    QStringList problems;
    compare(problems, QStringLiteral("points"), day.books.points,
            figuresOf(day.db(), QStringLiteral("select idmember,poin from tmember")));
    compare(problems, QStringLiteral("deposit"), day.books.deposit,
            figuresOf(day.db(), QStringLiteral("select idmember,email from tmember")));
    return problems;
}

QStringList checkMemberHistories(Day &day)
{
    QStringList problems;
    // The check starts from the opening deposits and adds, per member, what the deposit history
    // moved in less what it moved out. For example, an opening 100 with history rows of 50 in and
    // 20 out expects a stored deposit of 130.
    Figures deposits = day.books.opening.deposit;
    const Figures moved = figuresOf(
        day.db(),
        QStringLiteral("select idmember,sum(masuk-keluar) from thistorydep group by idmember"));
    for (auto it = moved.begin(); it != moved.end(); ++it)
        deposits[it.key()] += it.value();
    compare(problems, QStringLiteral("deposit by its history"), deposits,
            figuresOf(day.db(), QStringLiteral("select idmember,email from tmember")));
    // Points work the same way: the opening, plus the epoin of every tjual_m row whatever its sts,
    // less every exchange. For example, opening 10, earned 5 and 3, exchanged 4 expects 14.
    Figures points = day.books.opening.points;
    const Figures earned = figuresOf(
        day.db(), QStringLiteral("select idmember,sum(epoin) from tjual_m group by idmember"));
    for (auto it = earned.begin(); it != earned.end(); ++it)
        points[it.key()] += it.value();
    const Figures exchanged = figuresOf(
        day.db(),
        QStringLiteral("select idmember,sum(jmltukar) from ttukarpoin group by idmember"));
    for (auto it = exchanged.begin(); it != exchanged.end(); ++it)
        points[it.key()] -= it.value();
    compare(problems, QStringLiteral("points by the sales and exchanges"), points,
            figuresOf(day.db(), QStringLiteral("select idmember,poin from tmember")));
    return problems;
}

QStringList checkSerials(Day &day)
{
    struct Stored {
        qint64 purchase, sale, transfer;
    };
    QStringList problems;
    QMap<QString, Stored> stored;
    // Null holders read as 0, the value SerialHolder uses for none, so stored and expected holders
    // compare directly.
    QSqlQuery q = day.db().exec(QStringLiteral(
        "select barcode,coalesce(nobeli,0),coalesce(nojual,0),coalesce(nopindah,0) from tbarcode"));
    while (q.next())
        stored.insert(q.value(0).toString(),
                      {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
    for (auto it = day.books.serials.begin(); it != day.books.serials.end(); ++it) {
        const SerialHolder &h = it.value();
        // A serial the books track but the table no longer holds is reported with the holders the
        // books expected it to have.
        if (!stored.contains(it.key())) {
            problems << QStringLiteral("serial %1 gone (sale %2, transfer %3)")
                            .arg(it.key())
                            .arg(h.sale)
                            .arg(h.transfer);
            continue;
        }
        const Stored s = stored.value(it.key());
        if (s.sale != h.sale || s.transfer != h.transfer || s.purchase != h.purchase)
            problems << QStringLiteral("serial %1 held by sale %2, transfer %3 of purchase %4; "
                                       "expected sale %5, transfer %6 of purchase %7")
                            .arg(it.key())
                            .arg(s.sale)
                            .arg(s.transfer)
                            .arg(s.purchase)
                            .arg(h.sale)
                            .arg(h.transfer)
                            .arg(h.purchase);
    }
    // A serial the books never tracked is a problem only when a sale or transfer holds it. One
    // sitting unheld passes.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if ((it->sale || it->transfer) && !day.books.serials.contains(it.key()))
            problems << QStringLiteral("serial %1 held by sale %2, transfer %3 that the day never "
                                       "gave it")
                            .arg(it.key())
                            .arg(it->sale)
                            .arg(it->transfer);
    return problems;
}

QStringList checkSaleOwed(Day &day)
{
    // What the payment rows paid: everything paid less the change row, never more than
    // the charge with its fee as sold (a return lowers the charge, not the rows); the owed
    // figure the browsers show follows from nilaibayar.
    QStringList problems;
    // For each current sale the query reads: the stored paid figure; the charge (returns are added
    // back so it is the charge as sold); the total of all payment rows; the total collected
    // against it; and the total of its payment rows that carry an idbayar.
    QSqlQuery q = day.db().exec(QStringLiteral(
        "select "
        "m.nojual,m.nilaibayar,m.nilaijual+m.ppng+m.nilaiongkir+m.nilaidonasi-m.diskon+m.denda"
        "+(select coalesce(sum(r.nilaireturn),0) from treturn_jual_m r where r.nojual=m.nojual),"
        "(select coalesce(sum(b.nilai),0) from tjualbayar b where b.nojual=m.nojual),"
        "(select coalesce(sum(p.bayar),0) from tbayarjual p where p.nojual=m.nojual),"
        "(select coalesce(sum(b.nilai),0) from tjualbayar b where b.nojual=m.nojual and "
        "b.idbayar is not null) from tjual_m m where m.sts in ('Asli','Editan')"));
    while (q.next()) {
        const qint64 number = q.value(0).toLongLong();
        const Money paid = Money::fromVariant(q.value(1));
        const Money charged = Money::fromVariant(q.value(2));
        const Money rows = Money::fromVariant(q.value(3));
        // The rows must equal the smaller of paid and charged. For example, 120 paid on a charge
        // of 100 expects rows of 100, while 80 paid expects 80.
        if (rows != std::min(paid, charged))
            problems << QStringLiteral("sale %1: payment rows %2, paid %3 of %4")
                            .arg(number)
                            .arg(rows.toSqlText(), paid.toSqlText(), charged.toSqlText());
        const Money collected = Money::fromVariant(q.value(4));
        const Money collectedRows = Money::fromVariant(q.value(5));
        // Each sale's collections must total the same as its payment rows that have an idbayar.
        if (collected != collectedRows)
            problems << QStringLiteral("sale %1: collections %2, their payment rows %3")
                            .arg(number)
                            .arg(collected.toSqlText(), collectedRows.toSqlText());
    }
    return problems;
}

QStringList checkPurchaseOwed(Day &day)
{
    QStringList problems;
    for (auto it = day.books.purchases.begin(); it != day.books.purchases.end(); ++it) {
        const Binds key{{QStringLiteral(":n"), it.key()}};
        QSqlQuery q = day.db().exec(
            QStringLiteral("select nilaibayar,bayarnett,ttl,(select coalesce(sum(bayar),0) from "
                           "tbayarbeli where nobeli=:n) from tbeli_m where nobeli=:n"),
            key);
        if (!q.next())
            continue; // checkVersions names it
        const Money paid = Money::fromVariant(q.value(0));
        const Money atSave = Money::fromVariant(q.value(1));
        const Money rows = Money::fromVariant(q.value(3));
        // The stored paid figure is checked two ways. It must equal the amount paid at save plus
        // later supplier payments, as the books kept them. It must also equal bayarnett plus the
        // stored tbayarbeli rows. For example, 300 at save and payments of 200 expect 500 both
        // ways. ttl appears only in the message.
        const Money expected = it->doc.paid + it->paidLater;
        if (paid != expected || paid != atSave + rows)
            problems << QStringLiteral("purchase %1: paid %2 (at saving %3, payments %4), "
                                       "expected %5 of %6")
                            .arg(it.key())
                            .arg(paid.toSqlText(), atSave.toSqlText(), rows.toSqlText(),
                                 expected.toSqlText(), Money::fromVariant(q.value(2)).toSqlText());
    }
    return problems;
}

QStringList checkVersions(Day &day)
{
    QStringList problems;
    compareCurrent(problems, day.db(), QStringLiteral("tjual_m"), QStringLiteral("nojual"),
                   day.books.sales.keys());
    compareCurrent(problems, day.db(), QStringLiteral("tbeli_m"), QStringLiteral("nobeli"),
                   day.books.purchases.keys());
    // Transfers are numbered in a column also named nojual.
    compareCurrent(problems, day.db(), QStringLiteral("tpindah_m"), QStringLiteral("nojual"),
                   day.books.transfers.keys());
    return problems;
}

QStringList checkParked(Day &day)
{
    QStringList problems;
    // The books' list is copied and sorted because numbers() returns the stored side sorted.
    QList<qint64> parked = day.books.parked;
    std::sort(parked.begin(), parked.end());
    const QList<qint64> stored = numbers(day.db(), QStringLiteral("select nojual from tpending_m"));
    if (stored != parked)
        problems << QStringLiteral("parked sales %1, expected %2")
                        .arg(listText(stored), listText(parked));
    return problems;
}

QStringList checkNumbersUnique(Database &db)
{
    QStringList problems;
    const QList<std::pair<const char *, const char *>> keys{
        {"tjual_m", "nojual"},   {"tbeli_m", "nobeli"},  {"tpindah_m", "nojual"},
        {"tbuang_m", "nobuang"}, {"topname_m", "notrx"}, {"tpenggajian_m", "notrx"},
        {"tbayarjual", "id"},    {"tbayarbeli", "id"},   {"tpengeluaran", "id"},
        {"tpemasukan", "id"},    {"thistorydep", "id"},  {"tpecahbarang", "id"},
    };
    for (const auto &[table, key] : keys) {
        // Grouping each table by its key lists every value that appears on more than one row.
        const QList<qint64> twice =
            numbers(db, QStringLiteral("select %1 from %2 group by %1 having count(*)>1")
                            .arg(QString::fromLatin1(key), QString::fromLatin1(table)));
        if (!twice.isEmpty())
            problems << QStringLiteral("%1 numbers used twice: %2")
                            .arg(QString::fromLatin1(table), listText(twice));
    }
    return problems;
}

const QList<DocumentKind> &documentKinds()
{
    // The list is built once, on first call, and shared by every caller.
    static const QList<DocumentKind> kinds{
        {u"tjual_m"_qs, u"tjual_d"_qs, u"nojual"_qs},
        {u"tbeli_m"_qs, u"tbeli_d"_qs, u"nobeli"_qs},
        {u"tpindah_m"_qs, u"tpindah_d"_qs, u"nojual"_qs},
        {u"tbuang_m"_qs, u"tbuang_d"_qs, u"nobuang"_qs},
        {u"topname_m"_qs, u"topname_d"_qs, u"notrx"_qs},
        {u"tpenggajian_m"_qs, u"tpenggajian_d"_qs, u"notrx"_qs},
        {u"tpending_m"_qs, u"tpending_d"_qs, u"nojual"_qs},
        {u"treturn_jual_m"_qs, u"treturn_jual_d"_qs, u"noreturn"_qs},
        {u"treturn_beli_m"_qs, u"treturn_beli_d"_qs, u"noreturn"_qs},
        {u"tmanualrj_m"_qs, u"tmanualrj_d"_qs, u"noret"_qs},
    };
    return kinds;
}

QStringList checkWholeDocuments(Database &db, const QMap<QString, QSet<qint64>> &purged)
{
    QStringList problems;
    for (const auto &[h, l, k] : documentKinds()) {
        // The first query finds headers that have no lines.
        QList<qint64> bare =
            numbers(db, QStringLiteral("select %3 from %1 m where not exists (select 1 from %2 d "
                                       "where d.%3=m.%3)")
                            .arg(h, l, k));
        const QSet<qint64> emptied = purged.value(h);
        // A header an item purge emptied of lines is excused, but only within its own header
        // table.
        bare.removeIf([&emptied](qint64 n) { return emptied.contains(n); });
        if (!bare.isEmpty())
            problems << QStringLiteral("%1 without lines: %2").arg(h, listText(bare));
        // Lines whose header is gone are always reported; a purge never excuses them.
        const QList<qint64> orphans =
            numbers(db, QStringLiteral("select distinct %3 from %2 d where not exists (select 1 "
                                       "from %1 m where d.%3=m.%3)")
                            .arg(h, l, k));
        if (!orphans.isEmpty())
            problems << QStringLiteral("%1 lines without a header: %2").arg(l, listText(orphans));
    }
    return problems;
}

QStringList checkSalesSummary(Database &db)
{
    const QStringList kept = salesSummaryRows(db);
    const QStringList rebuilt = rebuiltSalesSummaryRows(db);
    // When the stored summary and the rebuild differ, both go into one problem, joined so each row
    // lines up under the first.
    if (kept == rebuilt)
        return {};
    return {QStringLiteral("sales summary:\n  kept    %1\n  rebuilt %2")
                .arg(kept.join(u"\n          "_qs), rebuilt.join(u"\n          "_qs))};
}

QStringList checkBooks(Day &day)
{
    QStringList problems;
    // The checks that need the day's books run first; the checks that read only the database
    // follow. Every problem from every check is kept.
    for (const auto check : {checkStock, checkMembers, checkMemberHistories, checkSerials,
                             checkSaleOwed, checkPurchaseOwed, checkVersions, checkParked})
        problems << check(day);
    problems << checkNumbersUnique(day.db()) << checkWholeDocuments(day.db(), day.books.purged)
             << checkSalesSummary(day.db());
    return problems;
}
