/*
 * Shared reading and writing helpers for returns against a sale or a purchase, parameterised by a
 * ReturnKind that names the tables and columns in which the two differ. Reading finds the current
 * document, with or without a lock, and maps its shared header columns and its lines into
 * DocumentForReturn and ReturnLine values, each line's jumlah reduced by what earlier returns
 * took. Writing happens inside the caller's transaction. nextReturnNumber and lockReturnable read
 * under the dialect's lock suffix. writeReturnHeader, writeReturnLine and moveReturnStock write
 * local rows and queue central copies on ctx.queue.
 */
#include "ReturnLine.h"

#include "Database.h"
#include "DocumentVersion.h"
#include "ItemStock.h"
#include "NumberFloors.h"
#include "NumberText.h"
#include "RowWrite.h"

namespace {

// Appends the not-replaced-or-cancelled condition on column sts and the optional lock suffix to
// the caller's select, so that select must end inside its where clause for " and ..." to join it.
// Only the first row is looked at, and the query comes back already positioned on it, so callers
// read values without calling next.
std::optional<QSqlQuery> currentDocument(Database &db, const QString &select, qint64 number,
                                         const QString &lock)
{
    QSqlQuery h = db.exec(select + u" and "_qs + notReplacedOrCancelled(u"sts"_qs) + lock,
                          {{u":n"_qs, number}});
    if (!h.next())
        return std::nullopt;
    return h;
}

// A line taken back (left below 0) has nothing to return, and need not return anything.
bool returnsMoreThanLeft(Money direturn, Money left)
{
    return !direturn.isZero() && direturn > left;
}

} // namespace

std::optional<QSqlQuery> selectCurrentDocument(Database &db, const QString &select, qint64 number)
{
    return currentDocument(db, select, number, {});
}

std::optional<QSqlQuery> lockCurrentDocument(Database &db, const QString &select, qint64 number)
{
    // Same select as above with the dialect's forUpdate suffix appended.
    return currentDocument(db, select, number, db.dialect().forUpdate());
}

DocumentForReturn documentForReturn(const Dialect &d, const QSqlQuery &h)
{
    // Reads columns 0 to 5 in a fixed order, so the select handed to selectCurrentDocument must
    // list partner code, partner name, payment type, date, due date and amount paid first. Dates
    // go through the dialect's readDate, and lines stays empty.
    return {.partnerCode = h.value(0).toString(),
            .partnerName = h.value(1).toString(),
            .tipebayar = h.value(2).toString(),
            .date = d.readDate(h.value(3)),
            .jatuhtempo = d.readDate(h.value(4)),
            .nilaibayar = Money::fromVariant(h.value(5))};
}

std::optional<QString> returnRefusal(const QList<ReturnLine> &lines)
{
    // Lines are checked in grid order and the first fault found is returned. Within a line, a
    // negative quantity is reported before a negative price, and that before an excess. any turns
    // true at the first nonzero quantity; with all zero, or no lines, the nothing-returned refusal
    // follows.
    bool any = false;
    for (const ReturnLine &line : lines) {
        if (line.direturn.isNegative())
            return QStringLiteral("Jumlah return %1 tidak boleh negatif!").arg(line.namabrg);
        if (line.price.isNegative())
            return QStringLiteral("Harga %1 tidak boleh negatif!").arg(line.namabrg);
        if (returnsMoreThanLeft(line.direturn, line.jumlah))
            return QStringLiteral("Jumlah return %1 melebihi sisa %2!")
                .arg(line.namabrg, plainNumberText(line.jumlah));
        any = any || !line.direturn.isZero();
    }
    if (!any)
        return QStringLiteral("Belum ada barang yang direturn!");
    return std::nullopt;
}

Money lineContents(const QVariant &kali)
{
    // Only a zero contents value is replaced: 0 gives 1, 12 stays 12.
    const Money contents = Money::fromVariant(kali);
    return contents.isZero() ? Money(1) : contents;
}

