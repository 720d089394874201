/*
 * Lists, adds and deletes an item's further barcodes in tbarcode, pairing each write with a
 * statement queued for the central database. Adding and deleting run through runSave, so the local
 * write and its queued copy share one transaction. addBarcode reports a refusal kind that
 * barcodeRefusalText turns into the message. Local lookups compare codes through the dialect's
 * sameCode, while central statements carry the branch-prefixed item key.
 */
#include "ItemBarcodes.h"

#include "CentralCopy.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"
#include "SaveRun.h"

QStringList itemBarcodes(Database &db, const QString &itemCode, bool withSerials)
{
    // Without withSerials, only rows whose xpr is null are listed.
    QSqlQuery query =
        db.exec(QStringLiteral("select barcode from tbarcode where ")
                    + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs)
                    + (withSerials ? QString() : u" and xpr is null"_qs) + u" order by barcode"_qs,
                {{u":k"_qs, itemCode}});
    QStringList barcodes;
    while (query.next())
        barcodes << query.value(0).toString();
    return barcodes;
}

BarcodeAdding addBarcode(Database &db, const QString &barcode, const QString &itemCode)
{
    const QString b = barcode.trimmed();
    if (b.isEmpty())
        return {BarcodeRefusal::Blank, {}};
    const Dialect &d = db.dialect();
    const Binds key{{u":b"_qs, b}};
    // As a save, the counter row first: a till's sale of a serial locks the barcode rows too.
    return runSave(db, [&]() -> BarcodeAdding {
        // The item code check comes first, so a barcode that is also an item's code reports that
        // item's name rather than Taken. The tbarcode check has no xpr filter, so it also catches
        // serial numbers.
        const QVariant name = db.scalar(
            u"select namabrg from tm_barang where "_qs + d.sameCode(u"kodebrg"_qs, u":b"_qs), key);
        if (name.isValid())
            return {BarcodeRefusal::ItemCode, name.toString()};
        if (db.scalar(u"select 1 from tbarcode where "_qs + d.sameCode(u"barcode"_qs, u":b"_qs),
                      key)
                .isValid())
            return {BarcodeRefusal::Taken, {}};
        db.execute(u"insert into tbarcode (barcode,kodebrg) values(:b,:k)"_qs,
                   {{u":b"_qs, b}, {u":k"_qs, itemCode}});
        // The central statement is plain text: the barcode goes in as trimmed, and the item code
        // goes in prefixed with the branch code.
        requestQueue()(u"insert into tbarcode (barcode,kodebrg) values("_qs + quoted(b) + u','
                       + quoted(centralKey(mainState().BranchCode, itemCode)) + u')');
        return {};
    });
}

QString barcodeRefusalText(const BarcodeAdding &adding, const QString &barcode)
{
    // Trimmed as in addBarcode, so the message shows the barcode as it was checked.
    const QString b = barcode.trimmed();
    switch (adding.refusal) {
    case BarcodeRefusal::None:
        return {};
    case BarcodeRefusal::Blank:
        return u"Barcode belum diisi!"_qs;
    case BarcodeRefusal::ItemCode:
        return u"Barcode "_qs + b + u" sudah dipakai untuk produk : "_qs + adding.itemName;
    case BarcodeRefusal::Taken:
        return u"Barcode "_qs + b + u" sudah ada!"_qs;
    }
    return {};
}

void deleteBarcode(Database &db, const QString &barcode, const QString &itemCode)
{
    runSave(db, [&] {
        db.execute(u"delete from tbarcode where barcode=:b and "_qs
                       + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs),
                   {{u":b"_qs, barcode}, {u":k"_qs, itemCode}});
        // Barcodes are not prefixed centrally: the branch's item code keeps other branches'
        // rows of the same barcode out of reach.
        requestQueue()(u"delete from tbarcode where barcode="_qs + quoted(barcode)
                       + u" and kodebrg="_qs
                       + quoted(centralKey(mainState().BranchCode, itemCode)));
    });
}
