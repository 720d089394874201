/*
 * Checks what rows look like in the schema that SchemaDatabase opens, once per protocol. Money
 * amounts must round-trip and take SQL arithmetic exactly, and a stored amount beyond Money's
 * range must make fromVariant throw DbError. Positional selects and column-less inserts must meet
 * the column order the program expects. Omitted columns must get the program's defaults, and
 * generated ids must continue after a given one. A day filter must find an afternoon sale, and the
 * program's joins with unqualified columns must run. Values are read back through
 * Money::fromVariant, the Dialect helpers and the value() shortcut.
 */
#include "DbError.h"
#include "Money.h"
#include "SchemaDatabase.h"
#include "Transaction.h"
#include "UnixTime.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class SchemaRows : public SchemaDatabase {
protected:
    // Returns the first column of the first row of sql.
    QVariant value(const QString &sql) { return db().scalar(sql); }
};

// The amounts cover a four-decimal value, the smallest negative step, a repeating fraction, a
// fifteen-digit value and a whole negative. Each one goes into both hargabeli and stokakhir under
// its own code B0 to B4.
TEST_P(SchemaRows, AmountsKeepFourDecimalsExactly)
{
    // Up to fifteen significant digits: what a stored amount comes back through as a double.
    const char *amounts[] = {"1234567.8912", "-0.0001", "0.3333", "99999999999.9999", "-15000"};
    int n = 0;
    for (const char *text : amounts) {
        // Each listed text is dereferenced straight from parse, so every entry must be a valid
        // amount.
        const Money amount = *Money::parse(QString::fromLatin1(text));
        // B0 is 1234567.8912, the row the in-place update below works on.
        const QString code = QStringLiteral("B%1").arg(n++);
        db().execute(
            u"insert into tm_barang(kodebrg,hargabeli,stokakhir) values(:k,:h,:s)"_qs,
            {{u":k"_qs, code}, {u":h"_qs, amount.toVariant()}, {u":s"_qs, amount.toVariant()}});
        QSqlQuery row = db().exec(u"select hargabeli,stokakhir from tm_barang where kodebrg=:k"_qs,
                                  {{u":k"_qs, code}});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(Money::fromVariant(row.value(0)), amount) << text;
        EXPECT_EQ(Money::fromVariant(row.value(1)), amount) << text;
    }
    // Arithmetic in SQL stays exact too: stock is lowered in place by the documents.
    db().execute(u"update tm_barang set stokakhir=stokakhir-:q where kodebrg='B0'"_qs,
                 {{u":q"_qs, Money::parse(u"0.0912")->toVariant()}});
    // 1234567.8912 - 0.0912 is 1234567.8000, so any rounding in the stored stokakhir or in the SQL
    // subtraction shows up as a mismatch with parse("1234567.8").
    EXPECT_EQ(Money::fromVariant(value(u"select stokakhir from tm_barang where kodebrg='B0'"_qs)),
              *Money::parse(u"1234567.8"));
}

TEST_P(SchemaRows, EveryAmountUpToTheMaximumComesBackExactly)
{
    // Near the maximum a double has the fewest digits to spare, so the sample crowds there.
    QList<Money> amounts;
    // The first 500 raw values step down from MaxRaw by 7 raw units each.
    for (std::int64_t k = 0; k < 500; ++k)
        amounts << Money::fromRaw(Money::MaxRaw - k * 7);
    // For k from 1 to 1500, (MaxRaw - Scale) / 1500 * k spreads the negatives evenly down towards
    // -(MaxRaw - Scale). The term (k * 7919) % Scale, which is below Scale, varies the fractional
    // digits. So even at k = 1500 the magnitude stays under MaxRaw.
    for (std::int64_t k = 1; k <= 1500; ++k)
        amounts << Money::fromRaw(
            -((Money::MaxRaw - Money::Scale) / 1500 * k + k * 7919 % Money::Scale));
    {
        // The 2000 inserts run inside one Transaction, which is committed before anything is read
        // back.
        Transaction t(db());
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            // kodebrg holds the list index as text, so each row read back can find its own
            // expected amount.
            db().execute(u"insert into tm_barang(kodebrg,hargabeli) values(:k,:h)"_qs,
                         {{u":k"_qs, QString::number(i)}, {u":h"_qs, amounts[i].toVariant()}});
        }
        t.commit();
    }
    QSqlQuery q = db().exec(u"select kodebrg,hargabeli from tm_barang"_qs);
    int read = 0;
    while (q.next()) {
        // QList::value gives a default Money for an index outside the list, so a foreign row fails
        // the comparison instead of reading out of range.
        const Money expected = amounts.value(q.value(0).toInt());
        EXPECT_EQ(Money::fromVariant(q.value(1)), expected) << expected.toSqlText().toStdString();
        ++read;
    }
    // Equality requires that tm_barang held no other rows and that every inserted row came back.
    EXPECT_EQ(read, amounts.size());
}

