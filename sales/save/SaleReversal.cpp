/*
 * Reverses a saved sale for an edit or a cancel. The old header's status is switched in one
 * guarded update. A new sale number then gets a copy of the header and lines with amounts and
 * quantities negated. Meanwhile payments are deleted, the member's deposit and points are moved
 * back, stock is returned and serials are released, with each local write mirrored to the central
 * copy. editRefusal runs the refusal checks ahead of time without writing anything.
 */
#include "SaleReversal.h"

#include "Database.h"
#include "MemberBalances.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaleLines.h"
#include "SaleNumbers.h"
#include "SalesSummary.h"
#include "SaveRun.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One message covers a sale that is missing, already edited or cancelled, for both the edit check
// and the reversal.
QString notCurrent(qint64 number)
{
    return QStringLiteral("Penjualan No. %1 tidak ada, atau sudah diedit atau dibatalkan!")
        .arg(number);
}

// Instalments and settlements point at the sale: they are deleted first.
std::optional<QString> creditPaymentRefusal(Database &db, qint64 number)
{
    // Any tbayarjual row for the number refuses; with none, the reversal goes on.
    if (db.scalar(QStringLiteral("select count(*) from tbayarjual where nojual=:n"),
                  {{QStringLiteral(":n"), number}})
            .toLongLong()
        == 0)
        return std::nullopt;
    return QStringLiteral("Penjualan No. %1 sudah punya pembayaran piutang. Hapus dulu "
                          "pembayarannya!")
        .arg(number);
}

// A returned line's refund stands; a new version would sell the returned units again.
std::optional<QString> returnRefusal(Database &db, qint64 number)
{
    // Refuses when any line of the sale has a direturn above zero.
    if (db.scalar(u"select count(*) from tjual_d where direturn>0 and nojual=:n"_qs,
                  {{u":n"_qs, number}})
            .toLongLong()
        == 0)
        return std::nullopt;
    return QStringLiteral("Maaf anda tidak bisa mengedit penjualan yang sudah direturkan!");
}

void writeReversalHeader(const StockContext &ctx, const QSqlRecord &old, qint64 number,
                         qint64 reversal, const QString &status)
{
    const Dialect &d = ctx.db.dialect();
    const auto amount = [&](const char *column) {
        return Money::fromVariant(old.value(QLatin1String(column)));
    };
    RowWrite h;
    // noasal points the reversal back at the sale it reverses.
    h.localOnly(u"nojual"_qs, reversal);
    h.centralOnly(u"nojual"_qs, ctx.central(QString::number(reversal)));
    h.localOnly(u"noasal"_qs, number);
    h.centralOnly(u"noasal"_qs, ctx.central(QString::number(number)));
    h.set(u"sts"_qs, status);
    const QString member = old.value(u"idmember"_qs).toString();
    h.localOnly(u"idmember"_qs, member);
    h.centralOnly(u"idmember"_qs, ctx.central(member));
    h.set(u"alias"_qs, old.value(u"alias"_qs).toString());
    h.localOnly(u"tgljual"_qs, old.value(u"tgljual"_qs));
    // The central copy keeps only the date part of the sale date.
    h.centralOnly(u"tgljual"_qs, centralDate(d.readDate(old.value(u"tgljual"_qs))));
    h.localOnly(u"tgledit"_qs, d.dateTime(ctx.now));
    h.centralOnly(u"tgledit"_qs, centralDateTime(ctx.now));
    const QVariant due = old.value(u"jatuhtempo"_qs);
    // A cancel writes no due date, and a null one is never copied.
    if (status != StatusCancelled && !due.isNull()) {
        h.localOnly(u"jatuhtempo"_qs, due);
        h.centralOnly(u"jatuhtempo"_qs, centralDate(d.readDate(due)));
    }
    // Negated so the reversal and the old header sum to zero: a nilaijual of 85000 becomes -85000.
    for (const char *column : {"nilaijual", "nilaibeli", "ppng", "nilaibayar", "bayarnett",
                               "nilaiongkir", "nilaidonasi", "nilaisaldo", "diskon"})
        h.set(QLatin1String(column), -amount(column));
    // Weight and the payment type are copied unchanged; denda is written as zero.
    h.set(u"berat"_qs, amount("berat"));
    // Negated like the amounts, so a period's points add up to what members kept.
    h.set(u"epoin"_qs, -amount("epoin"));
    h.set(u"denda"_qs, Money());
    h.localOnly(u"userid"_qs, ctx.userId);
    h.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    h.set(u"host"_qs, ctx.hostId);
    h.set(u"tipebayar"_qs, old.value(u"tipebayar"_qs).toString());
    h.centralOnly(u"kodecabang"_qs, ctx.branch);
    insertRow(ctx.db, ctx.copy, u"tjual_m"_qs, h);
}

