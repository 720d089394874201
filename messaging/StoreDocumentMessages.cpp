#include "StoreDocumentMessages.h"

#include "Clock.h"
#include "Database.h"
#include "ItemRecord.h"
#include "MessageStation.h"
#include "NumberText.h"
#include "PurchaseMath.h"
#include "PurchaseSave.h"
#include "SaveRun.h"
#include "StockCount.h"
#include "StockPosting.h"
#include "StoreMessageRefused.h"

namespace {

// Numbers travel as plain text ("." as decimal point, no grouping) whatever the PC's locale.
Money messageNumber(const QString &text, const QString &caption)
{
    const NumberReading reading = readNumber(text, {NumberForm::Plain});
    if (!reading.value)
        throw StoreMessageRefused(numberRefusal(reading.problem, caption));
    return *reading.value;
}

ItemRecord messageItem(Database &db, const QString &code)
{
    std::optional<ItemRecord> item = readItem(db, code);
    if (!item)
        throw StoreMessageRefused(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
    return *item;
}

// The user a message's document is recorded under: the first level-1 user by id.
QString messageUser(Database &db)
{
    return db
        .scalar(
            QStringLiteral("select userid from tuser where userlevel=:l order by userid limit 1"),
            {{QStringLiteral(":l"), QStringLiteral("1")}})
        .toString();
}

} // namespace

QString messageSupplier(Database &db)
{
    return db
        .scalar(QStringLiteral("select kodesupplier from tsupplier order by kodesupplier limit 1"))
        .toString();
}

void ApplyPurchaseMessage(const MessageStation &station, const QString &supplierCode,
                          const QString &itemCode, const QString &quantityText)
{
    const Money quantity = messageNumber(quantityText, QStringLiteral("Jumlah"));
    Database &db = station.db;
    // The purchase is one save of the runner: inside the intake's it joins it.
    const ItemRecord item = messageItem(db, itemCode);
    const PurchaseContext ctx{station.branchCode,  messageUser(db),           station.hostId,
                              station.priceUpdate, station.noStockCategories, station.copy};

    // Base units at the item's cost, entered as the purchase window's second grid does.
    PurchaseLine line;
    line.grid = LineGrid::Plain;
    line.kodebrg = item.kodebrg;
    line.namabrg = item.namabrg;
    line.jumlah = quantity;
    line.satuan = item.satuan[0];
    line.baseUnit = item.satuan[0];
    line.price = item.hargabeli;
    line.stoklama = item.stokakhir;
    line.hpplama = item.hargabeli;
    line.hargajual = item.hargajual;
    recalcLine(line, {}, false);

    PurchaseDocument doc;
    doc.kodesupplier = supplierCode;
    doc.nonota = QStringLiteral("0");
    doc.tglbeli = Clock::now().date();
    doc.jatuhtempo = doc.tglbeli;
    doc.paid = line.total;
    doc.lines = {line};
    savePurchase(db, ctx, doc);
}

void ApplyOpnameMessage(const MessageStation &station, const QString &itemCode,
                        const QString &countText)
{
    const Money counted = messageNumber(countText, QStringLiteral("Stok"));
    StockContext ctx{station.db,  station.copy,   station.branchCode,
                     {},          station.hostId, station.noStockCategories,
                     Clock::now()};
    runSave(ctx.db, [&] {
        const ItemRecord item = messageItem(ctx.db, itemCode);
        // The difference is posted against the stock as it stands now, read after the counter
        // and held until the commit.
        const Money recorded = Money::fromVariant(
            ctx.db.scalar(QStringLiteral("select stokakhir from tm_barang where kodebrg=:k")
                              + ctx.db.dialect().forUpdate(),
                          {{QStringLiteral(":k"), item.kodebrg}}));
        ctx.userId = messageUser(ctx.db);
        const StockCountLine line{item.kodebrg,
                                  item.namabrg,
                                  item.satuan[0],
                                  recorded,
                                  counted,
                                  item.hargabeli,
                                  lastCountOf(ctx.db, item.kodebrg)};
        saveStockCount(ctx, {ctx.now, {line}});
    });
}