TEST_P(SchemaRows, RowsHoldTheirDecimalsAsMoneyAndABadStoredAmountRaisesAnError)
{
    db().execute(u"insert into tm_barang(kodebrg,hargabeli,isi2) values('OK','1.5','2')"_qs);
    db().execute(u"insert into tm_barang(kodebrg,hargabeli) values('BIG','999999999999999')"_qs);
    // Descending kodebrg returns 'OK' before 'BIG'.
    QSqlQuery q = db().exec(u"select hargabeli,isi2 from tm_barang order by kodebrg desc"_qs);
    ASSERT_TRUE(q.next());
    QSqlRecord ok = q.record();
    // readNumbersExactly rewrites the record's values in place. Afterwards OK's hargabeli holds a
    // Money printing as 1.5, and isi2 prints as 2.
    readNumbersExactly(ok);
    EXPECT_EQ(ok.value(0).metaType(), QMetaType::fromType<Money>());
    EXPECT_EQ(ok.value(0).toString(), u"1.5"_qs);
    EXPECT_EQ(ok.value(1).toString(), u"2"_qs);

    ASSERT_TRUE(q.next());
    QSqlRecord big = q.record();
    // 999999999999999 is above 922337203685477.5807, the amount whose raw value is the int64
    // maximum (see the MySql check below). The record therefore keeps a non-Money value, and
    // fromVariant must throw DbError.
    readNumbersExactly(big);
    EXPECT_NE(big.value(0).metaType(), QMetaType::fromType<Money>());
    EXPECT_THROW(Money::fromVariant(big.value(0)), DbError);

    // MariaDB hands a DECIMAL over as its text, exact to the last digit Money holds.
    if (protocol() == Protocol::MySql) {
        // Only the MySql protocol runs this check. Reading the top amount back must give
        // fromRaw(int64 max), with no digit lost.
        db().execute(
            u"update tm_barang set hargabeli='922337203685477.5807' where kodebrg='OK'"_qs);
        EXPECT_EQ(
            Money::fromVariant(value(u"select hargabeli from tm_barang where kodebrg='OK'"_qs)),
            Money::fromRaw(std::numeric_limits<std::int64_t>::max()));
    }
}

// Statements that list no columns, and readers that take columns by position.
TEST_P(SchemaRows, KeepsTheColumnOrderPositionalStatementsRelyOn)
{
    // select * reads 1 at position 2 only if nopindah is the third counter and started at 0 in the
    // single counters row.
    db().execute(u"update tnomor set nopindah=nopindah+1"_qs);
    QSqlQuery counters = db().exec(u"select * from tnomor"_qs);
    ASSERT_TRUE(counters.next());
    EXPECT_EQ(counters.value(2).toInt(), 1) << "nopindah must be the third counter";

    // The value-only insert relies on tppnkategori having exactly two columns, in the order
    // category then rate.
    db().execute(u"insert into tppnkategori values ('MINUMAN','11')"_qs);
    QSqlQuery vat = db().exec(u"select * from tppnkategori"_qs);
    ASSERT_TRUE(vat.next());
    EXPECT_EQ(vat.value(0).toString() + u'=' + vat.value(1).toString(), u"MINUMAN=11");

    // The eight values fill ttukarpoin by position, so jmltukar must be the fourth column for the
    // check below to read 100. The dates are formed by the dialect, so each protocol gets its own
    // form.
    db().execute(
        u"insert into ttukarpoin values('1','7','120','100','50000','20',:t,:e)"_qs,
        {{u":t"_qs, db().dialect().date(QDate(2024, 6, 14))},
         {u":e"_qs, db().dialect().dateTime(QDateTime(QDate(2024, 6, 14), QTime(10, 0)))}});
    EXPECT_EQ(value(u"select jmltukar from ttukarpoin where id=1"_qs).toInt(), 100);

    // tmember already holds member '1' named UMUM; the first three columns must read '1', UMUM and
    // '-'.
    QSqlQuery member = db().exec(u"select * from tmember where idmember='1'"_qs);
    ASSERT_TRUE(member.next());
    EXPECT_EQ(member.value(0).toString(), u"1");
    EXPECT_EQ(member.value(1).toString(), u"UMUM");
    EXPECT_EQ(member.value(2).toString(), u"-");

    // The columns are listed in reverse here, yet select * must return kodesupplier, namasupplier,
    // alamat, telp in that order.
    db().execute(u"insert into tsupplier(telp,alamat,namasupplier,kodesupplier) "
                 "values('021','Jl. Raya','PT Sumber','S01')"_qs);
    QSqlQuery supplier = db().exec(u"select * from tsupplier"_qs);
    ASSERT_TRUE(supplier.next());
    EXPECT_EQ((QStringList{supplier.value(0).toString(), supplier.value(1).toString(),
                           supplier.value(2).toString(), supplier.value(3).toString()}),
              (QStringList{u"S01"_qs, u"PT Sumber"_qs, u"Jl. Raya"_qs, u"021"_qs}));
}

