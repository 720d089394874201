/*
 * Stores stock transfers as tpindah_m headers and tpindah_d lines, writing each row twice: through
 * ctx.db with bound values, and as literal SQL handed to ctx.copy for the central copy, with codes
 * passed through ctx.central and the branch added. A save runs inside runSave: it checks the
 * member and the lines, reverses the replaced version when editing, takes a new number, marks the
 * serials, writes the header and then each line after breaking packs and posting its stock. A
 * transfer is never rewritten in place: the old version is marked, a reversing document with
 * negated quantities gives its stock back, and the new version gets a fresh number with noasal
 * pointing at the old one. Cancelling uses the same reversal without a new version.
 */
#include "Transfer.h"

#include "Database.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "StockPosting.h"
#include "TransferPacks.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The column of tnomor that holds the transfer counter, passed to takeNumber.
const QString TransferCounter = QStringLiteral("nopindah");

// Start-up leaves the transfer counter alone: it goes on above its floor (a restore, a copy
// put back) where it is taken, under the counter's lock; never lowered.
qint64 takeTransferNumber(Database &db)
{
    // Raises the counter to the floor found from tpindah_m only when it lags, e.g. counter 40 with
    // floor 55 becomes 55 while 70 stays 70; takeNumber then takes the next number from it.
    db.execute(QStringLiteral("update tnomor set nopindah=:f where nopindah<:f"),
               {{QStringLiteral(":f"),
                 aboveFloor(db, QStringLiteral("tpindah_m"), QStringLiteral("nojual"), 0)}});
    return takeNumber(db, TransferCounter);
}

Binds transferNumberBind(qint64 number)
{
    return {{QStringLiteral(":n"), number}};
}

