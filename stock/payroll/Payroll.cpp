/*
 * Stores payroll runs as a header in tpenggajian_m plus one tpenggajian_d line per employee,
 * mirroring each write centrally through ctx.copy. savePayroll either replaces a loaded run or
 * takes a new number and inserts one, all inside runSave. To replace, it locks and checks the
 * header, drops the old lines with dropOldRun, updates the header and reinserts the lines.
 * deletePayroll runs the same drop and then deletes the local header. loadPayroll reads a run
 * back, employeePositions and employeesOf supply the entry lists, and total and totalTyping give
 * the sums shown.
 */
#include "Payroll.h"

#include "CashIds.h"
#include "Database.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

namespace {

Binds payrollNumberBind(qint64 number)
{
    return {{QStringLiteral(":n"), number}};
}

bool headerExists(Database &db, qint64 number)
{
    // The header counts as present when the lookup yields a valid value, and forUpdate keeps its
    // row locked until the transaction ends.
    return db
        .scalar(QStringLiteral("select notrx from tpenggajian_m where notrx=:n")
                    + db.dialect().forUpdate(),
                payrollNumberBind(number))
        .isValid();
}

QString gone(qint64 number)
{
    return QStringLiteral("Data Penggajian Nomor Transaksi ") + QString::number(number)
           + QStringLiteral(" tidak ditemukan!");
}

// Deletes the run's lines here and the lines and header centrally.
void dropOldRun(const StockContext &ctx, qint64 number)
{
    // The local header stays, so savePayroll can update it and deletePayroll deletes it
    // afterwards.
    ctx.db.execute(QStringLiteral("delete from tpenggajian_d where notrx=:n"),
                   payrollNumberBind(number));
    const QString key = quoted(ctx.central(QString::number(number)));
    ctx.copy(QStringLiteral("delete from tpenggajian_d where notrx=") + key);
    // The central header is deleted because writeHeader always inserts it centrally again, whether
    // the local write is an update or an insert.
    ctx.copy(QStringLiteral("delete from tpenggajian_m where notrx=") + key);
}

void writeHeader(const StockContext &ctx, const PayrollRun &run, qint64 number, bool loaded)
{
    const Dialect &dialect = ctx.db.dialect();
    const Binds binds{{QStringLiteral(":n"), number},
                      {QStringLiteral(":u"), ctx.userId},
                      {QStringLiteral(":h"), ctx.hostId},
                      {QStringLiteral(":v"), run.total().toVariant()},
                      {QStringLiteral(":d"), dialect.date(run.date)},
                      {QStringLiteral(":e"), dialect.dateTime(ctx.now)}};
    // A loaded run updates its existing header row, while a new run inserts one.
    if (loaded)
        ctx.db.execute(QStringLiteral("update tpenggajian_m set userid=:u,host=:h,nilai=:v,"
                                      "tgltrx=:d,tgledit=:e where notrx=:n"),
                       binds);
    else
        ctx.db.execute(QStringLiteral("insert into tpenggajian_m(notrx,userid,host,nilai,tgltrx,"
                                      "tgledit) values(:n,:u,:h,:v,:d,:e)"),
                       binds);
    // The central header carries the branch forms of the number and user, the raw host, the date
    // through quotedDate, the edit time as "yyyy/MM/dd HH:mm:ss" and the branch code.
    ctx.copy(QStringLiteral("insert into tpenggajian_m(notrx,userid,host,nilai,tgltrx,tgledit,"
                            "kodecabang) values(")
             + quoted(ctx.central(QString::number(number))) + u',' + quoted(ctx.central(ctx.userId))
             + u',' + quoted(ctx.hostId) + u',' + quoted(run.total().toSqlText()) + u','
             + quotedDate(run.date) + u','
             + quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))) + u','
             + quoted(ctx.branch) + u')');
}

