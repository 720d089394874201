/*
 * Saves, loads and deletes disposal documents: a tbuang_m header numbered from the nobuang counter
 * and tbuang_d lines, each taking its quantity out of stock. Every write runs inside runSave and
 * mirrors itself to the central copy as literal SQL through ctx.copy, with keys passed through
 * ctx.central. Changing a loaded document locks its header, gives back the old lines' stock and
 * deletes them, then writes the new lines as for a new one, so a change is a replace.
 */
#include "Disposal.h"

#include "Database.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

namespace {

const QString Counter = QStringLiteral("nobuang");

Binds numberBind(qint64 number)
{
    return {{QStringLiteral(":n"), number}};
}

// The read uses the dialect's forUpdate, so the header stays locked for the rest of the
// transaction; an invalid result means no row and refuses the document.
void requireHeader(const StockContext &ctx, qint64 number)
{
    const QVariant found =
        ctx.db.scalar(QStringLiteral("select nobuang from tbuang_m where nobuang=:n")
                          + ctx.db.dialect().forUpdate(),
                      numberBind(number));
    if (!found.isValid())
        throw DocumentRefused(QStringLiteral("Data Pembuangan dengan Nomor ")
                              + QString::number(number) + QStringLiteral(" tidak ditemukan!"));
}

// Gives the stored lines' stock back and deletes them, here and centrally.
void undoLines(const StockContext &ctx, qint64 number)
{
    QSqlQuery old =
        ctx.db.exec(QStringLiteral("select kodebrg,jumlah from tbuang_d where nobuang=:n "
                                   "order by id"),
                    numberBind(number));
    // All lines are read into memory before any stock is posted, so postStock's own statements
    // never run while this query is still being read.
    QList<std::pair<QString, Money>> lines;
    while (old.next())
        lines.append({old.value(0).toString(), Money::fromVariant(old.value(1))});
    for (const auto &[code, quantity] : lines)
        postStock(ctx, code, quantity, StockRule::SkipNoStock);
    ctx.db.execute(QStringLiteral("delete from tbuang_d where nobuang=:n"), numberBind(number));
    const QString key = quoted(ctx.central(QString::number(number)));
    ctx.copy(QStringLiteral("delete from tbuang_d where nobuang=") + key);
    // The local header stays: the save updates it and deleteDisposal deletes it afterwards. The
    // central header is deleted here, and the save inserts it again.
    ctx.copy(QStringLiteral("delete from tbuang_m where nobuang=") + key);
}

void writeHeader(const StockContext &ctx, const Disposal &disposal, qint64 number, bool loaded)
{
    const Dialect &dialect = ctx.db.dialect();
    const Binds binds{{QStringLiteral(":n"), number},
                      {QStringLiteral(":d"), dialect.dateTime(disposal.date)},
                      {QStringLiteral(":e"), dialect.dateTime(ctx.now)},
                      {QStringLiteral(":v"), disposal.value().toVariant()},
                      {QStringLiteral(":u"), ctx.userId},
                      {QStringLiteral(":h"), ctx.hostId}};
    if (loaded)
        ctx.db.execute(QStringLiteral("update tbuang_m set tglbuang=:d,tgledit=:e,nilaibuang=:v,"
                                      "userid=:u,host=:h where nobuang=:n"),
                       binds);
    else
        ctx.db.execute(QStringLiteral("insert into tbuang_m(nobuang,tglbuang,tgledit,nilaibuang,"
                                      "userid,host) values(:n,:d,:e,:v,:u,:h)"),
                       binds);
}

// The central row also carries the branch; the date goes as a date only, while the local row
// stores the full date-time.
QString centralHeader(const StockContext &ctx, const Disposal &disposal, qint64 number)
{
    return QStringLiteral("insert into tbuang_m(nobuang,tglbuang,tgledit,nilaibuang,userid,host,"
                          "kodecabang) values(")
           + quoted(ctx.central(QString::number(number))) + u',' + quotedDate(disposal.date.date())
           + u',' + quoted(centralDateTime(ctx.now)) + u',' + disposal.value().toSqlText() + u','
           + quoted(ctx.central(ctx.userId)) + u',' + quoted(ctx.hostId) + u',' + quoted(ctx.branch)
           + u')';
}

void writeLine(const StockContext &ctx, qint64 number, int counter, const DisposalLine &line)
{
    // The quantity leaves stock with a minus sign; the value postStock returns is stored on the
    // line as sa, here and centrally.
    const Money sa = postStock(ctx, line.kodebrg, -line.jumlah, StockRule::SkipNoStock);
    ctx.db.execute(QStringLiteral("insert into tbuang_d(nobuang,kodebrg,jumlah,hargajual,total,"
                                  "keterangan,sa) values(:b,:c,:d,:e,:f,:g,:h)"),
                   {{QStringLiteral(":b"), number},
                    {QStringLiteral(":c"), line.kodebrg},
                    {QStringLiteral(":d"), line.jumlah.toVariant()},
                    {QStringLiteral(":e"), line.hargajual.toVariant()},
                    {QStringLiteral(":f"), line.total().toVariant()},
                    {QStringLiteral(":g"), line.keterangan},
                    {QStringLiteral(":h"), sa.toVariant()}});
    const QString plain = QString::number(number);
    // The central line id joins the number and the 1-based line counter: document 15's third line
    // is keyed "15-3" before ctx.central.
    ctx.copy(
        QStringLiteral("insert into tbuang_d(id,nobuang,kodebrg,sa,jumlah,hargajual,total,nomor,"
                       "kodecabang,keterangan) values(")
        + quoted(ctx.central(plain + u'-' + QString::number(counter))) + u','
        + quoted(ctx.central(plain)) + u',' + quoted(ctx.central(line.kodebrg)) + u','
        + sa.toSqlText() + u',' + line.jumlah.toSqlText() + u',' + line.hargajual.toSqlText() + u','
        + line.total().toSqlText() + u',' + quoted(plain) + u',' + quoted(ctx.branch) + u','
        + quoted(line.keterangan) + u')');
}

} // namespace

