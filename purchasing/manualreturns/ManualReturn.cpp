/*
 * Saves, loads and deletes manual sales returns kept as a header row in tmanualrj_m and line rows
 * in tmanualrj_d, and sends each write as literal SQL through ctx.copy for the central copy. A
 * save runs inside runSave. An edit first locks and checks the header and refuses lines whose item
 * is gone. It then rewrites the header, undoes the old lines (stock back, local and central rows
 * deleted), inserts the central header and writes each line with its stock posting. Loading skips
 * and counts lines whose item no longer exists. Deleting reuses the same undo step.
 */
#include "ManualReturn.h"

#include "Database.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Every statement here keys on the return number through the single placeholder :n.
Binds numberBind(qint64 number)
{
    return {{QStringLiteral(":n"), number}};
}

QString centralNumber(const StockContext &ctx, qint64 number)
{
    return quoted(ctx.central(QString::number(number)));
}

void requireHeader(const StockContext &ctx, qint64 number)
{
    // The forUpdate suffix from the dialect locks the header row for the rest of the transaction,
    // so a concurrent save or delete of the same number waits here.
    const QVariant found =
        ctx.db.scalar(QStringLiteral("select noret from tmanualrj_m where noret=:n")
                          + ctx.db.dialect().forUpdate(),
                      numberBind(number));
    // No matching row leaves the scalar invalid, and the save or delete is refused before anything
    // is written.
    if (!found.isValid())
        throw DocumentRefused(QStringLiteral("Manual Return Jual Nomor ") + QString::number(number)
                              + QStringLiteral(" tidak ditemukan!"));
}

// An edit may not drop lines that the window could not load.
void refuseMissingItems(const StockContext &ctx, qint64 number)
{
    // The left join leaves b.kodebrg null for lines whose code has no tm_barang row. These are the
    // lines loadManualReturn skips, so one or more of them means an edit would silently drop them.
    const qlonglong missing =
        ctx.db
            .scalar(QStringLiteral("select count(*) from tmanualrj_d a left join tm_barang b on "
                                   "a.kodebrg=b.kodebrg where a.noret=:n and b.kodebrg is null"),
                    numberBind(number))
            .toLongLong();
    if (missing > 0)
        throw DocumentRefused(QStringLiteral("Manual Return Jual Nomor ") + QString::number(number)
                              + QStringLiteral(" memuat barang yang sudah dihapus dari Data "
                                               "Barang; return ini tidak dapat diedit!"));
}

// Takes the stored lines' stock back and deletes them, here and centrally.
void undoLines(const StockContext &ctx, qint64 number)
{
    // Ordered by id, like the load, so lines are undone in the order they were written.
    QSqlQuery old = ctx.db.exec(
        QStringLiteral("select kodebrg,jumlah,kali from tmanualrj_d where noret=:n order by id"),
        numberBind(number));
    // All rows are gathered before any stock is posted, so postStock's own statements run only
    // after this query has been read to the end.
    QList<std::pair<QString, Money>> lines;
    while (old.next())
        lines.append({old.value(0).toString(),
                      Money::fromVariant(old.value(1)) * Money::fromVariant(old.value(2))});
    for (const auto &[code, quantity] : lines)
        postStock(ctx, code, -quantity, StockRule::SkipNoStock);
    ctx.db.execute(QStringLiteral("delete from tmanualrj_d where noret=:n"), numberBind(number));
    // The central header is deleted too. A save re-inserts it afterwards with centralHeader, and a
    // delete leaves it gone.
    ctx.copy(QStringLiteral("delete from tmanualrj_d where noret=") + centralNumber(ctx, number));
    ctx.copy(QStringLiteral("delete from tmanualrj_m where noret=") + centralNumber(ctx, number));
}

