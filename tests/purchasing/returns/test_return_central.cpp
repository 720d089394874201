/*
 * Checks that the queued central copies of sales returns, purchase returns and purchase payments
 * leave a central MariaDB database with the same figures as the local one. SetUp builds a
 * CentralReplica over the listed tables, and replay() runs whatever has been queued since the last
 * replay. Items and the purchase reach the central side through replay; the sale is written there
 * directly by copySale. Central keys carry the branch prefix "B1-", so same() orders each side by
 * its own key before comparing the selected columns row by row.
 */
#include "ReturnFixture.h"

#include "CentralReplica.h"
#include "PurchaseReturn.h"
#include "SalesReturn.h"
#include "SupplierPayment.h"

#include <gtest/gtest.h>

namespace {

// The queued copies of returns and payments, run on a central database that held the
// branch's items, sale and purchase, leave it with the branch's figures.
class ReturnCentralCopies : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Without a MariaDB server the whole suite is skipped, and central stays null.
        if (!TestDatabase::mysqlAvailable())
            GTEST_SKIP() << "the central database needs the MariaDB server";
        // central is created only after the base SetUp and the server check pass, so every test
        // body can use it.
        central = std::make_unique<CentralReplica>(
            db(),
            QStringList{u"tm_barang"_qs, u"tjual_m"_qs, u"tjual_d"_qs, u"tbeli_m"_qs, u"tbeli_d"_qs,
                        u"tbayarbeli"_qs, u"treturn_jual_m"_qs, u"treturn_jual_d"_qs,
                        u"treturn_beli_m"_qs, u"treturn_beli_d"_qs},
            QStringList{u"stokakhir"_qs, u"sg"_qs});
    }

    // The sale and its lines as the sales window's central copies write them.
    void copySale(qint64 nojual)
    {
        // The local nilaijual is read with no filter, so this relies on the local tjual_m holding
        // only the one sale being copied.
        central->db().execute(u"insert into tjual_m(nojual,nilaijual,kodecabang) "
                              "select :n,:v,'B1'"_qs,
                              {{u":n"_qs, u"B1-"_qs + QString::number(nojual)},
                               {u":v"_qs, money(u"select nilaijual from tjual_m"_qs).toVariant()}});
        QSqlQuery lines = db().exec(u"select kodebrg,jumlah,direturn,total from tjual_d "
                                    "order by id"_qs);
        // Local lines are read in id order and numbered from 1, so sale 1's third line becomes
        // central id "B1-1-3" with item "B1-<kodebrg>" and nomor 1.
        for (int n = 1; lines.next(); ++n)
            central->db().execute(
                u"insert into tjual_d(id,nojual,kodebrg,jumlah,direturn,total,nomor,kodecabang) "
                "values(:i,:n,:k,:j,:d,:t,:m,'B1')"_qs,
                {{u":i"_qs, QStringLiteral("B1-%1-%2").arg(nojual).arg(n)},
                 {u":n"_qs, u"B1-"_qs + QString::number(nojual)},
                 {u":k"_qs, u"B1-"_qs + lines.value(0).toString()},
                 {u":j"_qs, Money::fromVariant(lines.value(1)).toVariant()},
                 {u":d"_qs, Money::fromVariant(lines.value(2)).toVariant()},
                 {u":t"_qs, Money::fromVariant(lines.value(3)).toVariant()},
                 {u":m"_qs, nojual}});
    }

    // Runs one select on both databases, ordering each side by its own key, and checks the local
    // row count before comparing both lists of figures.
    void same(const QString &columns, const QString &table, const QString &centralKey,
              const QString &localKey, int rows)
    {
        const QString sql = u"select %1 from %2 order by %3"_qs;
        const QStringList here = figures(db(), sql.arg(columns, table, localKey));
        EXPECT_EQ(here.size(), rows) << table.toStdString();
        EXPECT_EQ(figures(central->db(), sql.arg(columns, table, centralKey)), here)
            << table.toStdString();
    }

    // Null until SetUp gets past the base fixture and the MariaDB check.
    std::unique_ptr<CentralReplica> central;
};

