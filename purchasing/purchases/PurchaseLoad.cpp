/*
 * Reads a saved purchase back from tbeli_m and tbeli_d for the edit window, and rereads its paid
 * and returned figures so a save can tell whether a payment or return touched it meanwhile.
 * loadPurchase builds each line through storedLine, derives its costs again with recalcLine and
 * keeps a paidAndReturned snapshot in doc.loadedFigures. Before a save, refuseChangedSinceLoad
 * compares a locked reread with that snapshot. supplierNameOf is a separate name lookup.
 */
#include "PurchaseLoad.h"

#include "Database.h"
#include "PurchaseContext.h"
#include "PurchaseDocuments.h"
#include "PurchaseMath.h"

namespace {

// Maps one joined detail row to a line: the unit, contents, stock and costs as stored on the
// purchase, but the name, base unit and five selling prices as the item holds them now.
PurchaseLine storedLine(const QSqlQuery &q)
{
    const auto m = [&](const char *column) {
        return Money::fromVariant(q.value(QLatin1String(column)));
    };
    PurchaseLine line;
    line.kodebrg = q.value(u"kodebrg"_qs).toString();
    line.namabrg = q.value(u"namabrg"_qs).toString();
    line.satuan = q.value(u"sat"_qs).toString();
    line.kali = m("kali");
    line.baseUnit = q.value(u"satuan"_qs).toString();
    line.stoklama = m("stoklama");
    line.hpplama = m("hpplama");
    line.hppbaru = m("hppbaru");
    line.keterangan = q.value(u"keterangan"_qs).toString();
    line.hargajual = {m("hargajual"), m("hargajual2"), m("hargajual3"), m("hargajual4"),
                      m("hargajual5")};
    // Only what was not returned is kept: 12 bought and 4 returned on a total of 120000 gives
    // jumlah 8 and total 80000.
    const Money bought = m("jumlah");
    const Money returned = m("direturn");
    line.jumlah = bought - returned;
    line.total = totalLeft(m("total"), bought, returned);
    return line;
}

} // namespace

LoadedPurchase loadPurchase(Database &db, qint64 number)
{
    const Binds key{{u":n"_qs, number}};
    QSqlQuery h = db.exec(u"select a.*,b.namasupplier from tbeli_m a left join tsupplier b on "
                          "a.kodesupplier=b.kodesupplier where a.nobeli=:n"_qs,
                          key);
    if (!h.next())
        throw PurchaseError(QStringLiteral("Pembelian No. %1 tidak ditemukan!").arg(number));
    const QString status = h.value(u"sts"_qs).toString();
    // Only these two statuses may be edited, and any other stored status is named in the refusal.
    if (status != StatusFirst && status != StatusCurrentEdit)
        throw PurchaseError(QStringLiteral("Pembelian No. %1 sudah %2, tidak dapat diedit!")
                                .arg(number)
                                .arg(status));
    const Dialect &d = db.dialect();
    LoadedPurchase loaded;
    PurchaseDocument &doc = loaded.doc;
    doc.replaces = number;
    doc.kodesupplier = h.value(u"kodesupplier"_qs).toString();
    doc.nonota = h.value(u"nonota"_qs).toString();
    doc.tglbeli = d.readDate(h.value(u"tglbeli"_qs));
    doc.percent = {Money::fromVariant(h.value(u"diskon"_qs)),
                   Money::fromVariant(h.value(u"nilaippn"_qs))};
    doc.paid = Money::fromVariant(h.value(u"nilaibayar"_qs));
    doc.target = stockTargetOf(h.value(u"stokmasuk"_qs).toString());
    loaded.supplierName = h.value(u"namasupplier"_qs).toString();
    loaded.tipebayar = h.value(u"tipebayar"_qs).toString();
    // Only a "Tempo" purchase brings its stored due date; otherwise doc.jatuhtempo is left
    // untouched.
    loaded.dueDateStored = loaded.tipebayar == u"Tempo";
    if (loaded.dueDateStored)
        doc.jatuhtempo = d.readDate(h.value(u"jatuhtempo"_qs));

    QSqlQuery q = db.exec(u"select a.*,b.kodebrg as item,b.namabrg,b.satuan,b.hargajual,"
                          "b.hargajual2,b.hargajual3,b.hargajual4,b.hargajual5 from tbeli_d a "
                          "left join tm_barang b on a.kodebrg=b.kodebrg where a.nobeli=:n "
                          "order by a.id"_qs,
                          key);
    bool anyReturned = false;
    Money linesLeft;
    while (q.next()) {
        // The left join leaves item null when the line's item no longer exists, so the load
        // refuses instead of dropping the line.
        if (q.value(u"item"_qs).isNull())
            throw PurchaseError(QStringLiteral("Barang %1 pada Pembelian No. %2 sudah dihapus, "
                                               "pembelian ini tidak dapat diedit!")
                                    .arg(q.value(u"kodebrg"_qs).toString())
                                    .arg(number));
        PurchaseLine line = storedLine(q);
        anyReturned = anyReturned || !Money::fromVariant(q.value(u"direturn"_qs)).isZero();
        // linesLeft also sums lines that were returned in full, whose remaining total is 0, so it
        // matches the stored detail.
        linesLeft += line.total;
        if (line.jumlah.isZero())
            continue; // returned in full: nothing of it is left to edit
        // Manual cost is off here, so hargabeli and hppbaru are derived again from the stored
        // discount, VAT, stock and old cost, and the stored hppbaru is replaced.
        recalcLine(line, doc.percent, false);
        doc.lines.append(line);
    }
    // With nilaibeli 100000 and lines left at 80000 the adjustment is 20000, so purchaseTotals
    // shows 100000 again until a line changes.
    if (anyReturned)
        doc.grossAdjustment = Money::fromVariant(h.value(u"nilaibeli"_qs)) - linesLeft;
    doc.loadedFigures = paidAndReturned(db, number);
    return loaded;
}

PaidAndReturned paidAndReturned(Database &db, qint64 number, const QString &lock)
{
    const Binds key{{u":n"_qs, number}};
    PaidAndReturned figures;
    // `lock` is appended as is. With no header row the figures stay default, but the returns are
    // still read.
    QSqlQuery h = db.exec(u"select nilaibeli,ttl,nilaibayar from tbeli_m where nobeli=:n"_qs + lock,
                          key);
    if (h.next())
        figures = {Money::fromVariant(h.value(0)), Money::fromVariant(h.value(1)),
                   Money::fromVariant(h.value(2)), {}};
    QSqlQuery q = db.exec(u"select direturn from tbeli_d where nobeli=:n order by id"_qs, key);
    while (q.next())
        figures.direturn.append(Money::fromVariant(q.value(0)));
    return figures;
}

void refuseChangedSinceLoad(Database &db, qint64 number, const PaidAndReturned &loaded)
{
    // The whole set is compared: the three header amounts and every line's returned quantity, in
    // id order.
    if (paidAndReturned(db, number, db.dialect().forUpdate()) != loaded)
        throw PurchaseError(QStringLiteral("Pembelian No. %1 sudah diubah (pembayaran atau retur) "
                                           "sejak dibuka. Tutup dan buka ulang dari Data "
                                           "Pembelian!")
                                .arg(number));
}

std::optional<QString> supplierNameOf(Database &db, const QString &code)
{
    QSqlQuery q =
        db.exec(u"select namasupplier from tsupplier where kodesupplier=:k"_qs, {{u":k"_qs, code}});
    // No supplier row gives nothing, and a row with a null name gives an empty string.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}