void writeHeader(const StockContext &ctx, const ManualReturn &doc, qint64 number, bool edit,
                 const ManualReturnTotals &totals)
{
    const Dialect &dialect = ctx.db.dialect();
    // One set of binds serves both the update and the insert. tgledit is always the save time
    // ctx.now, not the document date.
    const Binds binds{{QStringLiteral(":n"), number},
                      {QStringLiteral(":m"), doc.idmember},
                      {QStringLiteral(":d"), dialect.dateTime(doc.date)},
                      {QStringLiteral(":e"), dialect.dateTime(ctx.now)},
                      {QStringLiteral(":v"), totals.value.toVariant()},
                      {QStringLiteral(":c"), totals.cost.toVariant()},
                      {QStringLiteral(":u"), ctx.userId},
                      {QStringLiteral(":h"), ctx.hostId}};
    // An edit updates the existing local header in place instead of deleting it, so its number
    // stays taken throughout the transaction.
    if (edit)
        ctx.db.execute(QStringLiteral("update tmanualrj_m set idmember=:m,tglret=:d,tgledit=:e,"
                                      "nilaijual=:v,nilaibeli=:c,userid=:u,host=:h where noret=:n"),
                       binds);
    else
        ctx.db.execute(QStringLiteral("insert into tmanualrj_m(noret,idmember,tglret,tgledit,"
                                      "nilaijual,nilaibeli,userid,host) "
                                      "values(:n,:m,:d,:e,:v,:c,:u,:h)"),
                       binds);
}

QString centralHeader(const StockContext &ctx, const ManualReturn &doc, qint64 number,
                      const ManualReturnTotals &totals)
{
    // The central row adds kodecabang from ctx.branch and stores tglret as the date only, while
    // the local row binds the full date-time.
    return QStringLiteral("insert into tmanualrj_m(noret,idmember,tglret,tgledit,nilaijual,"
                          "nilaibeli,userid,host,kodecabang) values(")
           + centralNumber(ctx, number) + u',' + quoted(ctx.central(doc.idmember)) + u','
           + quotedDate(doc.date.date()) + u',' + quoted(centralDateTime(ctx.now)) + u','
           + quoted(totals.value.toSqlText()) + u',' + quoted(totals.cost.toSqlText()) + u','
           + quoted(ctx.central(ctx.userId)) + u',' + quoted(ctx.hostId) + u',' + quoted(ctx.branch)
           + u')';
}

void writeLine(const StockContext &ctx, qint64 number, const ManualReturnLine &line)
{
    // Stock is posted first because postStock's result is stored as sa in both the local and the
    // central line row. baseQuantity is positive, so returned goods go back into stock.
    const Money sa = postStock(ctx, line.kodebrg(), line.baseQuantity(), StockRule::SkipNoStock);
    ctx.db.execute(QStringLiteral("insert into tmanualrj_d(noret,kodebrg,jumlah,hargajual,"
                                  "hargabeli,total,keterangan,sat,kali,gol,sa) "
                                  "values(:n,:k,:j,:h,:b,:t,:d,:s,:x,:g,:a)"),
                   {{QStringLiteral(":n"), number},
                    {QStringLiteral(":k"), line.kodebrg()},
                    {QStringLiteral(":j"), line.jumlah.toVariant()},
                    {QStringLiteral(":h"), line.hargajual.toVariant()},
                    {QStringLiteral(":b"), line.hargabeli.toVariant()},
                    {QStringLiteral(":t"), line.total().toVariant()},
                    {QStringLiteral(":d"), line.keterangan},
                    {QStringLiteral(":s"), line.satuan},
                    {QStringLiteral(":x"), line.pecahan.toVariant()},
                    {QStringLiteral(":g"), line.wholesale ? 1 : 0},
                    {QStringLiteral(":a"), sa.toVariant()}});
    const auto text = [](Money m) { return quoted(m.toSqlText()); };
    // The central line also carries nomor (the return number as text) and gol as the text "1" or
    // "0", besides the kodecabang of the branch.
    ctx.copy(QStringLiteral("insert into tmanualrj_d(noret,kodebrg,sa,jumlah,hargajual,hargabeli,"
                            "total,sat,kali,nomor,gol,kodecabang,keterangan) values(")
             + centralNumber(ctx, number) + u',' + quoted(ctx.central(line.kodebrg())) + u','
             + text(sa) + u',' + text(line.jumlah) + u',' + text(line.hargajual) + u','
             + text(line.hargabeli) + u',' + text(line.total()) + u',' + quoted(line.satuan) + u','
             + text(line.pecahan) + u',' + quoted(QString::number(number)) + u','
             + quoted(line.wholesale ? QStringLiteral("1") : QStringLiteral("0")) + u','
             + quoted(ctx.branch) + u',' + quoted(line.keterangan) + u')');
}