// Rows written without some columns get what the rest of the program expects.
TEST_P(SchemaRows, FillsTheColumnsThatInsertsLeaveOut)
{
    // Only kodebrg and namabrg are given. The rest must default: stokakhir and sg to 0, isi2 and
    // pecahan to 1, pkp to TIDAK, stsjual to Standar and sj to 0.
    db().execute(u"insert into tm_barang(kodebrg,namabrg) values('A1','AQUA')"_qs);
    QSqlQuery item =
        db().exec(u"select stokakhir,sg,isi2,pecahan,pkp,stsjual,sj from tm_barang"_qs);
    ASSERT_TRUE(item.next());
    EXPECT_EQ(Money::fromVariant(item.value(0)), Money(0));
    EXPECT_EQ(Money::fromVariant(item.value(1)), Money(0));
    EXPECT_EQ(Money::fromVariant(item.value(2)), Money(1));
    EXPECT_EQ(Money::fromVariant(item.value(3)), Money(1));
    EXPECT_EQ(item.value(4).toString(), u"TIDAK");
    EXPECT_EQ(item.value(5).toString(), u"Standar");
    EXPECT_EQ(item.value(6).toInt(), 0);

    db().execute(u"insert into tmember(idmember,namamember) values('M2','BUDI')"_qs);
    QSqlQuery member =
        db().exec(u"select poin,urut,hadiah,email from tmember where idmember='M2'"_qs);
    ASSERT_TRUE(member.next());
    // poin, urut, hadiah and email each read back as Money zero.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Money::fromVariant(member.value(i)), Money(0)) << i;

    // The "mysql" outbox writer leaves the time and the state to the table.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    db().execute(u"insert into toutbox(tujuan,isi,terminal,nomor,ket) "
                 "values('0812','x','WA',5,'Penjualan')"_qs);
    QSqlQuery outbox = db().exec(u"select tgl,sts from toutbox"_qs);
    ASSERT_TRUE(outbox.next());
    // tgl must fall between two seconds before the insert and two seconds after the select, a
    // window that absorbs clock rounding. sts must default to antrian.
    const QDateTime written = db().dialect().readDateTime(outbox.value(0));
    EXPECT_GE(written, before);
    EXPECT_LE(written, QDateTime::currentDateTime().addSecs(2));
    EXPECT_EQ(outbox.value(1).toString(), u"antrian");

    db().execute(u"insert into tjual_m(nojual,sts) values(1,'Asli')"_qs);
    // idx is filled by the database, while ss stays null.
    EXPECT_FALSE(value(u"select idx from tjual_m where nojual=1"_qs).isNull());
    EXPECT_TRUE(value(u"select ss from tjual_m where nojual=1"_qs).isNull());
}

// Ids the database gives still accept an id the program computed, and go on after it.
TEST_P(SchemaRows, NumbersRowsAfterTheHighestGivenId)
{
    // After an explicit id 41, the generated id must be 42. After thistorydep's explicit 9, the
    // next generated id must be 10.
    db().execute(u"insert into tpecahbarang(id,kodebrg,jumlah,total) values(41,'A1',1,12)"_qs);
    db().execute(u"insert into tpecahbarang(kodebrg,jumlah,total) values('A1',1,12)"_qs);
    EXPECT_EQ(value(u"select max(id) from tpecahbarang"_qs).toLongLong(), 42);

    db().execute(u"insert into thistorydep(id,idmember,masuk) values(9,'1',5000)"_qs);
    db().execute(u"insert into thistorydep(idmember,nominal) values('1',10000)"_qs);
    EXPECT_EQ(value(u"select id from thistorydep where nominal=10000"_qs).toLongLong(), 10);
}