QSqlQuery selectReturnLines(Database &db, const ReturnKind &kind, qint64 document,
                            const QString &ownColumns)
{
    // Columns 0 to 9 are fixed (id, kodebrg, namabrg, sat, satuan, keterangan, jumlah, direturn,
    // kali, idpusat), and returnLineOf reads them by these indexes. ownColumns follow from
    // ReturnLineOwnColumn (10) and may name columns of a or b. The left join keeps a line whose
    // item row is gone, with null item columns.
    return db.exec(
        QStringLiteral("select a.id,a.kodebrg,b.namabrg,a.sat,b.satuan,a.keterangan,"
                       "a.jumlah,a.direturn,a.kali,a.idpusat,%1 from %2 a left join tm_barang b "
                       "on a.kodebrg=b.kodebrg where a.%3=:n order by a.id")
            .arg(ownColumns, kind.lineTable, kind.numberColumn),
        {{u":n"_qs, document}});
}

ReturnLine returnLineOf(const QSqlQuery &q, int position)
{
    // jumlah is the stored quantity less what earlier returns took, e.g. 10 bought and 4 returned
    // gives 6. position comes from the caller, not from the row.
    return {.sourceId = q.value(0).toLongLong(),
            .position = position,
            .centralKey = q.value(9).toString(),
            .kodebrg = q.value(1).toString(),
            .namabrg = q.value(2).toString(),
            .unit = q.value(3).toString(),
            .baseUnit = q.value(4).toString(),
            .keterangan = q.value(5).toString(),
            .jumlah = Money::fromVariant(q.value(6)) - Money::fromVariant(q.value(7)),
            .kali = lineContents(q.value(8))};
}

QString centralLineKey(const PurchaseContext &ctx, qint64 document, const ReturnLine &line)
{
    // A stored key wins. Otherwise the key is rebuilt from document and position through
    // ctx.central, e.g. document 120 at position 3 gives central("120-3").
    if (!line.centralKey.isEmpty())
        return line.centralKey;
    return ctx.central(QStringLiteral("%1-%2").arg(document).arg(line.position));
}

qint64 nextReturnNumber(Database &db, const ReturnKind &kind)
{
    // The highest number is read with the dialect's lock suffix; a null result becomes 0 through
    // toLongLong. That value goes through aboveFloor for this table and column, and one is added,
    // e.g. 57 gives 58 when aboveFloor returns it unchanged.
    const qint64 highest = db.scalar(QStringLiteral("select max(noreturn) from %1")
                                         .arg(kind.returnTable)
                                     + db.dialect().forUpdate())
                               .toLongLong();
    return aboveFloor(db, kind.returnTable, QStringLiteral("noreturn"), highest) + 1;
}

QList<Money> lockReturnable(Database &db, const ReturnKind &kind, qint64 document,
                            const QList<ReturnLine> &lines)
{
    // Each line is reread under lock by its own id and the document number together, so a line id
    // belonging to another document counts as missing. The remainder is recomputed from the locked
    // row instead of the grid's jumlah: with 5 left at load, 2 left now and direturn 3, this
    // throws.
    const QString sql = QStringLiteral("select jumlah,direturn from %1 where id=:i and %2=:n")
                            .arg(kind.lineTable, kind.numberColumn)
                        + db.dialect().forUpdate();
    QList<Money> returnable;
    for (const ReturnLine &line : lines) {
        QSqlQuery q = db.exec(sql, {{u":i"_qs, line.sourceId}, {u":n"_qs, document}});
        if (!q.next())
            throw PurchaseError(QStringLiteral("Baris %1 tidak ada lagi di dokumen %2!")
                                    .arg(line.namabrg)
                                    .arg(document));
        const Money left = Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1));
        // A negative quantity also throws here, under the same excess message.
        if (line.direturn.isNegative() || returnsMoreThanLeft(line.direturn, left))
            throw PurchaseError(QStringLiteral("Jumlah return %1 melebihi sisa %2!")
                                    .arg(line.namabrg, plainNumberText(left)));
        // The list is parallel to lines, index for index. An entry can be negative for a line
        // taken back below 0 with nothing returned on it.
        returnable << left;
    }
    return returnable;
}

