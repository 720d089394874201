/*
 * Checks savePurchase and cancelPurchase against the database. It covers numbering, header and
 * line figures, stock and cost under both cost options, serial numbers, edits written as a
 * reversal plus a new version, refusals, and a full rollback when a save fails. boxes() is the
 * common starting document, and save() calls savePurchase with the station context. header() and
 * lines() read one header row, or all line rows of a purchase, as '|'-joined text through
 * figures(). Every test runs for both protocols.
 */
#include "PurchaseFixture.h"

#include "DbError.h"
#include "PurchaseDocuments.h"
#include "PurchaseEntry.h"
#include "PurchaseLoad.h"
#include "PurchaseReturn.h"
#include "PurchaseSave.h"
#include "StartupDb.h"
#include "SupplierPayment.h"
#include "SupplierPayments.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parses a decimal literal such as "9.9" into Money; it dereferences the parse result, so it is
// only used for literals that parse.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

class PurchaseSave : public PurchaseFixture {
protected:
    // 2 boxes of 12 for 240,000 with 10% discount and 11% VAT: 9,990 a piece after both.
    PurchaseDocument boxes()
    {
        PurchaseLine l = line(u"SBN"_qs, 2, 240000, 2);
        // The second selling price, which the save writes to the item's hargajual2.
        l.hargajual[1] = 140000;
        PurchaseDocument doc = document({l});
        doc.percent = {10, 11};
        // 250,000 is more than the 239,760 total, so the save stores 239,760 as paid and sets the
        // type to Lunas.
        doc.paid = 250000;
        return doc;
    }

    SavedPurchase save(const PurchaseDocument &doc)
    {
        return savePurchase(db(), PurchaseContext::ofStation(), doc);
    }

    QString header(qint64 number, const QString &columns)
    {
        // value(0) gives an empty string when the purchase has no header row.
        return figures(db(), u"select %1 from tbeli_m where nobeli=%2"_qs.arg(columns).arg(number))
            .value(0);
    }

    QStringList lines(qint64 number, const QString &columns)
    {
        // Ordered by id, so the lines come back in the order they were saved.
        return figures(
            db(),
            u"select %1 from tbeli_d where nobeli=%2 order by id"_qs.arg(columns).arg(number));
    }
};