// The central copy is SQL text rather than bound values, so its date and time are written as a
// quoted literal.
QString dateTimeText(const QDateTime &moment)
{
    return quoted(moment.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
}

// One header row; noasal is the number the row stems from: its own number for a first version, the
// replaced number for an edit or a reversal.
struct Header {
    qint64 number;
    qint64 noasal;
    QString sts;
    QString idmember;
    QString alias;
    QDateTime date;
    Money value;
    QString userId;
};

// The local insert always records the edit time; the central copy does so only when
// centralEditTime is set, which reversals do and first saves don't.
void writeHeader(const StockContext &ctx, const Header &h, bool centralEditTime)
{
    const Dialect &d = ctx.db.dialect();
    ctx.db.execute(QStringLiteral("insert into tpindah_m(nojual,noasal,sts,idmember,alias,tgljual,"
                                  "tgledit,nilaijual,userid,host) "
                                  "values(:n,:o,:s,:m,:a,:d,:e,:v,:u,:h)"),
                   {{QStringLiteral(":n"), h.number},
                    {QStringLiteral(":o"), h.noasal},
                    {QStringLiteral(":s"), h.sts},
                    {QStringLiteral(":m"), h.idmember},
                    {QStringLiteral(":a"), h.alias},
                    {QStringLiteral(":d"), d.dateTime(h.date)},
                    {QStringLiteral(":e"), d.dateTime(ctx.now)},
                    {QStringLiteral(":v"), h.value.toVariant()},
                    {QStringLiteral(":u"), h.userId},
                    {QStringLiteral(":h"), ctx.hostId}});
    // Columns and values are built side by side and must stay in the same order; kodecabang exists
    // only in the central copy.
    QStringList columns{u"nojual"_qs,   u"noasal"_qs, u"sts"_qs,
                        u"idmember"_qs, u"alias"_qs,  u"tgljual"_qs};
    QStringList values{quoted(ctx.central(QString::number(h.number))),
                       quoted(ctx.central(QString::number(h.noasal))),
                       quoted(h.sts),
                       quoted(ctx.central(h.idmember)),
                       quoted(h.alias),
                       quotedDate(h.date.date())};
    if (centralEditTime) {
        columns << u"tgledit"_qs;
        values << dateTimeText(ctx.now);
    }
    columns << u"nilaijual"_qs << u"userid"_qs << u"host"_qs << u"kodecabang"_qs;
    values << h.value.toSqlText() << quoted(ctx.central(h.userId)) << quoted(ctx.hostId)
           << quoted(ctx.branch);
    ctx.copy(QStringLiteral("insert into tpindah_m(") + columns.join(u',')
             + QStringLiteral(") values(") + values.join(u',') + u')');
}

// A line as stored: the number, the quantity and the amounts as written.
void writeLine(const StockContext &ctx, qint64 number, int counter, const TransferLine &line,
               Money sa)
{
    ctx.db.execute(QStringLiteral("insert into tpindah_d(nojual,kodebrg,sa,jumlah,hargajual,total,"
                                  "keterangan,sat,kali) values(:n,:k,:s,:j,:h,:t,:c,:u,:x)"),
                   {{QStringLiteral(":n"), number},
                    {QStringLiteral(":k"), line.kodebrg},
                    {QStringLiteral(":s"), sa.toVariant()},
                    {QStringLiteral(":j"), line.jumlah.toVariant()},
                    {QStringLiteral(":h"), line.hargajual.toVariant()},
                    {QStringLiteral(":t"), line.total().toVariant()},
                    {QStringLiteral(":c"), line.keterangan},
                    {QStringLiteral(":u"), line.sat},
                    {QStringLiteral(":x"), line.kali.toVariant()}});
    const QString plain = QString::number(number);
    const QStringList values{quoted(ctx.central(plain + u'-' + QString::number(counter))),
                             quoted(ctx.central(plain)),
                             quoted(ctx.central(line.kodebrg)),
                             sa.toSqlText(),
                             line.jumlah.toSqlText(),
                             line.hargajual.toSqlText(),
                             line.total().toSqlText(),
                             quoted(line.keterangan),
                             quoted(line.sat),
                             line.kali.toSqlText(),
                             quoted(plain),
                             quoted(ctx.branch)};
    ctx.copy(QStringLiteral("insert into tpindah_d(id,nojual,kodebrg,sa,jumlah,hargajual,total,"
                            "keterangan,sat,kali,nomor,kodecabang) values(")
             + values.join(u',') + u')');
}

// The stored lines of a transfer, in the order they were written.
QList<TransferLine> storedLines(Database &db, qint64 number)
{
    // Reads only the fields a reversal needs to post stock back and write its lines.
    QSqlQuery q = db.exec(QStringLiteral("select kodebrg,jumlah,sat,hargajual,keterangan,kali "
                                         "from tpindah_d where nojual=:n order by id"),
                          transferNumberBind(number));
    QList<TransferLine> lines;
    while (q.next()) {
        TransferLine line;
        line.kodebrg = q.value(0).toString();
        line.jumlah = Money::fromVariant(q.value(1));
        line.sat = q.value(2).toString();
        line.hargajual = Money::fromVariant(q.value(3));
        line.keterangan = q.value(4).toString();
        line.kali = Money::fromVariant(q.value(5));
        lines.append(line);
    }
    return lines;
}

// Marks the current version with status and writes its reversing document: the old
// member, alias, date and user, quantities and amounts negated, the stock given back.
qint64 reverseTransfer(const StockContext &ctx, qint64 number, const QString &status)
{
    // An edit's reversal keeps the replaced version's user; a cancellation is the user's own.
    const bool keepUser = status == StatusEdited;
    // Only a version in status Asli or Editan can be marked; another status or a missing row
    // leaves marked at 0 and the whole save is refused, so a version is never reversed twice.
    const int marked =
        ctx.db.execute(QStringLiteral("update tpindah_m set sts=:s where nojual=:n and "
                                      "sts in ('Asli','Editan')"),
                       {{QStringLiteral(":s"), status}, transferNumberBind(number).first()});
    if (marked != 1)
        throw DocumentRefused(QStringLiteral("Pindah Barang Nomor ") + QString::number(number)
                              + QStringLiteral(" sudah diedit atau dibatalkan!"));
    ctx.copy(QStringLiteral("update tpindah_m set sts=") + quoted(status)
             + QStringLiteral(" where nojual=") + quoted(ctx.central(QString::number(number))));
    // The reversal takes its number after the mark, so in an edit it comes before the new
    // version's number.
    const qint64 reversal = takeTransferNumber(ctx.db);
    QSqlQuery old = ctx.db.exec(QStringLiteral("select idmember,alias,tgljual,nilaijual,userid "
                                               "from tpindah_m where nojual=:n"),
                                transferNumberBind(number));
    // The mark above succeeded, so this row exists.
    old.next();
    // The old date is kept and the value negated, so the reversal cancels the old version's value.
    writeHeader(ctx,
                {reversal, number, status, old.value(0).toString(), old.value(1).toString(),
                 ctx.db.dialect().readDateTime(old.value(2)), -Money::fromVariant(old.value(3)),
                 keepUser ? old.value(4).toString() : ctx.userId},
                true);
    int counter = 0;
    for (TransferLine line : storedLines(ctx.db, number)) {
        // Posts the positive base quantity back before jumlah is negated, so the stock rises by
        // what the old version took.
        const Money sa = postStock(ctx, line.kodebrg, line.baseQuantity(), StockRule::SkipNoStock);
        line.jumlah = -line.jumlah;
        writeLine(ctx, reversal, ++counter, line, sa);
    }
    // Taken after all lines are posted, so it reflects the stock after the reversal.
    snapshotStockValue(ctx.db, QStringLiteral("tpindah_m"), QStringLiteral("nojual"), reversal);
    return reversal;
}

void releaseSerials(Database &db, qint64 number)
{
    // Frees every serial this transfer marked, so they can be marked again.
    db.execute(QStringLiteral("update tbarcode set nopindah=null where nopindah=:n"),
               transferNumberBind(number));
}

// Marks the serials as leaving with the transfer; one a sale or another transfer holds is
// refused.
void markSerials(Database &db, const QStringList &serials, qint64 number)
{
    // Serials are compared through the dialect's code comparison, used both for the check and for
    // the update.
    const QString match = db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":b"));
    for (const QString &serial : serials) {
        const Binds key{{QStringLiteral(":b"), serial}};
        // Read with the dialect's lock clause before checking, so the check and the mark belong to
        // the same transaction.
        QSqlQuery held = db.exec(QStringLiteral("select nojual,nopindah from tbarcode where ")
                                     + match + db.dialect().forUpdate(),
                                 key);
        if (held.next()) {
            // A sale is checked before another transfer, so a serial both sold and transferred is
            // reported as sold.
            if (held.value(0).toLongLong() > 0)
                throw DocumentRefused(QStringLiteral("Nomor seri %1 sudah terjual!").arg(serial));
            if (held.value(1).toLongLong() > 0)
                throw DocumentRefused(
                    QStringLiteral("Nomor seri %1 sudah dipindah dengan Pindah Barang Nomor %2!")
                        .arg(serial, held.value(1).toString()));
        }
        db.execute(QStringLiteral("update tbarcode set nopindah=:n where ") + match,
                   {{QStringLiteral(":n"), number}, key.first()});
    }
}

} // namespace

