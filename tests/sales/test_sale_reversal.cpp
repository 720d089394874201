/*
 * Covers undoing a saved sale: an edit writes a negated copy of the old sale and a new sale that
 * replaces it, and cancelSale writes only the negated copy. The tests follow the effects through
 * the status chain in tjual_m, stock for shop (T) and warehouse (G) lines, member deposit and
 * points, serials in tbarcode and the queued central statements. editRefusal and the refusals on
 * save or cancel keep a returned, already reversed or credit-paid sale from being undone, with
 * nothing written. loadSaleForEdit reads a stored sale back into lines an edit can save, and
 * ensureSaleLineColumns upgrades an older table.
 */
#include "SaveFixture.h"

#include "Clock.h"
#include "SaleLoad.h"
#include "SalePricing.h"
#include "SaleReversal.h"
#include "StartupDb.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

class SaleReversal : public SaveFixture {
protected:
    // Four soaps (10,000) for M01, paid in cash: one point.
    SaleDocument soaps(const QString &member = u"M01"_qs, Money quantity = 4)
    {
        // Each soap is 2,500, so four cost 10,000 and the cash paid always equals the total.
        return sale({line(u"SBN"_qs, quantity)}, {{u"TUNAI"_qs, quantity * 2500}}, member);
    }
    SaleDocument editOf(qint64 number, SaleDocument doc)
    {
        // Setting replacing turns the save into an edit of that number, which writes a reversal
        // and a new sale.
        doc.replacing = number;
        return doc;
    }
    QStringList headers()
    {
        // The columns are nojual, noasal, sts, nilaijual and epoin, so each row shows the chain
        // link, status, value and points.
        return figures(db(), u"select nojual,noasal,sts,nilaijual,epoin from tjual_m "
                             "order by nojual"_qs);
    }
    qlonglong rows(const QString &sql) { return db().scalar(sql).toLongLong(); }
    Money member(const char *column, const QString &id = u"M01"_qs)
    {
        // The column name is joined into the SQL and only the member id is bound.
        return Money::fromVariant(db().scalar(u"select "_qs + QLatin1StringView(column)
                                                  + u" from tmember where "
                                                    "idmember=:id"_qs,
                                              {{u":id"_qs, id}}));
    }
};

TEST_P(SaleReversal, ThreeEditsGiveTheStatusChainAndTheReversals)
{
    qint64 current = save(soaps()).number;
    // Each edit takes two numbers, the reversal and the new sale, so three edits after sale 1 end
    // at 7.
    for (const Money quantity : {Money(2), Money(6), Money(4)})
        current = save(editOf(current, soaps(u"M01"_qs, quantity))).number;
    EXPECT_EQ(current, 7);
    // Each pair points noasal at the sale it replaced (2 and 3 at 1, 4 and 5 at 3, 6 and 7 at 5);
    // the reversals negate value and points, 2 soaps at 5,000 earn none, and only 7 stays Editan.
    EXPECT_EQ(headers(), (QStringList{u"1|1|Diedit|10000|1"_qs, u"2|1|Diedit|-10000|-1"_qs,
                                      u"3|1|Diedit|5000|0"_qs, u"4|3|Diedit|-5000|0"_qs,
                                      u"5|3|Diedit|15000|1"_qs, u"6|5|Diedit|-15000|-1"_qs,
                                      u"7|5|Editan|10000|1"_qs}));
    EXPECT_EQ(figures(db(), u"select nojual,jumlah,sa from tjual_d where nojual in (2,4,6) "
                            "order by nojual"_qs),
              (QStringList{u"2|-4|10"_qs, u"4|-2|10"_qs, u"6|-6|10"_qs}));
    // Four soaps sold in the end out of the 10 held leaves 6.
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(6));
    EXPECT_EQ(member("poin"), Money(11)) << "only the live sale's point";
    EXPECT_EQ(figures(db(), u"select nojual,ket from tjualbayar order by id"_qs),
              QStringList{u"7|TUNAI"_qs});
    // The reversal keeps the sale's day and is stamped now, in the protocol's own form.
    const Dialect &d = db().dialect();
    // Both columns are read from one row of reversal 6 so the day and the edit stamp can be
    // checked against the protocol's date forms.
    const QSqlRecord reversal = [&] {
        QSqlQuery q = db().exec(u"select tgljual,tgledit from tjual_m where nojual=6"_qs);
        q.next();
        return q.record();
    }();
    EXPECT_EQ(d.readDate(reversal.value(0)), QDate(2026, 3, 10));
    EXPECT_EQ(d.readDateTime(reversal.value(1)), Clock::now());
    if (!d.isMySql()) {
        // Under "sqlite-3" the edit stamp must be stored as an integer, not as text.
        EXPECT_EQ(db().scalar(u"select typeof(tgledit) from tjual_m where nojual=6"_qs).toString(),
                  u"integer"_qs);
    }
    // The central copy negates the points like the local row.
    EXPECT_FALSE(
        queuedStatements().filter(u"insert into tjual_m"_qs).filter(u"'B1-6'"_qs).isEmpty());
    // The queued statements for central sale B1-6 must carry the negated point as '-1'.
    EXPECT_TRUE(queuedStatements().filter(u"'B1-6'"_qs).join(u'\n').contains(u"'-1'"_qs));
}

