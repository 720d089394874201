/*
 * Shared steps for the writers of stock documents. StockContext gathers the station's database,
 * central-copy queue, branch, user, host, no-stock categories and one timestamp, and forSave first
 * checks whether the save is still allowed. postStock reads an item and applies its change as a
 * relative update. It then reads the stored stock back and queues the central copy with that
 * absolute value. takeNumber and snapshotStockValue work on the caller's Database inside the
 * caller's transaction.
 */
#include "StockPosting.h"

#include "Clock.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"

#include <QSqlQuery>

StockContext StockContext::of(MainState &state)
{
    // now is read once here, so every row written with one context carries the same time.
    return {state.CN1,        requestQueue(),          state.BranchCode, state.UserId,
            state.HostId,     state.NoStockCategories, Clock::now()};
}

StockContext StockContext::forSave(MainState &state, const QWidget *window)
{
    // A refusal raises before any context exists, so a refused save never reaches the database.
    if (const std::optional<QString> refusal = saveRefusal(state, window))
        throw DocumentRefused(*refusal);
    return of(state);
}

bool StockContext::keepsNoStock(const QString &category) const
{
    // Categories compare case-insensitively, so a category "abc" matches an entry "ABC".
    const QString upper = category.toUpper();
    for (const QString &entry : noStockCategories) {
        if (entry.toUpper() == upper)
            return true;
    }
    return false;
}

qint64 takeNumber(Database &db, const QString &counter)
{
    // The counter name is spliced into the SQL text, not bound, so it must be a tnomor column
    // name. Incrementing before reading makes the select return the number just reserved.
    db.execute(QStringLiteral("update tnomor set %1=%1+1").arg(counter));
    return db.scalar(QStringLiteral("select %1 from tnomor").arg(counter)).toLongLong();
}

Money postStock(const StockContext &ctx, const QString &code, Money delta, StockRule rule,
                const QDateTime &touched)
{
    const Binds key{{QStringLiteral(":k"), code}};
    QSqlQuery item =
        ctx.db.exec(QStringLiteral("select stokakhir,kategori from tm_barang where kodebrg=:k"), key);
    // An unknown code changes nothing and queues no central copy.
    if (!item.next())
        return Money();
    const Money stock = Money::fromVariant(item.value(0));
    // A no-stock item under SkipNoStock keeps its stock untouched and gets no central copy.
    if (rule == StockRule::SkipNoStock && ctx.keepsNoStock(item.value(1).toString()))
        return stock;

    Binds binds = key;
    binds.append({QStringLiteral(":d"), delta.toVariant()});
    // The update adds to the stored value instead of writing a computed one, so changes saved
    // meanwhile by other stations survive.
    QString sql = QStringLiteral("update tm_barang set stokakhir=stokakhir+:d");
    if (touched.isValid()) {
        sql += QStringLiteral(",tgledit=:t");
        binds.append({QStringLiteral(":t"), ctx.db.dialect().dateTime(touched)});
    }
    ctx.db.execute(sql + QStringLiteral(" where kodebrg=:k"), binds);
    // The stock is read back after the update so the returned value and the central copy include
    // every change already stored.
    const Money after = Money::fromVariant(
        ctx.db.scalar(QStringLiteral("select stokakhir from tm_barang where kodebrg=:k"), key));
    // The central row gets the absolute value, keyed by the code's branch form.
    ctx.copy(QStringLiteral("update tm_barang set stokakhir=") + quoted(after.toSqlText())
             + QStringLiteral(" where kodebrg=") + quoted(ctx.central(code)));
    return after;
}

void snapshotStockValue(Database &db, const QString &table, const QString &keyColumn,
                        qint64 number)
{
    // Read apart from the update: a plain read locks no item, where a subquery of the update
    // would hold every item row against the other stations' saves. The value goes back as the
    // database gave it, so it is stored exactly as the sum was.
    const QVariant value =
        db.scalar(QStringLiteral("select sum(hargabeli*stokakhir) from tm_barang"));
    // The table and key column are spliced into the SQL text, while the number and value are
    // bound. No central copy is queued.
    db.execute(QStringLiteral("update %1 set ss=:v where %2=:n").arg(table, keyColumn),
               {{QStringLiteral(":v"), value}, {QStringLiteral(":n"), number}});
}