// A document saved today after midnight is found by the day filters of the browsers.
TEST_P(SchemaRows, FindsTodaysDocumentsByTheDayFilter)
{
    const Dialect &dialect = db().dialect();
    const QDate today(2024, 6, 14);
    db().execute(u"insert into tjual_m(nojual,tgljual) values(1,:t)"_qs,
                 {{u":t"_qs, dialect.dateTime(QDateTime(today, QTime(15, 30)))}});
    Binds day;
    // On MySql, a bare day '2024/06/14' must match the 15:30 sale in both between and =, so both
    // binds can be plain dates. The other protocol needs the range from 00:00 to 23:59:59 of that
    // day instead.
    if (dialect.isMySql()) {
        day = {{u":a"_qs, dialect.date(today)}, {u":b"_qs, dialect.date(today)}};
        EXPECT_EQ(value(u"select count(*) from tjual_m where tgljual between '2024/06/14' "
                        "and '2024/06/14'"_qs)
                      .toInt(),
                  1);
        EXPECT_EQ(value(u"select count(*) from tjual_m where tgljual = '2024/06/14'"_qs).toInt(),
                  1);
    } else {
        day = {{u":a"_qs, dialect.dateTime(QDateTime(today, QTime(0, 0)))},
               {u":b"_qs, dialect.dateTime(QDateTime(today, QTime(23, 59, 59)))}};
    }
    // Both protocols then run the same range query with their own binds and must count the one
    // sale.
    EXPECT_EQ(
        db().scalar(u"select count(*) from tjual_m where tgljual >= :a and tgljual <= :b"_qs, day)
            .toInt(),
        1);
}