TEST_P(ReturnCentralCopies, ReturnsAndPaymentsReachTheCentralDatabaseAsWrittenHere)
{
    const PurchaseContext ctx = PurchaseContext::ofStation();
    const qint64 nobeli =
        addPurchase({line(u"SBN"_qs, 2, 240000, 2), line(u"SBN"_qs, 5, 50000)}, 0, {10, 11});
    // This first replay carries the purchase and items to central before any return or payment is
    // queued.
    central->replay();
    addSale(1, {{"SBN", 5, 12000, 0}, {"SBN", 2, 130000, 0, 12, "BOX"}, {"SRV", 1, 50000, 10}});
    copySale(1);

    // The first sales return takes back 2, 1 and 1 of the three lines and is settled Lunas.
    SaleForReturn sale = *loadSaleForReturn(db(), 1);
    sale.lines[0].direturn = 2;
    sale.lines[1].direturn = 1;
    sale.lines[2].direturn = 1;
    saveSalesReturn(db(), ctx, {1, returnDate, u"Lunas"_qs, sale.lines});
    // The sale is reloaded so its lines reflect what the first return already took back before the
    // second return, 1 more of the first line as Tempo, is built.
    sale = *loadSaleForReturn(db(), 1);
    sale.lines[0].direturn = 1;
    saveSalesReturn(db(), ctx, {1, returnDate, u"Tempo"_qs, sale.lines});
    PurchaseForReturn purchase = *loadPurchaseForReturn(db(), nobeli);
    purchase.lines[0].direturn = 1;
    purchase.lines[1].direturn = 2;
    savePurchaseReturn(db(), ctx, {nobeli, returnDate, purchase.lines});
    savePayment(db(), ctx, nobeli, QDate(2026, 3, 20), 50000);
    savePayment(db(), ctx, nobeli, QDate(2026, 3, 21), 30000);
    // A single replay carries both sales returns, the purchase return and both payments in the
    // order they were queued.
    central->replay();

    // Central ids are text such as "B1-1-10", which would sort before "B1-1-2"; casting the part
    // after the last '-' to unsigned sorts them as numbers.
    const QString byId = u"cast(substring_index(id,'-',-1) as unsigned)"_qs;
    same(u"stokakhir,sg"_qs, u"tm_barang"_qs, u"kodebrg"_qs, u"kodebrg"_qs, 4);
    same(u"nilaijual"_qs, u"tjual_m"_qs, u"nojual"_qs, u"nojual"_qs, 1);
    same(u"jumlah,direturn,total"_qs, u"tjual_d"_qs, byId, u"id"_qs, 3);
    same(u"nilaibeli,ttl,nilaibayar,tipebayar"_qs, u"tbeli_m"_qs, u"nobeli"_qs, u"nobeli"_qs, 1);
    same(u"jumlah,direturn,total"_qs, u"tbeli_d"_qs, byId, u"id"_qs, 2);
    same(u"nilaireturn,host"_qs, u"treturn_jual_m"_qs, u"noreturn"_qs, u"noreturn"_qs, 2);
    const QString lineOrder = u"cast(nomor as unsigned),"_qs + byId;
    // Six rows: each of the two sales returns writes one row for each of the sale's three lines.
    // Central rows are ordered by nomor and then by line id, local rows by noreturn and id.
    same(u"jumlah,direturn,hargajual,hargabeli,total,sat,kali,ppn,sa,keterangan"_qs,
         u"treturn_jual_d"_qs, lineOrder, u"noreturn,id"_qs, 6);
    same(u"nilaireturn,host"_qs, u"treturn_beli_m"_qs, u"noreturn"_qs, u"noreturn"_qs, 1);
    same(u"jumlah,direturn,hargabeli,total,sat,kali,sa,keterangan"_qs, u"treturn_beli_d"_qs,
         lineOrder, u"noreturn,id"_qs, 2);
    // Both payments are compared with their debt, paid and remaining figures. Centrally, each
    // payment id is prefixed with B1-, and both point at purchase B1-1 with user B1-kasir.
    same(u"hutang,bayar,sisa,host"_qs, u"tbayarbeli"_qs, byId, u"id"_qs, 2);
    // Keys and numbers carry the branch code as the central rows were written with.
    EXPECT_EQ(figures(central->db(), u"select id,nobeli,nomor,userid,kodecabang from tbayarbeli "
                                     "order by id"_qs),
              (QStringList{u"B1-1|B1-1|1|B1-kasir|B1"_qs, u"B1-2|B1-1|1|B1-kasir|B1"_qs}));
    EXPECT_EQ(figures(central->db(), u"select noreturn,nojual,userid from treturn_jual_m "
                                     "order by noreturn"_qs),
              (QStringList{u"B1-1|B1-1|B1-kasir"_qs, u"B1-2|B1-1|B1-kasir"_qs}));
}

// A line keeps the central key it was written with: after an item purge deletes an earlier
// line, a return still updates its own central line, not the one now in its place.
TEST_P(ReturnCentralCopies, AReturnAfterAnItemPurgeUpdatesItsOwnCentralLine)
{
    const PurchaseContext ctx = PurchaseContext::ofStation();
    const qint64 nobeli = addPurchase(
        {line(u"KOPI"_qs, 4, 2000), line(u"SBN"_qs, 2, 9000), line(u"SBN"_qs, 3, 9000)});
    central->replay();
    // What the purge of the first line's item does here and centrally.
    db().execute(u"delete from tbeli_d where kodebrg='KOPI'"_qs);
    central->db().execute(u"delete from tbeli_d where kodebrg='B1-KOPI'"_qs);

    PurchaseForReturn purchase = *loadPurchaseForReturn(db(), nobeli);
    ASSERT_EQ(purchase.lines.size(), 2);
    // lines[1] is the purchase's third line, the SBN line of 3. Matching by its place in the
    // reloaded list would land on B1-<n>-2, which must keep 0.
    purchase.lines[1].direturn = 1;
    savePurchaseReturn(db(), ctx, {nobeli, returnDate, purchase.lines});
    central->replay();
    EXPECT_EQ(figures(central->db(), u"select id,direturn from tbeli_d order by id"_qs),
              (QStringList{u"B1-%1-2|0"_qs.arg(nobeli), u"B1-%1-3|1"_qs.arg(nobeli)}));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReturnCentralCopies);

} // namespace