bool memberExists(Database &db, const QString &idmember)
{
    return db
        .exec(QStringLiteral("select idmember from tmember where idmember=:m"),
              {{QStringLiteral(":m"), idmember}})
        .next();
}

qint64 lastTransferNumber(Database &db)
{
    // The highest stored number passed through aboveFloor, so it agrees with the floor the counter
    // is raised to.
    return aboveFloor(db, QStringLiteral("tpindah_m"), QStringLiteral("nojual"),
                      db.scalar(QStringLiteral("select max(nojual) from tpindah_m")).toLongLong());
}

Money Transfer::value() const
{
    Money sum;
    for (const TransferLine &line : lines)
        sum += line.total();
    return sum;
}

qint64 saveTransfer(const StockContext &ctx, const Transfer &transfer)
{
    // Everything below runs in one runSave; any throw, including DocumentRefused, leaves nothing
    // written.
    return runSave(ctx.db, [&] {
        if (!memberExists(ctx.db, transfer.idmember))
            throw DocumentRefused(QStringLiteral("ID Member tidak terdaftar!"));
        QList<TransferLine> lines;
        // Negative quantities refuse the save while zero lines are dropped, e.g. quantities 5, 0,
        // 2 save two lines numbered 1 and 2.
        for (const TransferLine &line : transfer.lines) {
            // A negative line would raise stock outside any receiving document.
            if (line.jumlah.isNegative())
                throw DocumentRefused(
                    QStringLiteral("Jumlah %1 harus lebih dari 0!").arg(line.namabrg));
            if (!line.jumlah.isZero())
                lines.append(line);
        }
        if (lines.isEmpty())
            throw DocumentRefused(QStringLiteral("Daftar Transaksi masih kosong!"));
        // replaces is set by loadTransfer, so only a loaded transfer is saved as an edit.
        const bool edit = transfer.replaces > 0;
        if (edit) {
            reverseTransfer(ctx, transfer.replaces, StatusEdited);
            // Released before markSerials, so the new version can keep the serials of the one it
            // replaces.
            releaseSerials(ctx.db, transfer.replaces);
        }
        const qint64 number = takeTransferNumber(ctx.db);
        markSerials(ctx.db, transfer.serials, number);
        // A copy with only the kept lines, so the header value ignores dropped zero lines.
        Transfer saved = transfer;
        saved.lines = lines;
        writeHeader(ctx,
                    {number, edit ? transfer.replaces : number,
                     edit ? StatusCurrentEdit : StatusFirst, transfer.idmember, transfer.alias,
                     transfer.date, saved.value(), ctx.userId},
                    false);
        int counter = 0;
        for (const TransferLine &line : lines) {
            // Packs are broken for the base quantity before the stock is taken from the item.
            breakPacksFor(ctx, line.kodebrg, line.baseQuantity());
            const Money sa =
                postStock(ctx, line.kodebrg, -line.baseQuantity(), StockRule::SkipNoStock);
            writeLine(ctx, number, ++counter, line, sa);
        }
        snapshotStockValue(ctx.db, QStringLiteral("tpindah_m"), QStringLiteral("nojual"), number);
        return number;
    });
}