TEST_P(SaleReversal, AnEditThatChangesTheMemberSettlesWithTheSalesOwnMember)
{
    db().execute(
        u"insert into tmember(idmember,namamember,email,poin) values('M02','Budi',0,0)"_qs);
    // 11,000 paid for a 10,000 sale, and the 1,000 change goes to the deposit: 50,000 − 6,000 +
    // 1,000 = 45,000 in email.
    SaleDocument first = sale({line(u"SBN"_qs, 4)}, {{u"SALDO"_qs, 6000}, {u"TUNAI"_qs, 5000}});
    first.payment.changeToDeposit = true;
    first.payment.changeDeposit = 1000;
    const qint64 number = save(first).number;
    ASSERT_EQ(member("email"), Money(45000));
    ASSERT_EQ(member("poin"), Money(11));

    save(editOf(number, soaps(u"M02"_qs)));
    // The reversal settles with M01, the member of the sale it undoes, so M01 gets the 6,000 back
    // and loses the 1,000 change, while M02 pays cash and only earns the new point.
    EXPECT_EQ(member("email"), Money(50000));
    EXPECT_EQ(member("poin"), Money(10));
    EXPECT_EQ(member("poin", u"M02"_qs), Money(1));
    EXPECT_EQ(member("email", u"M02"_qs), Money());
    EXPECT_EQ(figures(db(), u"select idmember,masuk,keluar,saldo,ket from thistorydep "
                            "order by id"_qs),
              (QStringList{u"M01|0|6000|44000|PENJUALAN : 1"_qs,
                           u"M01|1000|0|45000|DEPOSIT PENJUALAN : 1"_qs,
                           u"M01|6000|0|51000|BATAL PENJUALAN : 1"_qs,
                           u"M01|0|1000|50000|BATAL DEPOSIT PENJUALAN : 1"_qs}));
}

TEST_P(SaleReversal, CancelPutsBackShopAndWarehouseStockAndIsDoneOnce)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','SBN',9)"_qs);
    // Transfer 1 holds another serial: the sale of the same number leaves it alone.
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli,nopindah) "
                 "values('SN2','SBN',9,1)"_qs);
    SaleDocument doc = sale({line(u"SBN"_qs, 2), line(u"SBN"_qs, 1, u'G'), line(u"ONGKIR"_qs, 1)},
                            {{u"SALDO"_qs, 14500}});
    doc.serials = {u"SN1=SBN"_qs};
    const qint64 number = save(doc).number;
    // stokakhir falls by all three soap units, 10 − 3 = 7, while sg falls only by the warehouse
    // unit, 4 − 1 = 3.
    ASSERT_EQ(stockOf(u"SBN"_qs), Money(7));
    ASSERT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), Money(3));

    // The returned 2 is the number of the reversal; both sales end up Dibatalkan.
    EXPECT_EQ(cancelSale(context(), number), 2);
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(10));
    EXPECT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), Money(4));
    // ONGKIR's stock stays zero, so the cancel does not put stock back for it.
    EXPECT_EQ(stockOf(u"ONGKIR"_qs), Money());
    EXPECT_EQ(member("email"), Money(50000));
    EXPECT_EQ(figures(db(), u"select nojual,sts from tjual_m order by nojual"_qs),
              (QStringList{u"1|Dibatalkan"_qs, u"2|Dibatalkan"_qs}));
    EXPECT_EQ(figures(db(), u"select jumlah,tg from tjual_d where nojual=2 order by id"_qs),
              (QStringList{u"-2|T"_qs, u"-1|G"_qs, u"-1|T"_qs}));
    EXPECT_EQ(rows(u"select count(*) from tjualbayar"_qs), 0);
    // SN1 is released from the sale; SN2, held by transfer 1, keeps its null nojual and its
    // nopindah.
    EXPECT_TRUE(db().scalar(u"select nojual from tbarcode where barcode='SN1'"_qs).isNull());
    EXPECT_EQ(figures(db(), u"select coalesce(nojual,0),nopindah from tbarcode "
                            "where barcode='SN2'"_qs),
              QStringList{u"0|1"_qs});

    // Twice, or an edit of the cancelled sale, is refused with nothing written.
    for (const auto &again : std::initializer_list<std::function<void()>>{
             [&] { cancelSale(context(), number); }, [&] { save(editOf(number, soaps())); }}) {
        try {
            again();
            ADD_FAILURE() << "a cancelled sale was reversed again";
        } catch (const DocumentRefused &refused) {
            EXPECT_EQ(refused.message(),
                      u"Penjualan No. 1 tidak ada, atau sudah diedit atau dibatalkan!"_qs);
        }
    }
    // The two rows already there are all that remain and stock is unchanged, so neither refused
    // attempt wrote anything.
    EXPECT_EQ(rows(u"select count(*) from tjual_m"_qs), 2);
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(10));
}