qint64 nextNumber(Database &db)
{
    // The lock on the max read keeps two stations from taking the same next number at once. On an
    // empty table max is null, which toLongLong reads as 0.
    const qint64 highest =
        db.scalar(QStringLiteral("select max(noret) from tmanualrj_m") + db.dialect().forUpdate())
            .toLongLong();
    // The highest number is raised through aboveFloor for this table and column before 1 is added.
    return aboveFloor(db, QStringLiteral("tmanualrj_m"), QStringLiteral("noret"), highest) + 1;
}

} // namespace

qint64 saveManualReturn(const StockContext &ctx, const ManualReturn &doc)
{
    // Number 0 or below means a new return; a positive number is an edit of that saved return.
    const bool edit = doc.number > 0;
    // Totals come from the window's lines once, before the transaction, and go to both header
    // rows.
    const ManualReturnTotals totals = manualReturnTotals(doc.lines);
    return runSave(ctx.db, [&] {
        qint64 number = doc.number;
        if (edit) {
            // The lock and both refusals happen before any write, so a refused edit changes
            // nothing.
            requireHeader(ctx, number);
            refuseMissingItems(ctx, number);
        } else {
            number = nextNumber(ctx.db);
        }
        writeHeader(ctx, doc, number, edit, totals);
        // The undo must follow writeHeader and precede the central header insert: undoLines
        // deletes the central header, and running it later would remove the new one.
        if (edit)
            undoLines(ctx, number);
        ctx.copy(centralHeader(ctx, doc, number, totals));
        for (const ManualReturnLine &line : doc.lines)
            writeLine(ctx, number, line);
        // Runs last, once every line's stock has been posted under this number.
        snapshotStockValue(ctx.db, QStringLiteral("tmanualrj_m"), QStringLiteral("noret"), number);
        return number;
    });
}

std::optional<ManualReturn> loadManualReturn(Database &db, qint64 number, int *missingItems)
{
    QSqlQuery header =
        db.exec(QStringLiteral("select idmember,tglret from tmanualrj_m where noret=:n"),
                numberBind(number));
    // No header row means no such return. Lines without a header are never read.
    if (!header.next())
        return std::nullopt;
    ManualReturn doc;
    doc.number = number;
    doc.idmember = header.value(0).toString();
    doc.date = db.dialect().readDateTime(header.value(1));
    QSqlQuery q = db.exec(QStringLiteral("select kodebrg,jumlah,hargajual,hargabeli,keterangan,sat,"
                                         "kali,gol from tmanualrj_d where noret=:n order by id"),
                          numberBind(number));
    // Rows are collected first because readItem runs its own query for each line.
    QList<QSqlRecord> rows;
    while (q.next())
        rows.append(q.record());
    int missing = 0;
    // A line whose item was deleted is counted and left out. A later save of this document is
    // refused by refuseMissingItems for the same lines.
    for (const QSqlRecord &row : rows) {
        const std::optional<ItemRecord> item = readItem(db, row.value(0).toString());
        if (!item) {
            ++missing;
            continue;
        }
        ManualReturnLine line;
        line.item = *item;
        line.jumlah = Money::fromVariant(row.value(1));
        line.hargajual = Money::fromVariant(row.value(2));
        line.hargabeli = Money::fromVariant(row.value(3)); // already one line unit's cost
        line.keterangan = row.value(4).toString();
        line.satuan = row.value(5).toString();
        // A stored kali of 0 or less reads as 1, keeping baseQuantity and cost from collapsing to
        // zero.
        line.pecahan = std::max(Money::fromVariant(row.value(6)), Money(1));
        line.wholesale = row.value(7).toInt() == 1;
        // The level is not stored, so it is recovered by matching the saved price against the
        // item's current level prices.
        line.level = levelOfSavedPrice(*item, line.hargajual, line.wholesale);
        doc.lines.append(line);
    }
    // The pointer is optional; the count is written only when one is given.
    if (missingItems)
        *missingItems = missing;
    return doc;
}

void deleteManualReturn(const StockContext &ctx, qint64 number)
{
    // The header is locked and checked, the lines' stock is taken back and the lines are deleted
    // locally and centrally, and only then is the local header removed. The central header was
    // already deleted by undoLines.
    runSave(ctx.db, [&] {
        requireHeader(ctx, number);
        undoLines(ctx, number);
        ctx.db.execute(QStringLiteral("delete from tmanualrj_m where noret=:n"),
                       numberBind(number));
    });
}
