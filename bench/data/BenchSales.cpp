/*
 * Builds a walk-in cash sale and saves sales with hand-written statements, for comparison with the
 * program's own save. The BareSale constructor prepares every statement once against the database.
 * save then runs them in a fixed order inside one transaction: counter, number, member lock,
 * header, points, payment, then stock and line for each sale line, and finally the stock snapshot.
 * A queue row is written after the header, the member read-back, the payment and each stock change
 * and line. That gives three queue rows plus two for every line.
 */
#include "BenchSales.h"

#include "SalePricing.h"
#include "Transaction.h"

SaleDocument walkInCashSale(const QList<SaleLine> &lines)
{
    SaleDocument sale;
    sale.memberId = u"1"_qs;
    sale.memberName = u"UMUM"_qs;
    sale.saleDate = QDateTime::currentDateTime();
    sale.dueDate = sale.saleDate.date();
    sale.lines = lines;
    TotalsInput in;
    in.memberId = sale.memberId;
    sale.totals = computeTotals(sale.lines, in);
    // The single cash payment equals the amount due, so the sale is paid in full with nothing left
    // over.
    sale.payment.lines = {{u"TUNAI"_qs, sale.amountDue()}};
    return sale;
}

// Each statement is prepared once here and reused for every save; the member query adds the
// dialect's lock clause so the member row is held until commit.
BareSale::BareSale(Database &db)
    : m_db(db), counter(db, u"update tnomor set nojual=nojual+1"_qs),
      number(db, u"select nojual from tnomor"_qs),
      member(db, u"select email from tmember where idmember=?"_qs + db.dialect().forUpdate()),
      header(db, u"insert into tjual_m(nojual,noasal,sts,idmember,alias,tgljual,tgledit,"
                 "nilaijual,nilaibeli,ppng,nilaibayar,bayarnett,nilaiongkir,nilaidonasi,"
                 "nilaisaldo,diskon,berat,epoin,denda,userid,host,tipebayar,jatuhtempo,"
                 "expedisi,tipex) values(?,?,'Asli',?,'',?,?,?,?,0,?,?,0,0,0,0,0,0,0,?,?,"
                 "'Lunas',?,'-','-')"_qs),
      points(db, u"update tmember set poin=poin+?,kelpoin=?,telp=? where idmember=?"_qs),
      memberBack(db, u"select poin,kelpoin,email from tmember where idmember=?"_qs),
      payment(db, u"insert into tjualbayar(nojual,nilai,ket,ts) values(?,?,?,?)"_qs),
      item(db, u"select stokakhir,kategori from tm_barang where kodebrg=?"_qs),
      stock(db, u"update tm_barang set stokakhir=stokakhir-? where kodebrg=?"_qs),
      stockBack(db, u"select stokakhir,sg from tm_barang where kodebrg=?"_qs),
      line(db, u"insert into tjual_d(nojual,direturn,kodebrg,sa,jumlah,hargajual,hargabeli,"
               "hargaakhir,disc,disk,total,keterangan,sat,kali,ppn) "
               "values(?,0,?,?,?,?,?,?,0,0,?,'',?,1,0)"_qs),
      snapshot(db, u"update tjual_m set ss=(select sum(hargabeli*stokakhir) from tm_barang) "
                   "where nojual=?"_qs),
      queueInsert(db, u"insert into tantrian(idtrx,teks) values('','')"_qs),
      queueUpdate(db, u"update tantrian set idtrx=?,teks=? where id=?"_qs)
{
}

void BareSale::queue(const QString &request)
{
    // The row is inserted empty first because its text holds its own id, which is known only after
    // the insert.
    QSqlQuery &row = queueInsert.exec({});
    const QVariant id = row.lastInsertId();
    row.finish();
    // The id is padded to ten digits, for example 42 becomes "0000000042", and then written back
    // into the same row.
    queueUpdate.exec({QString::number(id.toLongLong()).rightJustified(10, u'0'), request, id})
        .finish();
}

void BareSale::save(const SaleDocument &sale)
{
    const Dialect &d = m_db.dialect();
    const QVariant now = d.dateTime(QDateTime::currentDateTime());
    // The same fixed request text goes into every queue row of this sale.
    const QString copy = u"http://pusat.invalid/sync.php?query=aW5zZXJ0IGludG8gdGp1YWxfZA=="_qs;
    // The counter's own update is the bare sale's first lock.
    Transaction tx(m_db, Transaction::Counter::AtFirstCopy);
    counter.exec({}).finish();
    // The number is read right after the increment in the same transaction, so it is this sale's
    // number, used both as nojual and as noasal.
    const qint64 n = number.first({}).toLongLong();
    member.first({sale.memberId});
    const QString total = sale.amountDue().toSqlText();
    header.exec({n, n, sale.memberId, d.dateTime(sale.saleDate), now, total,
                 sale.totals.costValue.toSqlText(), total, total, u"kasir"_qs, u"host"_qs,
                 d.date(sale.dueDate)});
    queue(copy);
    points.exec({0, u"0"_qs, u"0"_qs, sale.memberId});
    memberBack.first({sale.memberId});
    queue(copy);
    payment.exec({n, total, u"TUNAI"_qs, now});
    queue(copy);
    // Each line reads the item, lowers its stock by the quantity, and reads the stock back. The
    // value read back is written into the line's sa column.
    for (const SaleLine &l : sale.lines) {
        item.first({l.code()});
        stock.exec({l.quantity.toSqlText(), l.code()});
        const QVariant sa = stockBack.first({l.code()});
        queue(copy);
        line.exec({n, l.code(), sa, l.quantity.toSqlText(), l.price.toSqlText(),
                   l.item.hargabeli.toSqlText(), l.netPrice.toSqlText(), l.total.toSqlText(),
                   l.unit});
        queue(copy);
    }
    // The snapshot totals cost times stock over the whole item table, so its work grows with the
    // catalogue rather than with the sale.
    snapshot.exec({n});
    tx.commit();
}