TEST_P(SaleReversal, CreditPaymentsAndReturnsKeepTheSale)
{
    const qint64 number = save(soaps()).number;
    // A plain sale may be edited, so no refusal message is returned.
    EXPECT_FALSE(editRefusal(db(), number));
    db().execute(u"update tjual_d set direturn=1 where nojual=1"_qs);
    EXPECT_EQ(editRefusal(db(), number),
              u"Maaf anda tidak bisa mengedit penjualan yang sudah direturkan!"_qs);
    db().execute(u"update tjual_d set direturn=0 where nojual=1"_qs);
    db().execute(u"insert into tbayarjual(id,nojual,bayar,sisa) values(1,1,1000,0)"_qs);
    const QString deleteFirst =
        u"Penjualan No. 1 sudah punya pembayaran piutang. Hapus dulu pembayarannya!"_qs;
    EXPECT_EQ(editRefusal(db(), number), deleteFirst);
    try {
        cancelSale(context(), number);
        ADD_FAILURE() << "cancelled with a credit payment";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(), deleteFirst);
    }
    // The refused cancel leaves the sale Asli and its stock taken.
    EXPECT_EQ(figures(db(), u"select sts from tjual_m"_qs), QStringList{u"Asli"_qs});
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(6));
}

// A return saved while the sale was open for an edit refuses the edit's save: the
// returned units are not sold again, and nothing of the edit is written. A cancel still
// reverses what was kept.
TEST_P(SaleReversal, AnEditOfASaleReturnedMeanwhileIsRefused)
{
    const qint64 number = save(soaps()).number;
    const std::optional<SaleForEdit> loaded = loadSaleForEdit(context(), number);
    ASSERT_TRUE(loaded);
    db().execute(u"update tjual_d set direturn=1 where nojual=1"_qs);
    // These two updates stand for a return saved while the sale was open for edit: its lines are
    // marked returned and one unit comes back to stock.
    db().execute(u"update tm_barang set stokakhir=stokakhir+1 where kodebrg='SBN'"_qs);
    try {
        save(editOf(number, sale(loaded->lines, {{u"TUNAI"_qs, 10000}})));
        ADD_FAILURE() << "a returned sale was edited";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(),
                  u"Maaf anda tidak bisa mengedit penjualan yang sudah direturkan!"_qs);
    }
    // Only the original sale remains, Asli, with its payment, stock and point, so the refused edit
    // wrote nothing.
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|10000|1"_qs});
    EXPECT_EQ(figures(db(), u"select ket,nilai from tjualbayar order by id"_qs),
              QStringList{u"TUNAI|10000"_qs});
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(7));
    EXPECT_EQ(member("poin"), Money(11));

    cancelSale(context(), number);
    // 7 + 3 = 10: the cancel puts back three units, not the four sold.
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(10));
}