// The sale's own member gets back what the sale took and gives back what it gave.
void reverseMember(const StockContext &ctx, const QSqlRecord &old, qint64 number)
{
    const QString member = old.value(u"idmember"_qs).toString();
    const Binds key{{u":id"_qs, member}};
    const QString name =
        ctx.db.scalar(u"select namamember from tmember where idmember=:id"_qs, key).toString();
    // The update is relative: the points the sale earned (epoin) come off whatever the member
    // holds now.
    ctx.db.execute(
        u"update tmember set poin=poin-:p where idmember=:id"_qs,
        {{u":p"_qs, Money::fromVariant(old.value(u"epoin"_qs)).toVariant()}, key.first()});
    const Money depositPaid = Money::fromVariant(old.value(u"nilaisaldo"_qs));
    // moveDeposit takes money in, then out: here the deposit paid with comes back in, and further
    // down the kept change goes out.
    if (depositPaid > Money())
        moveDeposit(ctx, member, name, depositPaid, Money(),
                    QStringLiteral("BATAL PENJUALAN : %1").arg(number));
    const Money changeKept = Money::fromVariant(ctx.db.scalar(
        u"select sum(masuk) from thistorydep where idmember=:id and ket=:k"_qs,
        {key.first(), {u":k"_qs, QStringLiteral("DEPOSIT PENJUALAN : %1").arg(number)}}));
    if (changeKept > Money())
        moveDeposit(ctx, member, name, Money(), changeKept,
                    QStringLiteral("BATAL DEPOSIT PENJUALAN : %1").arg(number));
    // Runs after both moves, so what it copies includes them.
    copyMemberBalances(ctx, member);
}

void reverseLines(const StockContext &ctx, qint64 number, qint64 reversal)
{
    // A left join, so a line whose item was deleted still reverses, with found false and no stock
    // posted.
    QSqlQuery q = ctx.db.exec(
        u"select a.kodebrg,b.kodebrg,b.kategori,b.stokakhir,a.jumlah,a.direturn,a.kali,"
        "a.hargajual,a.hargabeli,a.hargaakhir,a.disc,a.disk,a.total,a.keterangan,a.sat,a.ppn,"
        "a.tg from tjual_d a left join tm_barang b on a.kodebrg=b.kodebrg "
        "where a.nojual=:n order by a.id"_qs,
        {{u":n"_qs, number}});
    struct Line {
        QString code;
        bool found;
        QString category;
        Money stock;
        QSqlRecord row;
    };
    // All rows are read before any stock is posted, so the select is finished before the updates
    // run.
    QList<Line> lines;
    while (q.next())
        lines.append({q.value(0).toString(), !q.value(1).isNull(), q.value(2).toString(),
                      Money::fromVariant(q.value(3)), q.record()});
    int position = 0;
    for (const Line &line : lines) {
        const auto m = [&](const char *column) {
            return Money::fromVariant(line.row.value(QLatin1String(column)));
        };
        // Only units not already returned go back: 5 sold, 2 returned and contents 12 put 36 base
        // units back.
        const Money kept = (m("jumlah") - m("direturn")) * m("kali");
        const QString tg = line.row.value(u"tg"_qs).toString() == u"G" ? u"G"_qs : u"T"_qs;
        // Without a stock post, sa keeps the stock read by the join.
        Money sa = line.stock;
        if (line.found && !ctx.keepsNoStock(line.category))
            sa = postSaleStock(ctx, line.code, -kept, tg == u"G");
        RowWrite l;
        l.localOnly(u"nojual"_qs, reversal);
        l.centralOnly(u"nojual"_qs, ctx.central(QString::number(reversal)));
        l.localOnly(u"kodebrg"_qs, line.code);
        l.centralOnly(u"kodebrg"_qs, ctx.central(line.code));
        l.set(u"sa"_qs, sa);
        // Quantity and total are negated, direturn is kept as is, and prices are copied unchanged.
        l.set(u"jumlah"_qs, -m("jumlah"));
        l.set(u"direturn"_qs, m("direturn"));
        l.set(u"total"_qs, -m("total"));
        for (const char *column :
             {"hargajual", "hargabeli", "hargaakhir", "disc", "disk", "kali", "ppn"})
            l.set(QLatin1String(column), m(column));
        l.set(u"keterangan"_qs, line.row.value(u"keterangan"_qs).toString());
        l.set(u"sat"_qs, line.row.value(u"sat"_qs).toString());
        l.set(u"tg"_qs, tg);
        // Keys count from 1 under the reversal's own number.
        setLineKey(ctx.db, u"tjual_d"_qs, l, ctx.branch,
                   QStringLiteral("%1-%2").arg(reversal).arg(++position));
        l.centralOnly(u"nomor"_qs, QString::number(reversal));
        l.centralOnly(u"kodecabang"_qs, ctx.branch);
        insertRow(ctx.db, ctx.copy, u"tjual_d"_qs, l);
    }
}

