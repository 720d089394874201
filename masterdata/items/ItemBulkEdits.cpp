/*
 * Applies the items list's bulk edits to tm_barang: a flag for one item, a category or every item,
 * the expiry of items, deletion, and a push of stock and cost to the central queue. Local
 * statements bind the value, while central copies are built as text from the same value, with ints
 * written bare and others quoted. Only flags marked copiedCentrally are queued. Most edits run
 * inside runSave; setItemLife writes locally with no save and no copy, and pushItemToCentre opens
 * its own Transaction around the queued statement only.
 */
#include "ItemBulkEdits.h"

#include "CentralCopy.h"
#include "Clock.h"
#include "Database.h"
#include "ItemWrites.h"
#include "MainState.h"
#include "Money.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "Transaction.h"

namespace {

QString centralCode(const QString &code)
{
    return quoted(centralKey(mainState().BranchCode, code));
}

QString centralValue(const QVariant &value)
{
    // For example, sellingSystemFlag(true) gives the bare text 1, while vatFlag(true) gives YA
    // passed through quoted.
    return value.typeId() == QMetaType::Int ? QString::number(value.toInt())
                                            : quoted(value.toString());
}

QString setClause(const ItemFlag &flag)
{
    // Only the value is bound; the column name is spliced into the SQL, and callers append the
    // condition after where.
    return u"update tm_barang set "_qs + flag.column + u"=:v where "_qs;
}

QString centralSet(const ItemFlag &flag)
{
    return u"update tm_barang set "_qs + flag.column + u'=' + centralValue(flag.value)
           + u" where "_qs;
}

} // namespace

ItemFlag saleStatusFlag(bool promo)
{
    return {u"stsjual"_qs, promo ? u"Promo"_qs : u"Standar"_qs};
}

ItemFlag sellingSystemFlag(bool automatic)
{
    return {u"sj"_qs, automatic ? 1 : 0};
}

ItemFlag vatFlag(bool taxed)
{
    return {u"pkp"_qs, taxed ? u"YA"_qs : u"TIDAK"_qs, true};
}

void setItemFlag(Database &db, const ItemFlag &flag, const QString &code)
{
    runSave(db, [&] {
        db.execute(setClause(flag) + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs),
                   {{u":v"_qs, flag.value}, {u":k"_qs, code}});
        if (flag.copiedCentrally)
            requestQueue()(centralSet(flag) + u"kodebrg="_qs + centralCode(code));
    });
}

void setCategoryFlag(Database &db, const ItemFlag &flag, const QString &category)
{
    runSave(db, [&] {
        // An item saved without a category may hold null or an empty text.
        db.execute(setClause(flag) + u"coalesce(kategori,'')=coalesce(:c,'')"_qs,
                   {{u":v"_qs, flag.value}, {u":c"_qs, category}});
        if (flag.copiedCentrally)
            requestQueue()(centralSet(flag) + u"kodecabang="_qs + quoted(mainState().BranchCode)
                           + u" and coalesce(kategori,'')="_qs + quoted(category));
    });
}

int itemsToChange(Database &db, const ItemFlag &flag)
{
    return db
        .scalar(u"select count(*) from tm_barang where "_qs + flag.column + u" is null or "_qs
                    + flag.column + u"<>:v"_qs,
                {{u":v"_qs, flag.value}})
        .toInt();
}

void setAllItemsFlag(Database &db, const ItemFlag &flag)
{
    runSave(db, [&] {
        db.execute(u"update tm_barang set "_qs + flag.column + u"=:v"_qs, {{u":v"_qs, flag.value}});
        if (flag.copiedCentrally)
            requestQueue()(centralSet(flag) + u"kodecabang="_qs + quoted(mainState().BranchCode));
    });
}

QDate lifeEnd(ItemLife life)
{
    const QDate today = Clock::today();
    return life == ItemLife::Active ? today.addYears(10) : today;
}

namespace {

void writeLife(Database &db, const QString &code, const QDate &end)
{
    db.execute(u"update tm_barang set expired=:e where "_qs
                   + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs),
               {{u":e"_qs, db.dialect().date(end)}, {u":k"_qs, code}});
}

} // namespace

void setItemLife(Database &db, const QString &code, ItemLife life)
{
    writeLife(db, code, lifeEnd(life));
}

void setItemsLife(Database &db, const QStringList &codes, ItemLife life)
{
    const QDate end = lifeEnd(life);
    // The queue is taken once, outside the save, and every code's copy goes through it.
    const CentralCopy queue = requestQueue();
    runSave(db, [&] {
        for (const QString &code : codes) {
            writeLife(db, code, end);
            // The central copy formats the date with quotedDate, while the local write uses the
            // dialect's date.
            queue(u"update tm_barang set expired="_qs + quotedDate(end) + u" where kodebrg="_qs
                  + centralCode(code));
        }
    });
}

void deleteItems(Database &db, const QStringList &codes)
{
    runSave(db, [&] {
        for (const QString &code : codes)
            deleteItem(db, code);
    });
}

bool pushItemToCentre(Database &db, const QString &code)
{
    QSqlQuery query = db.exec(u"select stokakhir,hargabeli from tm_barang where "_qs
                                  + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs),
                              {{u":k"_qs, code}});
    // An unknown code returns false before any transaction opens, so nothing is queued.
    if (!query.next())
        return false;
    const Money stock = Money::fromVariant(query.value(0));
    const Money cost = Money::fromVariant(query.value(1));
    // The select is finished before the transaction opens; only the queued statement runs inside
    // it, and there is no local write.
    query.finish();
    Transaction transaction(db);
    requestQueue()(u"update tm_barang set stokakhir="_qs + stock.toSqlText() + u",hargabeli="_qs
                   + cost.toSqlText() + u" where kodebrg="_qs + centralCode(code));
    transaction.commit();
    return true;
}
