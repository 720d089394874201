/*
 * Reverses a logged pack split inside one runSave transaction. It locks the tpecahbarang row and
 * takes back from the item the units it gained. postStock returns the packs to the pack item and
 * queues the central stock copies. The row is then deleted locally and its central delete is
 * queued.
 */
#include "PackSplitUndo.h"

#include "Database.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

void undoPackSplit(const StockContext &ctx, qint64 id)
{
    runSave(ctx.db, [&] {
        const Binds key{{QStringLiteral(":i"), id}};
        QSqlQuery row = ctx.db.exec(QStringLiteral("select kodebrg,kodemaster,total,jumlah from "
                                                   "tpecahbarang where id=:i")
                                        + ctx.db.dialect().forUpdate(),
                                    key);
        if (!row.next())
            throw DocumentRefused(QStringLiteral("Data Pecah Barang dengan ID ")
                                  + QString::number(id) + QStringLiteral(" sudah tidak ada!"));
        const QString item = row.value(0).toString();
        const QString pack = row.value(1).toString();
        const Money gained = Money::fromVariant(row.value(2));
        const Money packs = Money::fromVariant(row.value(3));
        // AnyCategory adjusts even no-stock items. For example, a row with total 12 and jumlah 1
        // takes 12 from the item and gives 1 back to the pack item.
        postStock(ctx, item, -gained, StockRule::AnyCategory);
        postStock(ctx, pack, packs, StockRule::AnyCategory);
        ctx.db.execute(QStringLiteral("delete from tpecahbarang where id=:i"), key);
        // The central log row is keyed by the branch form of the id.
        ctx.copy(QStringLiteral("delete from tpecahbarang where id=")
                 + quoted(ctx.central(QString::number(id))));
    });
}