qint64 writeReversal(const StockContext &ctx, qint64 number, const QString &status)
{
    const Binds key{{u":n"_qs, number}};
    // The status is checked and changed in one statement: a sale is reversed once, whoever
    // edits or cancels it at the same time.
    if (ctx.db.execute(u"update tjual_m set sts=:s where nojual=:n and sts in ('Asli','Editan')"_qs,
                       {{u":s"_qs, status}, key.first()})
        != 1)
        throw DocumentRefused(notCurrent(number));
    // This runs after the status change; a refusal here throws out of the save.
    if (const auto refusal = creditPaymentRefusal(ctx.db, number))
        throw DocumentRefused(*refusal);
    // Read after the status change: a return saved meanwhile locked the header first.
    if (status == StatusEdited) {
        if (const auto refusal = returnRefusal(ctx.db, number))
            throw DocumentRefused(*refusal);
    }
    // The status goes to the central copy only once every refusal has passed.
    ctx.copy(QStringLiteral("update tjual_m set sts=%1 where nojual=%2")
                 .arg(quoted(status), quoted(ctx.central(QString::number(number)))));
    const qint64 reversal = nextSaleNumber(ctx.db);
    // select * reads the header after its status change; writeReversalHeader sets its own status,
    // so the sts read here is not reused.
    QSqlQuery old = ctx.db.exec(u"select * from tjual_m where nojual=:n"_qs, key);
    old.next();
    const QSqlRecord header = old.record();
    writeReversalHeader(ctx, header, number, reversal, status);
    // Payments are deleted outright, locally by number and centrally by nomor and branch, rather
    // than negated.
    ctx.db.execute(u"delete from tjualbayar where nojual=:n"_qs, key);
    ctx.copy(QStringLiteral("delete from tjualbayar where nomor=%1 and kodecabang=%2")
                 .arg(quoted(QString::number(number)), quoted(ctx.branch)));
    reverseMember(ctx, header, number);
    reverseLines(ctx, number, reversal);
    // The reversal carries the replaced or cancelled status itself: it is never summed.
    takeSaleFromSummary(ctx.db, number);
    // Serials are marked here only, as the save marks them.
    ctx.db.execute(u"update tbarcode set nojual=null where nojual=:n"_qs, key);
    snapshotStockValue(ctx.db, u"tjual_m"_qs, u"nojual"_qs, reversal);
    return reversal;
}

} // namespace

qint64 reverseSale(const StockContext &ctx, qint64 number, const QString &status)
{
    // runSave runs writeReversal and passes its reversal number back.
    return runSave(ctx.db, [&] { return writeReversal(ctx, number, status); });
}

qint64 cancelSale(const StockContext &ctx, qint64 number)
{
    return reverseSale(ctx, number, StatusCancelled);
}

std::optional<QString> editRefusal(Database &db, qint64 number)
{
    const Binds key{{u":n"_qs, number}};
    // An invalid status means no header has the number.
    const QVariant status = db.scalar(u"select sts from tjual_m where nojual=:n"_qs, key);
    if (!status.isValid() || !isCurrentVersion(status.toString()))
        return notCurrent(number);
    // Returns are checked before credit payments here, so a sale with both reports the return.
    if (auto refusal = returnRefusal(db, number))
        return refusal;
    return creditPaymentRefusal(db, number);
}
