/*
 * Writes item changes to the local database and queues their central copies, each inside runSave.
 * writeItem executes the local statement with bound values, then passes the central statement,
 * with its values quoted into the text, to the queue that requestQueue returns. updateItem carries
 * the code to referring tables only when it changed. deleteItem removes the barcodes before the
 * item row locally and in the reverse order centrally.
 */
#include "ItemWrites.h"

#include "CentralCopy.h"
#include "Database.h"
#include "ItemRename.h"
#include "ItemStatements.h"
#include "MainState.h"
#include "Quoted.h"
#include "SaveRun.h"

namespace {

void writeItem(Database &db, const ItemRecord &item, const QString &oldCode, const QString &local,
               const QString &central)
{
    // finish() releases the prepared statement's result before the central copy is queued.
    db.execPrepared(local,
                    typedBindsFor(local, ItemStatements::localValues(item, db.dialect(), oldCode)))
        .finish();
    requestQueue()(withQuotedValues(
        central, ItemStatements::centralValues(item, mainState().BranchCode, oldCode)));
}

} // namespace

void insertItem(Database &db, const ItemRecord &item)
{
    runSave(db, [&] {
        writeItem(db, item, {}, ItemStatements::LocalInsert, ItemStatements::CentralInsert);
    });
}

void updateItem(Database &db, const ItemRecord &item, const QString &oldCode)
{
    runSave(db, [&] {
        writeItem(db, item, oldCode, ItemStatements::LocalUpdate, ItemStatements::CentralUpdate);
        // The references move after the item's own row holds the new code.
        if (item.kodebrg != oldCode) {
            renameItemReferences(db, oldCode, item.kodebrg);
            queueCentralRename(oldCode, item.kodebrg);
        }
    });
}

void deleteItem(Database &db, const QString &code)
{
    const Binds key{{QStringLiteral(":k"), code}};
    // The central key and the queue are taken before the save runs and are then used by the
    // lambda.
    const QString centralCode = quoted(centralKey(mainState().BranchCode, code));
    const CentralCopy queueCentral = requestQueue();
    runSave(db, [&] {
        // Extra barcodes and serials go first, then the item row, both matched by the exact code.
        db.execute(QStringLiteral("delete from tbarcode where kodebrg=:k"), key);
        db.execute(QStringLiteral("delete from tm_barang where kodebrg=:k"), key);
        queueCentral(QStringLiteral("delete from tm_barang where kodebrg=") + centralCode);
        queueCentral(QStringLiteral("delete from tbarcode where kodebrg=") + centralCode);
    });
}
