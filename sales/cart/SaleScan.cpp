/*
 * Turns a scanned code into a cart row through a fixed order of checks. The quantity text, the
 * item lookup, an already sold serial and a sale below cost each refuse before anything is
 * written. A pack may then be broken open in the database and the item read again for the stock
 * guard; only then is the serial recorded and the row merged or added. The cart changes only after
 * every refusal has passed, but a pack broken before a stock refusal stays broken.
 */
#include "SaleScan.h"

#include "Database.h"
#include "NumberText.h"
#include "PackBreak.h"
#include "SalePricing.h"

namespace {

ScanResult refused(ScanOutcome outcome, const QString &message)
{
    return {outcome, message, std::nullopt};
}

bool canBreakPack(const ItemRecord &item, bool stockItem)
{
    const QString pack = item.kodemaster.trimmed();
    // A break needs a stock item below one unit whose pack code is set and is not its own code,
    // and at least one whole piece per pack: a pecahan of 0.5 rounds down to 0 and breaks nothing.
    return stockItem && item.stokakhir < Money(1) && !pack.isEmpty() && pack != item.kodebrg
           && item.pecahan.toWhole(Rounding::Down) > 0;
}

// Whether the code is a serial number that a saved sale or transfer has taken already.
bool soldSerial(Database &db, const QString &code)
{
    // scalar gives an invalid value when no row matches, so any barcode row with a sale or
    // transfer number above 0 counts as sold.
    return db
        .scalar(QStringLiteral("select nojual from tbarcode where ")
                    + db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":c"))
                    + QStringLiteral(" and (nojual>0 or nopindah>0) limit 1"),
                {{QStringLiteral(":c"), code}})
        .isValid();
}

} // namespace

Money categoryVatOf(const QStringList &categoryVat, const QString &category)
{
    // The "=" in the prefix keeps a category from matching a longer one that starts with it: "ROK"
    // does not match "ROKOK=10". The first matching line wins, and a percent that does not parse
    // gives 0.
    const QString prefix = category + u'=';
    for (const QString &line : categoryVat) {
        if (line.startsWith(prefix))
            return Money::parse(line.mid(prefix.size())).value_or(Money());
    }
    return Money();
}

ScanResult scanCode(SaleCart &cart, const StockContext &ctx, const ScanOptions &options,
                    const QString &code, const QString &quantityText)
{
    const std::optional<Money> quantity = readQuantity(quantityText);
    if (!quantity)
        return refused(ScanOutcome::Refused,
                       numberRefusal(NumberProblem::NotANumber, QStringLiteral("Jumlah")));
    std::optional<ItemRecord> item = resolveItemCode(ctx.db, code);
    if (!item)
        return refused(ScanOutcome::NotFound, QStringLiteral("Kode Barang : ") + code
                                                  + QStringLiteral(" tidak ditemukan!"));
    if (soldSerial(ctx.db, code))
        return refused(ScanOutcome::Refused,
                       QStringLiteral("Nomor seri ") + code + QStringLiteral(" sudah terjual!"));
    if (item->hargabeli > item->hargajual[0] && options.forbidLossSale)
        return refused(ScanOutcome::Refused,
                       QStringLiteral("Tidak diizinkan menjual ") + item->namabrg
                           + QStringLiteral(" karena harga jual lebih rendah dari HPP!"));

    const bool stockItem = !ctx.keepsNoStock(item->kategori);
    ScanResult result{ScanOutcome::Added, {}, std::nullopt};
    if (canBreakPack(*item, stockItem)) {
        const PackBreakResult broken = breakPacks(ctx, item->kodebrg);
        result.notice = broken.stopped;
        // The item is read again only when a pack was actually broken; if it has gone meanwhile,
        // the scan ends as not found.
        if (broken.breaks > 0)
            item = readItem(ctx.db, item->kodebrg);
        if (!item)
            return refused(ScanOutcome::NotFound, QStringLiteral("Kode Barang : ") + code
                                                      + QStringLiteral(" tidak ditemukan!"));
    }
    if (item->stokakhir <= Money() && options.forbidSaleWithoutStock && stockItem) {
        result.outcome = ScanOutcome::Refused;
        result.message =
            QStringLiteral("Kode Barang : ") + item->kodebrg + QStringLiteral(" Stok Kosong!");
        return result;
    }

    const QString serialItem = purchasedSerialItem(ctx.db, code);
    if (!serialItem.isEmpty())
        cart.addSerial(code, serialItem);
    // With merging off, or no row of the same item code in the cart, a new row is added.
    const int row = options.mergeSameCode ? cart.rowOf(item->kodebrg) : -1;
    if (row >= 0) {
        cart.merge(row, *quantity);
        result.outcome = ScanOutcome::Merged;
        return result;
    }
    cart.add(newSaleLine(*item, *quantity, options.priceGroup,
                         categoryVatOf(options.categoryVat, item->kategori), stockItem,
                         options.source));
    return result;
}

int countPromoItems(Database &db)
{
    return db
        .scalar(QStringLiteral("select count(kodebrg) from tm_barang where stsjual=:s"),
                {{QStringLiteral(":s"), QStringLiteral("Promo")}})
        .toInt();
}
