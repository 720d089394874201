#include "ReturnLine.h"

#include "Database.h"
#include "ItemStock.h"
#include "RowWrite.h"

std::optional<QString> returnRefusal(const QList<ReturnLine> &lines)
{
    bool any = false;
    for (const ReturnLine &line : lines) {
        if (line.direturn.isNegative())
            return QStringLiteral("Jumlah return %1 tidak boleh negatif!").arg(line.namabrg);
        if (line.direturn > line.jumlah)
            return QStringLiteral("Jumlah return %1 melebihi sisa %2!")
                .arg(line.namabrg, line.jumlah.toSqlText());
        any = any || !line.direturn.isZero();
    }
    if (!any)
        return QStringLiteral("Belum ada barang yang direturn!");
    return std::nullopt;
}

qint64 nextReturnNumber(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("select max(noreturn) from %1").arg(table)
                     + db.dialect().forUpdate())
               .toLongLong()
           + 1;
}

Money lockReturnable(Database &db, const QString &lineTable, const QString &documentColumn,
                     qint64 document, const ReturnLine &line)
{
    QSqlQuery q = db.exec(QStringLiteral("select jumlah,direturn from %1 where id=:i and %2=:n")
                                  .arg(lineTable, documentColumn)
                              + db.dialect().forUpdate(),
                          {{u":i"_qs, line.sourceId}, {u":n"_qs, document}});
    if (!q.next())
        throw PurchaseError(QStringLiteral("Baris %1 tidak ada lagi di dokumen %2!")
                                .arg(line.namabrg)
                                .arg(document));
    const Money left = Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1));
    if (line.direturn.isNegative() || line.direturn > left)
        throw PurchaseError(QStringLiteral("Jumlah return %1 melebihi sisa %2!")
                                .arg(line.namabrg, left.toSqlText()));
    return left;
}

Money moveReturnStock(Database &db, const PurchaseContext &ctx, const QString &code,
                      Money change, StockTarget target)
{
    QSqlQuery q = db.exec(u"select kategori from tm_barang where kodebrg=:k"_qs,
                          {{u":k"_qs, code}});
    if (!q.next() || !ctx.keepsStock(q.value(0).toString()))
        return {};
    const StockAfter after = moveStock(db, code, change, target);
    if (change.isZero())
        return after.stokakhir;
    NamedValues item{{u"kodebrg"_qs, ctx.central(code)},
                     {u"stokakhir"_qs, after.stokakhir.toSqlText()}};
    if (target == StockTarget::Warehouse)
        item.insert(u"sg"_qs, after.sg.toSqlText());
    queueUpdate(ctx.queue, u"tm_barang"_qs, item, u"kodebrg"_qs);
    return after.stokakhir;
}

void snapshotReturnStock(Database &db, const QString &table, qint64 number)
{
    db.execute(QStringLiteral("update %1 set ss=(select sum(hargabeli*stokakhir) from tm_barang) "
                              "where noreturn=:n")
                   .arg(table),
               {{u":n"_qs, number}});
}