// Joins that name columns without their table only work while each name lives in one
// of the joined tables.
TEST_P(SchemaRows, RunsJoinsThatNameColumnsWithoutTheirTable)
{
    // Only execution is checked, so empty tables do. Every unprefixed name must exist in exactly
    // one joined table. In the first query, idx, tgledit, userid, host and kali must each live in
    // only one of tbeli_d and tbeli_m, or the query fails as ambiguous.
    const char *joins[] = {
        "select idx,tgledit,userid,host,sa,a.nobeli as nomor,b.tglbeli as tanggal ,'BELI' as "
        "transaksi, "
        "a.jumlah*kali as masuk,null as keluar,null as so,null as selisih,a.jumlah*0 as "
        "saldo,hargabeli,"
        "sa*hargabeli as tb from tbeli_d a left join tbeli_m b on a.nobeli=b.nobeli",
        "select idx,tgledit,userid,host,sa,a.notrx as nomor,b.tglopname as tanggal,'STOCK OPNAME' "
        "as "
        "transaksi,null as masuk,null as keluar,a.stoknyata as so,a.selisih,a.stokpc*0 as "
        "saldo,hargajual "
        "as hargabeli,sa*hargajual as tb from topname_d a left join topname_m b on a.notrx=b.notrx",
        "select idx,tgledit,userid,host,sa_m as sa,id as nomor,tanggal,'PECAH BARANG' as "
        "transaksi,null as "
        "masuk,jumlah as keluar,null as so,null as selisih,jumlah*0 as saldo,hb_m as "
        "hargabeli,sa*hb_m as "
        "tb from tpecahbarang",
        "select a.*,b.namamember,b.email,b.alamat,b.telp,b.kota,nik,b.poin,diskon,nilaijual + ppng "
        "+ "
        "a.nilaiongkir + a.nilaidonasi + denda - diskon as total,(a.nilaibayar+a.nilaisaldo) - ( "
        "a.nilaijual + ppng + a.nilaiongkir + a.nilaidonasi + denda - diskon) as sisa,c.username,"
        "d.kodesales,d.namasales from tjual_m a left join tmember b on a.idmember=b.idmember left "
        "join "
        "tuser c on a.userid=c.userid left join tsales d on b.KodeSales=d.KodeSales where 1=1",
        "select a.nojual,a.noasal,a.sts,a.tgljual,a.idmember,a.alias,b.namamember,a.nilaijual,ppng,"
        "a.nilaiongkir,a.nilaidonasi,a.nilaibayar,a.nilaisaldo,bayarnett,diskon,nilaijual + ppng + "
        "a.nilaiongkir +nilaidonasi+ denda - diskon as total,(nilaibayar +a.nilaisaldo)- "
        "(a.nilaijual + "
        "ppng + a.nilaiongkir  + nilaidonasi+denda - diskon)   as sisa,a.tgledit,a.userid,a.host,"
        "a.tipebayar,a.jatuhtempo,denda,epoin,berat,b.kodesales,c.namasales from tjual_m a left "
        "join "
        "tmember b on a.idmember=b.idmember left join tsales c on b.kodesales=c.kodesales where "
        "1=1 and "
        "tipebayar='Tempo' and namasales='x' and userid like '%a%' and not sts='Diedit' order by "
        "tgljual,nojual",
        "select a.kodebrg,b.namabrg,a.jumlah,direturn,sat as satuan,kali,a.hargajual,a.disc as "
        "totaldisc,"
        "disk,a.hargaakhir,ppn, total,a.keterangan,idbrg from tjual_d a left join tm_barang b on "
        "a.kodebrg=b.kodebrg where 1=1",
        "select a.*,b.namabrg,b.satuan,satuan2,satuan3,satuan4,satuan5,b.hargabeli as hb,b.diskon,"
        "b.kategori,stsjual,b.hargajual as "
        "hargajual1,hargajual2,hargajual3,hargajual4,hargajual5,s2,s3,s4,"
        "s5,isi2,isi3,isi4,isi5,sj,stokakhir,idbrg from tpending_d a, tm_barang b where "
        "a.kodebrg=b.kodebrg "
        "and a.nojual=1",
        "select "
        "a.nojual,a.tgljual,a.idmember,b.namamember,a.nilaijual,a.tgledit,a.userid,a.host,alias "
        "from "
        "tpending_m a left join tmember b on a.idmember=b.idmember where trx='PENJUALAN' and "
        "namamember "
        "like '%a%' and userid like '%a%'",
        "select ket,sum(nilai) as nilai from tjualbayar  a left join tjual_m b on a.nojual = "
        "b.nojual where "
        "1=1  and userid='admin' group by ket",
        "select a.*,b.namamember,b.alamat,b.telp,b.kota,nik,b.poin,c.username from tpindah_m a "
        "left join "
        "tmember b on a.idmember=b.idmember left join tuser c on a.userid=c.userid where 1=1",
        "select a.*,b.namamember from tpindah_m a left join tmember b on a.idmember=b.idmember "
        "where 1=1 "
        "and userid like '%a%' and not sts='Diedit' order by tgljual,nojual",
        "select a.*,b.username from tpecahbarang a left join tuser b on a.userid = b.userid where "
        "1=1 and "
        "kodebrg like '%a%' and namabrg like '%a%' and kodemaster like '%a%' order by id",
        "Select "
        "a.ID,a.tglbayar,a.nojual,b.idmember,c.namamember,b.tgljual,b.nilaijual+b.nilaiongkir+"
        "denda "
        "as total,a.hutang,a.bayar,a.sisa,a.tgledit,a.userid,a.host from tbayarjual a left join "
        "tjual_m b on "
        "a.nojual=b.nojual left join tmember c on b.idmember=c.idmember where 1=1",
        "select "
        "a.*,b.tglbeli,b.kodesupplier,c.namasupplier,b.nilaibeli,b.diskon,b.nilaibayar,b.ttl,"
        "b.nilaibayar - ttl as sisa,b.tipebayar,b.jatuhtempo from treturn_beli_m a left join "
        "tbeli_m b "
        "on a.nobeli=b.nobeli left join tsupplier c on b.kodesupplier=c.kodesupplier where 1=1",
        "select a.*,b.namabrg,b.satuan,satuan2,satuan3,satuan4,satuan5,b.diskon,b.kategori,stsjual,"
        "b.hargajual as "
        "hargajual1,hargajual2,hargajual3,hargajual4,hargajual5,s2,s3,s4,s5,isi2,isi3,isi4,"
        "isi5,sj from tmanualrj_d a, tm_barang b where a.kodebrg=b.kodebrg and a.noret=1",
    };
    // Each join is streamed on failure, so the rejected statement is named.
    for (const char *join : joins)
        EXPECT_NO_THROW(db().exec(QString::fromLatin1(join))) << join;
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SchemaRows);

} // namespace