void writeReturnHeader(Database &db, const PurchaseContext &ctx, const ReturnKind &kind,
                       const ReturnHeader &header, RowWrite own)
{
    // Most columns get two values: localOnly carries the local row's value and centralOnly the
    // central copy's, where numbers and the user id pass through ctx.central. The central date
    // comes from the date alone, so its time is dropped. set gives both rows the same value.
    // kodecabang is written only centrally. own arrives holding the kind's own columns, and
    // insertRow writes it and queues the central copy.
    const Dialect &d = db.dialect();
    own.localOnly(u"noreturn"_qs, header.number);
    own.centralOnly(u"noreturn"_qs, ctx.central(QString::number(header.number)));
    own.localOnly(kind.numberColumn, header.document);
    own.centralOnly(kind.numberColumn, ctx.central(QString::number(header.document)));
    own.localOnly(u"tglreturn"_qs, d.dateTime(header.tglreturn));
    own.centralOnly(u"tglreturn"_qs, centralDate(header.tglreturn.date()));
    own.localOnly(u"tgledit"_qs, d.dateTime(header.tgledit));
    own.set(u"nilaireturn"_qs, header.nilaireturn);
    own.localOnly(u"userid"_qs, ctx.userId);
    own.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    own.set(u"host"_qs, ctx.hostId);
    own.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, kind.returnTable, own);
}

void writeReturnLine(Database &db, const PurchaseContext &ctx, const ReturnKind &kind,
                     qint64 number, int counter, const ReturnLine &line, Money returnable, Money sa,
                     RowWrite own)
{
    // The central id joins return number and counter, e.g. return 58 with counter 2 gives
    // central("58-2"), so counters must differ within one return. jumlah stores the returnable
    // value passed in, and sa the stock after the line.
    own.centralOnly(u"id"_qs, ctx.central(QStringLiteral("%1-%2").arg(number).arg(counter)));
    own.localOnly(kind.lineKey, line.sourceId);
    own.centralOnly(kind.lineKey, ctx.central(QString::number(line.sourceId)));
    own.localOnly(u"noreturn"_qs, number);
    own.centralOnly(u"noreturn"_qs, ctx.central(QString::number(number)));
    own.localOnly(u"kodebrg"_qs, line.kodebrg);
    own.centralOnly(u"kodebrg"_qs, ctx.central(line.kodebrg));
    own.set(u"sa"_qs, sa);
    own.set(u"jumlah"_qs, returnable);
    own.set(u"sat"_qs, line.unit);
    own.set(u"kali"_qs, line.kali);
    own.set(u"direturn"_qs, line.direturn);
    own.centralOnly(u"nomor"_qs, QString::number(number));
    own.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    own.set(u"keterangan"_qs, line.keterangan);
    insertRow(db, ctx.queue, kind.returnLineTable, own);
}

Money moveReturnStock(Database &db, const PurchaseContext &ctx, const QString &code, Money change,
                      StockTarget target)
{
    // An unknown item code, or a category ctx.keepsStock rejects, returns a default Money with
    // nothing moved or queued.
    QSqlQuery q =
        db.exec(u"select kategori from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}});
    if (!q.next() || !ctx.keepsStock(q.value(0).toString()))
        return {};
    // A line with nothing returned leaves its item unlocked for the other stations.
    if (change.isZero())
        return Money::fromVariant(
            db.scalar(u"select stokakhir from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}}));
    // moveStock applies the change to the chosen target. Only a Warehouse move also sends sg
    // centrally, next to stokakhir, keyed by the central form of the item code.
    const StockAfter after = moveStock(db, code, change, target);
    NamedValues item{{u"kodebrg"_qs, ctx.central(code)},
                     {u"stokakhir"_qs, after.stokakhir.toSqlText()}};
    if (target == StockTarget::Warehouse)
        item.insert(u"sg"_qs, after.sg.toSqlText());
    queueUpdate(ctx.queue, u"tm_barang"_qs, item, u"kodebrg"_qs);
    return after.stokakhir;
}
