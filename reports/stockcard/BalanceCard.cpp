/*
 * Builds the stock value card: a union of every document kind's header rows in a period, each
 * mapped to in, out and counted values and ordered by save time. recalculateBalances reads that
 * card inside a transaction and finds the first row whose stored balance equals a given start. It
 * then rewrites the balance ss of every later row as a running sum of in minus out. The Kinds
 * table drives both the SQL and the updates, so its order fixes the jenis numbers.
 */
#include "BalanceCard.h"

#include "Transaction.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace {

// One entry per document kind: the header table, its number column, a label, and SQL expressions
// for the value in, the value out and the opname column.
struct Kind {
    const char *table;
    const char *number;
    const char *ket;
    const char *in;
    const char *out;
    const char *counted;
};

// An entry's index is the jenis written by select and read back in recalculateBalances; it also
// breaks ties in the card's order and chooses the table each update touches.
const Kind Kinds[] = {
    {"tbeli_m", "nobeli", "Pembelian", "ttl", "0", "0"},
    {"tjual_m", "nojual", "Penjualan", "0", "nilaibeli", "0"},
    {"tbuang_m", "nobuang", "Pembuangan", "0", "nilaibuang", "0"},
    {"topname_m", "notrx", "Stok Opname", "case when nilai>0 then nilai else 0 end",
     "case when nilai<0 then -nilai else 0 end", "nn"},
    {"treturn_jual_m", "noreturn", "Return Jual", "nilaibeli", "0", "0"},
    {"treturn_beli_m", "noreturn", "Return Beli", "0", "nilaireturn", "0"},
    {"tmanualrj_m", "noret", "Manual Return Jual", "nilaibeli", "0", "0"},
    {"tpindah_m", "nojual", "Pemindahan", "0", "nilaijual", "0"},
};

QString select(const Kind &k, int n)
{
    // Each part gets its own bind pair, :aN and :bN, numbered like its jenis.
    return QStringLiteral("select %1 as jenis,idx,%2 as notrx,'%3' as ket,%4 as masuk,%5 as keluar,"
                          "%6 as opname,ss,host,userid from %7 where idx between :a%1 and :b%1")
        .arg(QString::number(n), QLatin1String(k.number), QLatin1String(k.ket), QLatin1String(k.in),
             QLatin1String(k.out), QLatin1String(k.counted), QLatin1String(k.table));
}

struct CardRow {
    int kind;
    qint64 number;
    Money in;
    Money out;
    QVariant snapshot;
};

} // namespace

BalanceCardQuery balanceCardQuery(const ReportPeriod &period, const Dialect &dialect)
{
    // The bounds run from midnight of the first day to 23:59:59 of the last, converted by the
    // dialect.
    const QVariant from = dialect.dateTime(QDateTime(period.from, QTime(0, 0)));
    const QVariant to = dialect.dateTime(QDateTime(period.to, QTime(23, 59, 59)));
    BalanceCardQuery query;
    QStringList selects;
    for (int n = 0; n < int(std::size(Kinds)); ++n) {
        selects << select(Kinds[n], n);
        query.binds << std::pair{u":a"_qs + QString::number(n), from}
                    << std::pair{u":b"_qs + QString::number(n), to};
    }
    // The stored save time orders the rows under both protocols.
    query.sql =
        selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by idx,notrx,jenis");
    return query;
}

QList<GridColumn> balanceCardColumns()
{
    return {{QStringLiteral("Waktu"), QStringLiteral("idx"), 140, CellFormat::DateTime},
            {QStringLiteral("No. Trx"), QStringLiteral("notrx"), 70, CellFormat::Number},
            {QStringLiteral("Keterangan"), QStringLiteral("ket"), 130},
            {QStringLiteral("Masuk"), QStringLiteral("masuk"), 110, CellFormat::Amount},
            {QStringLiteral("Keluar"), QStringLiteral("keluar"), 110, CellFormat::Amount},
            {QStringLiteral("Opname"), QStringLiteral("opname"), 110, CellFormat::Amount},
            {QStringLiteral("Saldo"), QStringLiteral("ss"), 130, CellFormat::Amount},
            {QStringLiteral("Host"), QStringLiteral("host"), 90},
            {QStringLiteral("User ID"), QStringLiteral("userid"), 80}};
}

std::optional<int> recalculateBalances(Database &db, const ReportPeriod &period, const Money &start)
{
    // A period may hold a year's documents, whose stored values alone it rewrites: the tills go
    // on saving meanwhile.
    Transaction t(db, Transaction::Counter::AtFirstCopy);
    const BalanceCardQuery card = balanceCardQuery(period, db.dialect());
    QSqlQuery q = db.exec(card.sql, card.binds);
    QList<CardRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(2).toLongLong(), Money::fromVariant(q.value(4)),
                     Money::fromVariant(q.value(5)), q.value(7)});
    // Ends the read before the updates run on the same connection.
    q.finish();

    // The anchor is the first row with a non-null stored balance equal to start; the anchor and
    // every row before it stay unchanged.
    const auto first = std::find_if(rows.cbegin(), rows.cend(), [&](const CardRow &row) {
        return !row.snapshot.isNull() && Money::fromVariant(row.snapshot) == start;
    });
    // Without an anchor nothing is updated, nullopt is returned and the commit is never reached.
    if (first == rows.cend())
        return std::nullopt;
    Money running = start;
    int rewritten = 0;
    for (auto row = first + 1; row != rows.cend(); ++row) {
        // For example, a start of 1000 followed by a purchase of 200 and then a sale of 50 gives
        // 1200 and then 1150.
        running += row->in - row->out;
        const Kind &kind = Kinds[row->kind];
        // The update touches every header with that number in the kind's table.
        db.execute(
            QStringLiteral("update %1 set ss=:s where %2=:n")
                .arg(QLatin1String(kind.table), QLatin1String(kind.number)),
            {{QStringLiteral(":s"), running.toVariant()}, {QStringLiteral(":n"), row->number}});
        ++rewritten;
    }
    t.commit();
    // Returns the number of rows rewritten, which is 0 when the anchor is the last row.
    return rewritten;
}
