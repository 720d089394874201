/*
 * Reads the three warning lists from the local tables: low stock directly, and unpaid sales and
 * purchases through one shared reader that binds the due bound and maps each row in column order.
 */
#include "Warnings.h"

#include "Database.h"

#include <QSqlQuery>

namespace {

// Due by tomorrow: before the day after. Under "sqlite-3" a due date is seconds that may
// carry a time of day, so the bound is the start of the day after tomorrow.
Binds dueBound(Database &db, const QDate &today)
{
    return {{QStringLiteral(":after"), db.dialect().date(today.addDays(2))}};
}

// Reads each row's columns by position, so the select list must follow this order; the phone
// column is read only when withPhone is set, and every later field then shifts by one.
QList<DueDocument> dueDocuments(Database &db, const QString &sql, const QDate &today,
                                bool withPhone)
{
    QList<DueDocument> documents;
    QSqlQuery q = db.exec(sql, dueBound(db, today));
    const Dialect &d = db.dialect();
    while (q.next()) {
        int c = 0;
        DueDocument doc;
        doc.number = q.value(c++).toString();
        doc.date = d.readDate(q.value(c++));
        doc.partyId = q.value(c++).toString();
        doc.partyName = q.value(c++).toString();
        if (withPhone)
            doc.phone = q.value(c++).toString();
        doc.value = Money::fromVariant(q.value(c++));
        doc.paid = Money::fromVariant(q.value(c++));
        doc.paymentType = q.value(c++).toString();
        doc.due = d.readDate(q.value(c++));
        documents.append(doc);
    }
    return documents;
}

} // namespace

// Compares each item's closing stock with its own minimum, so an item standing exactly at its
// minimum is listed too.
QList<LowStockItem> lowStockItems(Database &db)
{
    QList<LowStockItem> items;
    QSqlQuery q = db.exec(QStringLiteral("select KodeBrg,NamaBrg,StokAkhir,Stokmin,Satuan from "
                                         "tm_barang where stokakhir <= stokmin"));
    while (q.next()) {
        items.append({q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)),
                      Money::fromVariant(q.value(3)), q.value(4).toString()});
    }
    return items;
}

// Example: today the 10th binds :after to the 12th, so a sale due on the 11th or earlier whose
// paid value is below its value is listed; the left join keeps a sale whose member row is missing.
QList<DueDocument> dueSales(Database &db, const QDate &today)
{
    return dueDocuments(
        db,
        QStringLiteral("select a.NoJual,a.TglJual,a.IDMember,b.Namamember,b.telp,a.Nilaijual,"
                       "a.nilaibayar,a.TipeBayar,a.JatuhTempo from tjual_m a left join tmember b "
                       "on a.IdMember=b.IdMember where a.nilaibayar < a.nilaijual "
                       "and a.jatuhtempo < :after order by a.TglJual asc,a.NoJual asc"),
        today, true);
}

// Like dueSales but without a phone column, so withPhone is false and the reader skips that field.
QList<DueDocument> duePurchases(Database &db, const QDate &today)
{
    return dueDocuments(
        db,
        QStringLiteral("select a.Nobeli,a.Tglbeli,a.kodesupplier,b.Namasupplier,a.Nilaibeli,"
                       "a.nilaibayar,a.TipeBayar,a.JatuhTempo from tbeli_m a left join tsupplier "
                       "b on a.kodesupplier=b.kodesupplier where a.nilaibayar < a.nilaibeli "
                       "and a.jatuhtempo < :after order by a.Tglbeli asc,a.Nobeli asc"),
        today, false);
}