qint64 cancelTransfer(const StockContext &ctx, qint64 number)
{
    return runSave(ctx.db, [&] {
        // The old version is marked cancelled and reversed, its serials freed, and no new version
        // is written; the reversal's number is returned.
        const qint64 reversal = reverseTransfer(ctx, number, StatusCancelled);
        releaseSerials(ctx.db, number);
        return reversal;
    });
}

Transfer loadTransfer(const StockContext &ctx, qint64 number)
{
    Database &db = ctx.db;
    Transfer transfer;
    QSqlQuery header = db.exec(QStringLiteral("select idmember,alias,tgljual from tpindah_m "
                                              "where nojual=:n"),
                               transferNumberBind(number));
    // No such header gives an empty transfer with replaces 0, which a save treats as new.
    if (!header.next())
        return transfer;
    // A save of the loaded transfer is therefore an edit that replaces this number.
    transfer.replaces = number;
    transfer.idmember = header.value(0).toString();
    transfer.alias = header.value(1).toString();
    transfer.date = db.dialect().readDateTime(header.value(2));
    QSqlQuery lines =
        db.exec(QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.sat,a.hargajual,"
                               "a.keterangan,a.kali,b.satuan,b.stokakhir,b.kategori from "
                               "tpindah_d a, tm_barang b where a.kodebrg=b.kodebrg "
                               "and a.nojual=:n order by a.id"),
                transferNumberBind(number));
    while (lines.next()) {
        // The inner join with tm_barang lists only lines whose item is still there, in the order
        // they were written.
        TransferLine line{lines.value(0).toString(),
                          lines.value(1).toString(),
                          Money::fromVariant(lines.value(2)),
                          lines.value(3).toString(),
                          Money::fromVariant(lines.value(4)),
                          lines.value(5).toString(),
                          Money::fromVariant(lines.value(6)),
                          lines.value(7).toString(),
                          Money::fromVariant(lines.value(8)),
                          {},
                          !ctx.keepsNoStock(lines.value(9).toString())};
        // The save gives this version's quantity back before taking the lines again.
        line.available = availableStock(ctx, line.kodebrg) + line.baseQuantity();
        transfer.lines.append(line);
    }
    QSqlQuery serials = db.exec(QStringLiteral("select barcode from tbarcode where nopindah=:n "
                                               "order by barcode"),
                                transferNumberBind(number));
    // The serials the transfer marked, sorted, so the edit can carry them over.
    while (serials.next())
        transfer.serials << serials.value(0).toString();
    return transfer;
}