void writeLine(const StockContext &ctx, qint64 number, const PayrollLine &line)
{
    // Each line takes a fresh key, so a re-saved run gets new line ids.
    const qint64 id = takeCashKey(ctx.db, CashKey::PayrollLine);
    ctx.db.execute(QStringLiteral("insert into tpenggajian_d(id,notrx,kodepegawai,gaji) "
                                  "values(:a,:b,:c,:d)"),
                   {{QStringLiteral(":a"), id},
                    {QStringLiteral(":b"), number},
                    {QStringLiteral(":c"), line.kodepegawai},
                    {QStringLiteral(":d"), line.gaji.toVariant()}});
    // The central line stores the branch form of the number in notrx and the plain number in
    // nomor.
    const QString plain = QString::number(number);
    // The central employee codes carry the branch, as the employees window writes them.
    ctx.copy(QStringLiteral("insert into tpenggajian_d(id,notrx,kodepegawai,nomor,kodecabang,gaji) "
                            "values(")
             + quoted(ctx.central(QString::number(id))) + u',' + quoted(ctx.central(plain)) + u','
             + quoted(ctx.central(line.kodepegawai)) + u',' + quoted(plain) + u','
             + quoted(ctx.branch) + u',' + quoted(line.gaji.toSqlText()) + u')');
}

} // namespace

Money PayrollRun::total() const
{
    Money sum;
    for (const PayrollLine &line : lines)
        sum += line.gaji;
    return sum;
}

Money PayrollRun::totalTyping(int row, Money typed) const
{
    Money sum = total();
    if (row >= 0 && row < lines.size())
        sum += typed - lines.at(row).gaji;
    return sum;
}

QStringList employeePositions(Database &db)
{
    QStringList positions;
    QSqlQuery q = db.exec(QStringLiteral("select jabatan from tpegawai group by jabatan "
                                         "order by jabatan"));
    while (q.next())
        positions << q.value(0).toString();
    return positions;
}

QList<PayrollLine> employeesOf(Database &db, const QString &position)
{
    // "Semua" lists every employee with no position filter and no bind.
    const bool everyone = position == u"Semua";
    QSqlQuery q = db.exec(QStringLiteral("select kodepegawai,namapegawai,jabatan from tpegawai ")
                              + (everyone ? QString() : QStringLiteral("where jabatan=:j "))
                              + QStringLiteral("order by namapegawai"),
                          everyone ? Binds{} : Binds{{QStringLiteral(":j"), position}});
    QList<PayrollLine> lines;
    while (q.next())
        lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), {}});
    return lines;
}

qint64 savePayroll(const StockContext &ctx, const PayrollRun &run)
{
    // Only a positive number counts as a loaded run, and 0 or below saves as a new one.
    const bool loaded = run.number > 0;
    return runSave(ctx.db, [&] {
        qint64 number = run.number;
        if (loaded) {
            if (!headerExists(ctx.db, number))
                throw DocumentRefused(gone(number));
            dropOldRun(ctx, number);
        } else {
            // A new number is taken inside the transaction, so a failed save rolls it back
            // together with the rows.
            number = takeCashKey(ctx.db, CashKey::PayrollNumber);
        }
        writeHeader(ctx, run, number, loaded);
        for (const PayrollLine &line : run.lines)
            writeLine(ctx, number, line);
        return number;
    });
}

PayrollRun loadPayroll(Database &db, qint64 number)
{
    PayrollRun run;
    QSqlQuery header = db.exec(QStringLiteral("select tgltrx from tpenggajian_m where notrx=:n"),
                               payrollNumberBind(number));
    // A missing header gives a default run with no lines.
    if (!header.next())
        return run;
    run.number = number;
    run.date = db.dialect().readDate(header.value(0));
    // The left join keeps lines whose employee no longer exists, with empty name and position.
    QSqlQuery lines = db.exec(QStringLiteral("select a.kodepegawai,b.namapegawai,b.jabatan,a.gaji "
                                             "from tpenggajian_d a left join tpegawai b on "
                                             "a.kodepegawai=b.kodepegawai where a.notrx=:n "
                                             "order by a.id"),
                              payrollNumberBind(number));
    while (lines.next())
        run.lines.append({lines.value(0).toString(), lines.value(1).toString(),
                          lines.value(2).toString(), Money::fromVariant(lines.value(3))});
    return run;
}

void deletePayroll(const StockContext &ctx, qint64 number)
{
    runSave(ctx.db, [&] {
        // The header is locked and checked first, so a run deleted elsewhere raises instead of
        // silently deleting nothing.
        if (!headerExists(ctx.db, number))
            throw DocumentRefused(gone(number));
        dropOldRun(ctx, number);
        ctx.db.execute(QStringLiteral("delete from tpenggajian_m where notrx=:n"),
                       payrollNumberBind(number));
    });
}