TEST_P(SaleReversal, TheLoadForEditKeepsTheSaleAsSold)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','SBN',9)"_qs);
    SaleDocument doc = sale({line(u"SBN"_qs, 3, u'G')}, {{u"TUNAI"_qs, 10000}});
    doc.alias = u"Bu Ani"_qs;
    doc.serials = {u"SN1=SBN"_qs};
    doc.lines[0].note = u"merah"_qs;
    save(doc);
    const std::optional<SaleForEdit> loaded = loadSaleForEdit(context(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->alias, u"Bu Ani"_qs);
    EXPECT_EQ(loaded->serials, QStringList{u"SN1=SBN"_qs});
    // The points the sale earned are not carried into the loaded document.
    EXPECT_EQ(loaded->points, Money());
    ASSERT_EQ(loaded->lines.size(), 1);
    const SaleLine &l = loaded->lines[0];
    EXPECT_EQ(l.source, u'G');
    EXPECT_EQ(l.quantity, Money(3));
    EXPECT_EQ(l.note, u"merah"_qs);
    EXPECT_EQ(l.total, Money(7500));
    // startStock is 7 left after the sale plus the 3 sold, as if the sale were already reversed.
    EXPECT_EQ(l.startStock, Money(10)) << "the stock once the sale is reversed";
    EXPECT_FALSE(loadSaleForEdit(context(), 9));

    // The edit keeps alias and serials; the serial is sold to the new number.
    SaleDocument edit = sale(loaded->lines, {{u"TUNAI"_qs, 7500}});
    edit.alias = loaded->alias;
    edit.serials = loaded->serials;
    edit.replacing = 1;
    // 1 is the original and 2 its reversal, so the edit is saved as 3 and the serial moves to it.
    EXPECT_EQ(save(edit).number, 3);
    EXPECT_EQ(db().scalar(u"select nojual from tbarcode where barcode='SN1'"_qs).toLongLong(), 3);
    EXPECT_EQ(figures(db(), u"select alias,sts from tjual_m where nojual=3"_qs),
              QStringList{u"Bu Ani|Editan"_qs});
    // Warehouse stock went 4 → 1 with the sale, back to 4 with the reversal, and to 1 with the
    // edit.
    EXPECT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), Money(1));

    // With the item gone the load refuses the whole sale rather than dropping that line.
    db().execute(u"delete from tm_barang where kodebrg='SBN'"_qs);
    try {
        loadSaleForEdit(context(), 3);
        ADD_FAILURE() << "a line of a deleted item was dropped";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(),
                  u"Barang SBN pada penjualan ini sudah dihapus. Penjualan tidak bisa diedit!"_qs);
    }
}

// A line of several base units stores the cost of its unit; the edit reads the base cost
// back from it, so the new version costs what the sale cost after a cost change.
TEST_P(SaleReversal, AnEditKeepsTheCostOfALineOfSeveralUnits)
{
    db().execute(u"update tm_barang set hargajual2=14000,satuan2='PAK',isi2=6 "
                 "where kodebrg='SBN'"_qs);
    SaleLine pack = line(u"SBN"_qs, 1);
    ASSERT_TRUE(setPriceLevel(pack, 2));
    save(sale({pack}, {{u"TUNAI"_qs, 14000}}));
    // The stored cost is per pack: the base cost of 2,000 times the 6 contents.
    ASSERT_EQ(figures(db(), u"select kali,hargabeli from tjual_d where nojual=1"_qs),
              QStringList{u"6|12000"_qs});
    db().execute(u"update tm_barang set hargabeli=3000 where kodebrg='SBN'"_qs);
    const std::optional<SaleForEdit> loaded = loadSaleForEdit(context(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), 1);
    EXPECT_EQ(loaded->lines[0].contents, Money(6));
    // The base cost read back is 12,000 / 6 = 2,000, not the item's new 3,000, so the edit's cost
    // stays 12,000.
    EXPECT_EQ(loaded->lines[0].item.hargabeli, Money(2000));
    save(editOf(1, sale(loaded->lines, {{u"TUNAI"_qs, 14000}})));
    EXPECT_EQ(figures(db(), u"select kali,hargabeli from tjual_d where nojual=3"_qs),
              QStringList{u"6|12000"_qs});
    EXPECT_EQ(figures(db(), u"select nilaibeli from tjual_m where nojual=3"_qs),
              QStringList{u"12000"_qs});
    // The edit reverses the first pack and sells a new one, so 10 − 6 = 4 units remain.
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(4));
}

// A database from before the shop/warehouse flag gets it at start-up; its old lines count
// as the shop's.
TEST_P(SaleReversal, OldLinesWithoutTheFlagAreTheShops)
{
    const qint64 number = save(soaps()).number;
    db().execDirect(u"alter table tjual_d drop column tg"_qs);
    db().execDirect(u"alter table tpending_d drop column tg"_qs);
    // Called twice to show that a second run on an upgraded database changes nothing.
    ensureSaleLineColumns(db());
    ensureSaleLineColumns(db());
    EXPECT_EQ(figures(db(), u"select tg from tjual_d"_qs), QStringList{u"T"_qs});
    // count(tg) counts only non-null values, so pending lines get no value, unlike the sale lines
    // above, which became T.
    EXPECT_EQ(db().scalar(u"select count(tg) from tpending_d"_qs).toInt(), 0);
    cancelSale(context(), number);
    EXPECT_EQ(stockOf(u"SBN"_qs), Money(10));
    // The cancel treats the old line as a shop line: shop stock returns to 10 and the warehouse sg
    // stays at 4.
    EXPECT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), Money(4));
}

} // namespace

// Runs every SaleReversal test once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleReversal);