// Sum of the line totals; zero for a document with no lines.
Money Disposal::value() const
{
    Money sum;
    for (const DisposalLine &line : lines)
        sum += line.total();
    return sum;
}

Money Disposal::quantity() const
{
    Money sum;
    for (const DisposalLine &line : lines)
        sum += line.jumlah;
    return sum;
}

qint64 saveDisposal(const StockContext &ctx, const Disposal &disposal)
{
    // Lines are checked before the transaction opens, so a zero or negative quantity or a negative
    // price refuses the whole document with nothing written.
    for (const DisposalLine &line : disposal.lines) {
        if (line.jumlah <= Money())
            throw DocumentRefused(
                QStringLiteral("Jumlah %1 harus lebih dari 0!").arg(line.namabrg));
        if (line.hargajual.isNegative())
            throw DocumentRefused(
                QStringLiteral("Harga Beli %1 tidak boleh kurang dari 0!").arg(line.namabrg));
    }
    // A number above 0 means a stored document to change; 0 takes the next number inside the
    // transaction.
    const bool loaded = disposal.number > 0;
    return runSave(ctx.db, [&] {
        qint64 number = disposal.number;
        if (loaded)
            requireHeader(ctx, number);
        else
            number = takeNumber(ctx.db, Counter);
        writeHeader(ctx, disposal, number, loaded);
        // Old lines are undone after the header is rewritten and before the new lines post, so
        // their stock is given back before it is taken again.
        if (loaded)
            undoLines(ctx, number);
        ctx.copy(centralHeader(ctx, disposal, number));
        int counter = 0;
        for (const DisposalLine &line : disposal.lines)
            writeLine(ctx, number, ++counter, line);
        snapshotStockValue(ctx.db, QStringLiteral("tbuang_m"), QStringLiteral("nobuang"), number);
        return number;
    });
}

// An empty Disposal with number 0 when no header is found; the left join keeps lines whose item is
// no longer in tm_barang, with empty name and unit.
Disposal loadDisposal(Database &db, qint64 number)
{
    Disposal disposal;
    QSqlQuery header = db.exec(QStringLiteral("select tglbuang from tbuang_m where nobuang=:n"),
                               numberBind(number));
    if (!header.next())
        return disposal;
    disposal.number = number;
    disposal.date = db.dialect().readDateTime(header.value(0));
    QSqlQuery lines =
        db.exec(QStringLiteral("select a.kodebrg,b.namabrg,b.satuan,a.jumlah,"
                               "a.hargajual,a.keterangan from tbuang_d a left join "
                               "tm_barang b on a.kodebrg=b.kodebrg where a.nobuang=:n "
                               "order by a.id"),
                numberBind(number));
    while (lines.next()) {
        disposal.lines.append({lines.value(0).toString(), lines.value(1).toString(),
                               lines.value(2).toString(), Money::fromVariant(lines.value(3)),
                               Money::fromVariant(lines.value(4)), lines.value(5).toString()});
    }
    return disposal;
}

// Locks the header, gives back the lines' stock and deletes the lines here and centrally, then the
// local header; a missing header refuses the delete.
void deleteDisposal(const StockContext &ctx, qint64 number)
{
    runSave(ctx.db, [&] {
        requireHeader(ctx, number);
        undoLines(ctx, number);
        ctx.db.execute(QStringLiteral("delete from tbuang_m where nobuang=:n"), numberBind(number));
    });
}