TEST_P(PurchaseSave, AFirstSaveTakesNumberOneAndRaisesShopStockCostAndPrices)
{
    const SavedPurchase saved = save(boxes());

    // On an empty database the first purchase takes number 1, and no reversal is written.
    EXPECT_EQ(saved.number, 1);
    EXPECT_FALSE(saved.reversal);
    EXPECT_EQ(count(u"select nobeli from tnomor"_qs), 1);
    // ttl is 240,000 x 0.9 x 1.11 = 239,760, and nilaibayar and bayarnett are capped at that
    // although 250,000 was paid.
    EXPECT_EQ(header(1, u"noasal,sts,nonota,kodesupplier,nilaibeli,diskon,nilaippn,ttl,nilaibayar,"
                        "bayarnett,tipebayar,userid,host,stokmasuk,ss"_qs),
              u"1|Asli|NT-7|S1|240000|10|11|239760|239760|239760|Lunas|kasir|PC1|TOKO|356700"_qs);
    // The stored due date is turned back into a QDate by the database's dialect.
    EXPECT_EQ(db().dialect().readDate(db().scalar(u"select jatuhtempo from tbeli_m"_qs)),
              QDate(2026, 3, 17));
    // hppbaru is 9,792 = (6 x 9,000 + 24 x 9,990) / 30, where the 6 pieces at 9,000 are the stock
    // before the save; sa is the stock after it.
    EXPECT_EQ(lines(1, u"kodebrg,jumlah,sat,kali,total,hargabeli,stoklama,hpplama,hppbaru,sa,"
                       "direturn"_qs),
              QStringList{u"SBN|2|BOX|12|240000|9990|6|9000|9792|30|0"_qs});
    // "Harga Beli Baru": the cost becomes the purchase price; the shop gets the stock.
    EXPECT_EQ(figures(db(), u"select stokakhir,sg,hargabeli,ht,hargajual,hargajual2 from "
                            "tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"30|2|9990|9990|12000|140000"_qs});
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(PurchaseSave, WarehouseTargetAndNewAverageCostOption)
{
    // Option 1 is the "HPP Baru" cost. The item's hargabeli takes the new average of 9,792, while
    // ht still takes the purchase price of 9,990.
    state().OptPurchasePriceUpdate = 1;
    PurchaseDocument doc = boxes();
    doc.target = StockTarget::Warehouse;
    save(doc);

    EXPECT_EQ(
        figures(db(), u"select stokakhir,sg,hargabeli,ht from tm_barang where kodebrg='SBN'"_qs),
        QStringList{u"30|26|9792|9990"_qs});
    // The warehouse target is recorded on the header as GUDANG.
    EXPECT_EQ(header(1, u"stokmasuk"_qs), u"GUDANG"_qs);
}

TEST_P(PurchaseSave, OneItemOnLinesOfBothGridsGetsOneAverageCost)
{
    state().OptPurchasePriceUpdate = 1;
    PurchaseLine box = line(u"SBN"_qs, 2, 240000, 2);
    box.hargajual[0] = 12500;
    // The same item goes on the box grid (24 pieces at 10,000, no percentages) and on the plain
    // grid (10 at 8,000).
    PurchaseDocument doc = document({box, plainLine(u"SBN"_qs, 10, 8000)});
    // Nothing is paid, so the purchase is saved as Tempo with 320,000 = 240,000 + 80,000 owed.
    doc.paid = 0;
    save(doc);

    // (6 x 9,000 + 24 x 10,000 + 10 x 8,000) / 40, from the stock read inside the save.
    EXPECT_EQ(lines(1, u"jumlah,sat,kali,total,hargabeli,stoklama,hpplama,hppbaru,sa"_qs),
              (QStringList{u"2|BOX|12|240000|10000|6|9000|9350|30"_qs,
                           u"10|PCS|1|80000|8000|6|9000|9350|40"_qs}));
    // ht takes the last line's price of 8,000, and hargajual takes the first line's 12,500.
    EXPECT_EQ(figures(db(), u"select stokakhir,hargabeli,ht,hargajual from tm_barang "
                            "where kodebrg='SBN'"_qs),
              QStringList{u"40|9350|8000|12500"_qs});
    EXPECT_EQ(header(1, u"nilaibeli,ttl,nilaibayar,bayarnett,tipebayar"_qs),
              u"320000|320000|0|0|Tempo"_qs);
}

TEST_P(PurchaseSave, AnItemOfANonStockCategoryKeepsNoStock)
{
    // 100,000 for two pieces is a cost of 50,000 a piece. This item's category keeps both stocks
    // at 0, even with the warehouse as the target.
    PurchaseDocument doc = document({line(u"SRV"_qs, 2, 100000)});
    doc.target = StockTarget::Warehouse;
    save(doc);
    EXPECT_EQ(figures(db(), u"select stokakhir,sg,hargabeli from tm_barang where kodebrg='SRV'"_qs),
              QStringList{u"0|0|50000"_qs});
    EXPECT_EQ(lines(1, u"sa,hppbaru"_qs), QStringList{u"0|50000"_qs});
}

TEST_P(PurchaseSave, SerialNumbersAreStoredWithThePurchaseAndResolveAtOnce)
{
    PurchaseDocument doc = boxes();
    // A serial with its item and expiry date; the save stores it under purchase 1.
    doc.serials = {{u"SBN"_qs, u"SN-1"_qs, QDate(2026, 4, 9)}};
    save(doc);
    EXPECT_EQ(figures(db(), u"select barcode,kodebrg,nobeli,xpr from tbarcode"_qs),
              QStringList{u"SN-1|SBN|1|2026/04/09"_qs});
    // The lowercase lookup still finds "SN-1", so the match ignores case.
    EXPECT_TRUE(serialStored(db(), u"sn-1"_qs));
}

TEST_P(PurchaseSave, EditWritesAReversalAndANewVersionCarryingSerialsAndPayments)
{
    PurchaseDocument first = boxes();
    first.paid = 100000;
    first.serials = {{u"SBN"_qs, u"SN-1"_qs, QDate(2026, 4, 9)}};
    save(first);
    // A supplier payment made afterwards.
    db().execute(u"insert into tbayarbeli(id,nobeli,bayar) values(1,1,50000)"_qs);
    db().execute(u"update tbeli_m set nilaibayar=150000 where nobeli=1"_qs);

    PurchaseDocument edit = boxes();
    edit.replaces = 1;
    edit.lines[0].jumlah = 3;
    edit.lines[0].total = 360000;
    edit.paid = 150000;
    const SavedPurchase saved = save(edit);

    // An edit takes two numbers: 2 for the reversal of version 1, and 3 for the new version.
    EXPECT_EQ(saved.reversal, 2);
    EXPECT_EQ(saved.number, 3);
    // The reversal negates version 1's amounts but keeps its percentages. bayarnett 100,000 is
    // what was paid at saving, without the later payment, and ttl is 360,000 x 0.9 x 1.11 =
    // 359,640.
    EXPECT_EQ(figures(db(), u"select nobeli,noasal,sts,nilaibeli,diskon,nilaippn,ttl,nilaibayar,"
                            "bayarnett,tipebayar from tbeli_m order by nobeli"_qs),
              (QStringList{u"1|1|Diedit|240000|10|11|239760|150000|100000|Tempo"_qs,
                           u"2|1|Diedit|-240000|-10|11|-239760|-150000|-100000|Tempo"_qs,
                           u"3|1|Editan|360000|10|11|359640|150000|100000|Tempo"_qs}));
    // The reversal line keeps the old line's cost figures, and its sa of 6 is 30 less the 24
    // pieces it takes out.
    EXPECT_EQ(lines(2, u"kodebrg,jumlah,total,sa,direturn,stoklama,hargabeli,hppbaru,sat,kali"_qs),
              QStringList{u"SBN|-2|-240000|6|0|6|9990|9792|BOX|12"_qs});
    // The stock is 6 + 36 = 42, and hpplama is the 9,990 cost that version 1 left.
    EXPECT_EQ(lines(3, u"jumlah,stoklama,hpplama,sa"_qs), QStringList{u"3|6|9990|42"_qs});
    EXPECT_EQ(stock(u"SBN"_qs), Money(42));
    // There are three rows each, because the payment and the serial are carried onto the reversal
    // and onto the new version.
    EXPECT_EQ(count(u"select nobeli from tbayarbeli"_qs), 3);
    EXPECT_EQ(count(u"select nobeli from tbarcode where barcode='SN-1'"_qs), 3);
    EXPECT_EQ(count(u"select nobeli from tnomor"_qs), 3);

    // And once more: the chain goes on from the current version.
    PurchaseDocument again = edit;
    // The edit replaces 3, the current version, and not 1, which is now Diedit.
    again.replaces = 3;
    again.lines[0].jumlah = 1;
    again.lines[0].total = 120000;
    EXPECT_EQ(save(again).number, 5);
    EXPECT_EQ(
        figures(db(), u"select nobeli,noasal,sts from tbeli_m where nobeli>3 order by nobeli"_qs),
        (QStringList{u"4|3|Diedit"_qs, u"5|3|Editan"_qs}));
    // 42 - 36 + 12 = 18.
    EXPECT_EQ(stock(u"SBN"_qs), Money(18));
    // Every replaced version is balanced by its reversal.
    EXPECT_EQ(money(u"select sum(nilaibeli) from tbeli_m"_qs), Money(120000));
    // 12 pieces: once each version and its reversal cancel out, only version 5's single box is
    // left.
    EXPECT_EQ(money(u"select sum(jumlah*kali) from tbeli_d"_qs), Money(12));
}

// Under "HPP Baru" an edit takes the replaced goods out of the cost before adding the new
// ones: saving the same purchase again changes nothing, even after a later purchase.
TEST_P(PurchaseSave, AnUnchangedEditLeavesCostStockAndPaidFiguresAsTheyWere)
{
    // "HPP Baru" cost option.
    state().OptPurchasePriceUpdate = 1;
    PurchaseDocument doc = boxes();
    doc.paid = 100000;
    save(doc);
    const auto figuresNow = [&] {
        return figures(db(), u"select stokakhir,sg,hargabeli from tm_barang where kodebrg='SBN'"_qs)
               + figures(db(), u"select ttl,nilaibayar,bayarnett,tipebayar from tbeli_m "
                               "where sts in ('Asli','Editan')"_qs);
    };
    // One list holds the item stock, warehouse stock and cost, then the current version's total
    // and paid figures, to compare after each edit.
    const QStringList first = figuresNow();
    EXPECT_EQ(first.value(0), u"30|2|9792"_qs);
    qint64 current = 1;
    // Two edits in a row, each replacing the version the previous save returned.
    for (int edit = 0; edit < 2; ++edit) {
        PurchaseDocument again = doc;
        again.replaces = current;
        // Kept, so the next edit replaces the current version and not a Diedit one.
        current = save(again).number;
        EXPECT_EQ(figuresNow(), first) << "edit " << edit + 1;
    }

    // A later purchase moves the cost; an unchanged edit of the first keeps it there.
    PurchaseDocument later = document({plainLine(u"SBN"_qs, 10, 9000)});
    later.paid = 90000;
    save(later);
    EXPECT_EQ(figures(db(), u"select stokakhir,hargabeli from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"40|9594"_qs});
    PurchaseDocument again = doc;
    again.replaces = current;
    current = save(again).number;
    EXPECT_EQ(figures(db(), u"select stokakhir,hargabeli from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"40|9594"_qs});

    // One box less: its 12 pieces at 9,990 leave the stock's value, (383,760 - 119,880) / 28.
    again.replaces = current;
    again.lines[0].jumlah = 1;
    again.lines[0].total = 120000;
    current = save(again).number;
    EXPECT_EQ(figures(db(), u"select stokakhir,hargabeli from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"28|9424.2857"_qs});
    // Dropping the item from the purchase takes its goods out of the cost too.
    again.replaces = current;
    // Putting a KOPI line in place of the only SBN line takes out all 24 pieces: (263,880 -
    // 119,880) / 16 = 9,000.
    again.lines = {line(u"KOPI"_qs, 1, 2000)};
    save(again);
    EXPECT_EQ(figures(db(), u"select stokakhir,hargabeli from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"16|9000"_qs});
}

// Under "HPP Baru" an edit of a purchase partly sold and since refilled moves the cost by the
// edit's difference, within the prices the item ever came in at.
TEST_P(PurchaseSave, AnEditedCostStaysWithinThePricesPaid)
{
    state().OptPurchasePriceUpdate = 1;
    enum class Edit { Quantity1, Dropped, Price1001, Quantity5, Quantity1At1200 };
    struct Case {
        const char *name;
        Money firstPrice, soldBefore, laterQuantity, laterPrice, soldAfter;
        Edit edit;
        Money expected;
    } cases[] = {
        {"a quantity typo after a dearer refill", 1000, 0, 10, 5000, 9, Edit::Quantity1, 5000},
        {"dropped after a dearer refill", 1000, 0, 10, 5000, 9, Edit::Dropped, 5000},
        {"dropped with a tenth left", 1000, 0, 10, 5000, m("9.9"), Edit::Dropped, 5000},
        {"a quantity typo after a cheaper refill", 3200, 0, 10, 2800, 9, Edit::Quantity1, 2800},
        {"a price typo after a refill", 1000, 8, 5, 3000, 0, Edit::Price1001, 2430},
        {"nothing sold", 1000, 0, 10, 2000, 0, Edit::Quantity5, m("1666.6667")},
        {"all sold: the new price", 1000, 10, 0, 0, 0, Edit::Quantity1At1200, 1200},
    };
    for (const Case &c : cases) {
        // Each case starts over, with the purchases removed and KOPI back to no stock at a 2,000
        // cost.
        db().execute(u"delete from tbeli_m"_qs);
        db().execute(u"delete from tbeli_d"_qs);
        db().execute(u"update tm_barang set stokakhir=0,hargabeli=2000 where kodebrg='KOPI'"_qs);
        // The first purchase is 10 pieces at the case's first price, which the edit then changes.
        const PurchaseDocument first = document({plainLine(u"KOPI"_qs, 10, c.firstPrice)});
        const qint64 number = save(first).number;
        // Selling here only lowers the stock directly, with no sale document.
        const auto sell = [&](Money sold) {
            db().execute(u"update tm_barang set stokakhir=stokakhir-:s where kodebrg='KOPI'"_qs,
                         {{u":s"_qs, sold.toVariant()}});
        };
        sell(c.soldBefore);
        // A zero later quantity means there is no refill.
        if (!c.laterQuantity.isZero())
            save(document({plainLine(u"KOPI"_qs, c.laterQuantity, c.laterPrice)}));
        sell(c.soldAfter);
        PurchaseDocument edit = first;
        edit.replaces = number;
        PurchaseLine &l = edit.lines[0];
        switch (c.edit) {
        case Edit::Quantity1: l.jumlah = 1; break;
        // The KOPI line is swapped for an SBN line, so all 10 KOPI pieces leave the purchase.
        case Edit::Dropped: edit.lines = {plainLine(u"SBN"_qs, 1, 9000)}; break;
        case Edit::Price1001: l.price = 1001; break;
        case Edit::Quantity5: l.jumlah = 5; break;
        case Edit::Quantity1At1200: l.jumlah = 1; l.price = 1200; break;
        }
        save(edit);
        // With nothing sold, 20 pieces are worth 30,000, and taking out 5 at 1,000 gives 25,000 /
        // 15 = 1,666.6667. After a dearer refill with 11 pieces left at 3,000, a typo of 9 extra
        // pieces gives (33,000 - 9,000) / 2 = 12,000, which is held to 5,000, the highest price
        // paid.
        EXPECT_EQ(money(u"select hargabeli from tm_barang where kodebrg='KOPI'"_qs), c.expected)
            << c.name;
    }
}

// Supplier payments made since stay payments: an edit may not keep less paid than they add
// up to, or cancelling one of them would show a wrong debt.
TEST_P(PurchaseSave, AnEditBelowThePaymentsMadeSinceIsRefused)
{
    PurchaseDocument doc = boxes();
    doc.paid = 100000;
    save(doc);
    // Two payments of 60,000 and 40,000, 100,000 in all, made after the save.
    db().execute(u"insert into tbayarbeli(id,nobeli,bayar) values(4,1,60000),(5,1,40000)"_qs);
    db().execute(u"update tbeli_m set nilaibayar=200000 where nobeli=1"_qs);

    PurchaseDocument edit = boxes();
    edit.replaces = 1;
    edit.lines[0].jumlah = 1;
    edit.lines[0].total = 80000; // net 79,920: below the 100,000 paid since
    edit.paid = 200000;
    try {
        save(edit);
        // Reached only if the save did not throw.
        ADD_FAILURE() << "saved below the payments";
    } catch (const PurchaseError &e) {
        EXPECT_EQ(e.message(), u"Pembayaran supplier No. 4, 5 sudah membayar Rp 100,000 untuk "
                               "pembelian ini; Total dan Bayar tidak boleh kurang dari itu. "
                               "Batalkan pembayaran tersebut dulu!"_qs);
    }
    // Still only the first header: the refused edit wrote neither a reversal nor a new version.
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 1);

    // Above the payments, what was paid at saving gives way first.
    edit.lines[0].total = 120000; // net 119,880
    save(edit);
    // This is number 3 because 2 is the reversal. Paid is capped at the 119,880 total, and
    // bayarnett 19,880 is that less the 100,000 in payments.
    EXPECT_EQ(header(3, u"ttl,nilaibayar,bayarnett,tipebayar"_qs), u"119880|119880|19880|Lunas"_qs);
}

// An edit saves what its window loaded: a payment, a payment's cancel or a return saved
// meanwhile would be undone, so the save refuses it and writes nothing.
TEST_P(PurchaseSave, AnEditIsRefusedWhenPaidOrReturnedSinceItWasLoaded)
{
    const PurchaseContext ctx = PurchaseContext::ofStation();
    const QDate today(2026, 3, 20);
    // Records a 50,000 supplier payment and returns its id.
    const auto pay = [&](qint64 number) { return savePayment(db(), ctx, number, today, 50000).id; };
    // Returns 4 pieces of the first line through a saved purchase return.
    const auto returnFour = [&](qint64 number) {
        QList<ReturnLine> lines = loadPurchaseForReturn(db(), number)->lines;
        lines[0].direturn = 4;
        savePurchaseReturn(db(), ctx, {number, QDateTime(today, QTime(10, 0)), lines});
    };
    struct Case {
        const char *name;
        std::function<qint64(qint64)> before; // returns a payment id, 0 for none
        std::function<void(qint64, qint64)> meanwhile;
        const char *owedAndStock; // after the refusal
    } cases[] = {
        {"a payment", [](qint64) { return qint64(0); }, [&](qint64 n, qint64) { pay(n); },
         "150000|10"},
        {"a payment's cancel", pay,
         [&](qint64, qint64 id) { cancelSupplierPayment(db(), ctx, id); }, "200000|10"},
        {"a return", [](qint64) { return qint64(0); }, [&](qint64 n, qint64) { returnFour(n); },
         "80000|6"},
    };
    // 300,000 bought with 100,000 paid leaves 200,000 owed. A later payment makes it 150,000.
    // Cancelling the payment loaded with the edit brings it back to 200,000. Returning 4 of the 10
    // pieces gives 300,000 - 120,000 - 100,000 = 80,000 owed and 6 in stock.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // KOPI stock is reset for each case, so the stock figure is always that of the case's own
        // purchase.
        db().execute(u"update tm_barang set stokakhir=0 where kodebrg='KOPI'"_qs);
        PurchaseDocument doc = document({plainLine(u"KOPI"_qs, 10, 30000)});
        doc.paid = 100000;
        const qint64 number = save(doc).number;
        // A payment made before the load is part of what the window loaded.
        const qint64 payment = c.before(number);
        PurchaseDocument edit = loadPurchase(db(), number).doc;
        c.meanwhile(number, payment);
        // The header count is taken before the save, to show that the refused save added none.
        const qlonglong headers = count(u"select count(*) from tbeli_m"_qs);
        try {
            save(edit);
            ADD_FAILURE() << "saved over what changed meanwhile";
        } catch (const PurchaseError &e) {
            EXPECT_EQ(e.message(), u"Pembelian No. %1 sudah diubah (pembayaran atau retur) sejak "
                                   "dibuka. Tutup dan buka ulang dari Data Pembelian!"_qs
                                       .arg(number));
        }
        EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), headers);
        // The purchase keeps its original status and is not marked as edited.
        EXPECT_EQ(header(number, u"sts"_qs), StatusFirst);
        EXPECT_EQ(header(number, u"ttl-nilaibayar"_qs) + u'|' + stock(u"KOPI"_qs).toSqlText(),
                  QLatin1String(c.owedAndStock));
        // Opened again, the same edit saves.
        const qint64 edited = save(loadPurchase(db(), number).doc).number;
        EXPECT_EQ(header(edited, u"ttl-nilaibayar"_qs) + u'|' + stock(u"KOPI"_qs).toSqlText(),
                  QLatin1String(c.owedAndStock));
    }
}

TEST_P(PurchaseSave, AnEditKeepsTheTaxInvoiceNumberGivenFromTheBrowser)
{
    save(boxes());
    // Set from the browser after the save, outside the document that the edit later loads.
    setTaxInvoiceNumber(db(), PurchaseContext::ofStation(), 1, u"010.000-26.00000001"_qs);
    PurchaseDocument edit = loadPurchase(db(), 1).doc;
    edit.lines[0].jumlah = 1;
    edit.lines[0].total = 120000;
    const qint64 edited = save(edit).number;
    EXPECT_EQ(header(edited, u"nofaktur"_qs), u"010.000-26.00000001"_qs);
    // A new purchase takes the number after the edit's and has no tax invoice number.
    EXPECT_EQ(save(document({line(u"KOPI"_qs, 1, 2000)})).number, edited + 1);
    EXPECT_EQ(header(edited + 1, u"coalesce(nofaktur,'')"_qs), QString());
}

TEST_P(PurchaseSave, EditingAPurchaseWithAReturnKeepsTheReturnedGoodsOut)
{
    PurchaseDocument doc = boxes();
    // 3 boxes take the stock to 6 + 36 = 42.
    doc.lines[0].jumlah = 3;
    doc.lines[0].total = 360000;
    save(doc);
    // One box went back to the supplier.
    db().execute(u"update tbeli_d set direturn=1 where nobeli=1"_qs);
    db().execute(u"update tm_barang set stokakhir=stokakhir-12 where kodebrg='SBN'"_qs);

    PurchaseDocument edit = doc;
    edit.replaces = 1;
    edit.lines[0].jumlah = 2;
    edit.lines[0].total = 240000;
    save(edit);
    // The reversal takes back 3 boxes but keeps direturn 1, so it removes only the 24 pieces still
    // in: 30 - 24 = 6.
    EXPECT_EQ(lines(2, u"jumlah,direturn,sa"_qs), QStringList{u"-3|1|6"_qs});
    // 6 + 24 for the new 2 boxes.
    EXPECT_EQ(stock(u"SBN"_qs), Money(30));
}

// Without a branch code a purchase and its cancel keep no "-1-1" key on their lines: the
// first start with a code gives them theirs.
TEST_P(PurchaseSave, LinesSavedWithoutABranchCodeGetTheirKeyAtTheFirstStartWithOne)
{
    state().BranchCode.clear();
    save(boxes());
    cancelPurchase(db(), PurchaseContext::ofStation(), 1);
    const QString keys = u"select nobeli,coalesce(idpusat,'') from tbeli_d order by id"_qs;
    // Neither the purchase line nor its cancel line got a key.
    EXPECT_EQ(figures(db(), keys), (QStringList{u"1|"_qs, u"2|"_qs}));
    ensureCentralLineKeys(db(), u"B01"_qs);
    // The keys, B01-1-1 and B01-2-1, hold the branch code and each line's purchase number.
    EXPECT_EQ(figures(db(), keys), (QStringList{u"1|B01-1-1"_qs, u"2|B01-2-1"_qs}));
}

TEST_P(PurchaseSave, ACancelReversesOnceAndRetiresTheSerialNumbers)
{
    PurchaseDocument doc = boxes();
    doc.target = StockTarget::Warehouse;
    doc.serials = {{u"SBN"_qs, u"SN-1"_qs, QDate(2026, 4, 9)},
                   {u"SBN"_qs, u"SN-SOLD"_qs, QDate(2026, 4, 9)},
                   {u"SBN"_qs, u"SN-MOVED"_qs, QDate(2026, 4, 9)}};
    save(doc);
    // SN-SOLD is marked as sold and SN-MOVED as transferred.
    db().execute(u"update tbarcode set nojual=4 where barcode='SN-SOLD'"_qs);
    db().execute(u"update tbarcode set nopindah=2 where barcode='SN-MOVED'"_qs);

    // The cancel returns the number of its reversal, 2.
    EXPECT_EQ(cancelPurchase(db(), PurchaseContext::ofStation(), 1), 2);
    EXPECT_EQ(figures(db(), u"select nobeli,noasal,sts,ttl from tbeli_m order by nobeli"_qs),
              (QStringList{u"1|1|Dibatalkan|239760"_qs, u"2|1|Dibatalkan|-239760"_qs}));
    // The reversal holds no due date.
    EXPECT_TRUE(db().scalar(u"select jatuhtempo from tbeli_m where nobeli=2"_qs).isNull());
    EXPECT_EQ(lines(2, u"jumlah,stoklama,sa"_qs), QStringList{u"-2|0|6"_qs});
    // Once the 24 pieces leave, the stock is back to 6 and the warehouse stock to 2.
    EXPECT_EQ(figures(db(), u"select stokakhir,sg from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"6|2"_qs});
    // The serials sold or moved out stay with their sale and transfer.
    EXPECT_EQ(figures(db(), u"select barcode from tbarcode order by barcode"_qs),
              (QStringList{u"SN-MOVED"_qs, u"SN-SOLD"_qs}));
    EXPECT_FALSE(serialStored(db(), u"SN-1"_qs));

    // The queue size is taken before the refused attempts, to show that they queue nothing.
    const qlonglong queued = count(u"select count(*) from tantrian"_qs);
    // First a second cancel, then an edit of the cancelled purchase; both must throw the same
    // message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                cancelPurchase(db(), PurchaseContext::ofStation(), 1);
            else {
                PurchaseDocument edit = boxes();
                edit.replaces = 1;
                save(edit);
            }
            ADD_FAILURE() << "a cancelled purchase was reversed again";
        } catch (const PurchaseError &e) {
            EXPECT_EQ(e.message(),
                      u"Pembelian No. 1 tidak ada, atau sudah diedit atau dibatalkan!"_qs);
        }
    }
    // Only the two numbers taken by the first save and its cancel.
    EXPECT_EQ(count(u"select nobeli from tnomor"_qs), 2);
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 2);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), queued);
    EXPECT_EQ(stock(u"SBN"_qs), Money(6));
}

// A save that fails late takes back everything: number, documents, stock, serial numbers,
// the replaced version's status and the queued copies.
TEST_P(PurchaseSave, AFailureLateInTheSaveLeavesNothing)
{
    save(boxes());
    // A serial already stored for KOPI, which the second case tries to store again.
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('SN-X','KOPI')"_qs);
    // Collects the number table, headers with status, line count, queue size, every item's stock,
    // cost and prices, and every serial with its purchase, each as one string.
    const auto snapshot = [&] {
        return QStringList{
            figures(db(), u"select nobeli from tnomor"_qs).join(u','),
            figures(db(), u"select nobeli,sts from tbeli_m order by nobeli"_qs).join(u','),
            figures(db(), u"select count(*) from tbeli_d"_qs).join(u','),
            figures(db(), u"select count(*) from tantrian"_qs).join(u','),
            figures(db(), u"select kodebrg,stokakhir,sg,hargabeli,ht,hargajual2 from tm_barang "
                          "order by kodebrg"_qs)
                .join(u','),
            figures(db(), u"select barcode,nobeli from tbarcode order by barcode"_qs).join(u','),
        };
    };
    const QStringList before = snapshot();

    struct Case {
        const char *name;
        std::function<void(PurchaseDocument &)> spoil;
    } cases[] = {
        {"an item deleted meanwhile on the last line",
         [&](PurchaseDocument &d) {
             d.lines.append(line(u"KOPI"_qs, 1, 1000));
             // An item code that does not exist, on the last line.
             d.lines.last().kodebrg = u"HILANG"_qs;
         }},
        {"a serial number already stored",
         [](PurchaseDocument &d) {
             d.serials = {{u"SBN"_qs, u"SN-X"_qs, QDate(2026, 5, 1)}};
         }},
        {"an edit whose new version fails",
         [&](PurchaseDocument &d) {
             // Because this is an edit of purchase 1, the failure must also undo the reversal and
             // purchase 1's change of status.
             d.replaces = 1;
             d.lines.append(line(u"KOPI"_qs, 1, 1000));
             d.lines.last().kodebrg = u"HILANG"_qs;
         }},
    };
    for (const Case &c : cases) {
        PurchaseDocument doc = boxes();
        c.spoil(doc);
        EXPECT_ANY_THROW(save(doc)) << c.name;
        // Each case is compared with the snapshot taken before any case, so every failed save must
        // leave all of it untouched.
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseSave);

} // namespace
