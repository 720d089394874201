/*
 * Tests settleSales, which pays off several of one member's credit sales in one collection with an
 * optional discount, and deleteCollection, which takes it back. SetUp gives member M01 three open
 * sales and M02 one. A settlement writes a row per sale to tbayarjual and tjualbayar, all sharing
 * one idbayar, and a discount row to tpengeluaran. The deposit method also lowers the deposit read
 * from tmember's email column and adds a thistorydep row. Each change is checked both in the local
 * tables and in the statements queued for the central database.
 */
#include "CreditFixture.h"

#include "CollectionDelete.h"
#include "SaleSettlement.h"

namespace {

// The member owes on three sales: 10,000, 20,000 and 30,000 (of 40,000, 10,000 paid).
class SaleSettlement : public CreditFixture {
protected:
    void SetUp() override
    {
        CreditFixture::SetUp();
        // A skipped or failed base setup leaves no database to write to, so the sales are not
        // added.
        if (IsSkipped() || HasFatalFailure())
            return;
        addCreditSale(1, 10000, 0, QDate(2026, 3, 20));
        addCreditSale(2, 20000, 0, QDate(2026, 3, 20));
        // Sale 3 is worth 40,000 with 10,000 already paid, so 30,000 is still owed on it.
        addCreditSale(3, 40000, 10000, QDate(2026, 3, 20));
        // The one sale of member M02; the refusal for another member's sale points at it.
        addCreditSale(4, 5000, 0, QDate(2026, 3, 20), u"M02"_qs);
    }
    // Each line is a sale number with the amount paid on it; the member is always M01 and the
    // method is cash unless one is given.
    Settlement settlement(QList<SettlementLine> lines, Money discount,
                          const QString &method = u"TUNAI"_qs)
    {
        return {u"M01"_qs, u"Ani"_qs, QDate(2026, 3, 10), method, discount, lines};
    }
    QString count(const char *table)
    {
        // count(*) comes back as the text of the first value, so an empty table reads "0".
        return column(db(), u"select count(*) from "_qs + QLatin1StringView(table)).value(0);
    }
    SavedSettlement settle(const Settlement &s) { return settleSales(context(), s); }
    Money deposit() { return money(u"select email from tmember where idmember='M01'"_qs); }
};

TEST_P(SaleSettlement, ThreeSalesWithADiscountShareOneCollection)
{
    // 10,000 + 20,000 + 15,000 makes 45,000, and the 5,000 discount is booked apart from the
    // lines.
    const SavedSettlement saved = settle(settlement({{1, 10000}, {2, 20000}, {3, 15000}}, 5000));
    EXPECT_EQ(saved.id, 1);
    EXPECT_EQ(saved.expenseId, 1);
    EXPECT_EQ(saleFigures(1), u"10000|Lunas|0"_qs);
    EXPECT_EQ(saleFigures(2), u"20000|Lunas|0"_qs);
    // Sale 3 had 10,000 paid; 15,000 more makes 25,000 of 40,000, so 15,000 stays owed and it
    // remains Tempo.
    EXPECT_EQ(saleFigures(3), u"25000|Tempo|0"_qs);
    // hutang is what was owed before this collection (30,000 for sale 3) and sisa is what is left
    // after it.
    EXPECT_EQ(figures(db(), u"select id,nojual,hutang,bayar,sisa,idbayar from tbayarjual "
                            "order by id"_qs),
              (QStringList{u"1|1|10000|10000|0|1"_qs, u"2|2|20000|20000|0|1"_qs,
                           u"3|3|30000|15000|15000|1"_qs}));
    EXPECT_EQ(figures(db(), u"select nojual,ket,nilai,idbayar from tjualbayar order by id"_qs),
              (QStringList{u"1|TUNAI|10000|1"_qs, u"2|TUNAI|20000|1"_qs, u"3|TUNAI|15000|1"_qs}));
    // The discount is written once for the whole collection, as an expense carrying the
    // collection's id.
    EXPECT_EQ(figures(db(), u"select keperluan,kategori,nilai,idbayar from tpengeluaran"_qs),
              QStringList{u"Diskon Pelunasan|Diskon|5000|1"_qs});
    EXPECT_EQ(deposit(), Money(50000)) << "cash leaves the deposit alone";
    // Every central row of the collection carries its id, so a central delete finds it.
    const QStringList central = queuedStatements();
    // Seven is one insert for each local row: three in tbayarjual, three in tjualbayar and one in
    // tpengeluaran.
    EXPECT_EQ(central.filter(u"insert into"_qs).filter(u"'B1-1'"_qs).size(), 7);
    // Only sale 3's new paid total of 25,000 is sent centrally as nilaibayar.
    EXPECT_EQ(central.filter(u"nilaibayar='25000'"_qs).size(), 1);
}

TEST_P(SaleSettlement, ADepositSettlementLowersTheDepositWithHistory)
{
    // The deposit pays the lines less the discount: 45,000 - 5,000 = 40,000, and 50,000 - 40,000
    // leaves 10,000.
    const SavedSettlement saved =
        settle(settlement({{1, 10000}, {2, 20000}, {3, 15000}}, 5000, DepositMethod));
    EXPECT_EQ(saved.depositAfter, Money(10000));
    EXPECT_EQ(deposit(), Money(10000));
    EXPECT_EQ(figures(db(), u"select masuk,keluar,saldo,ket from thistorydep"_qs),
              QStringList{u"0|40000|10000|PELUNASAN PIUTANG : 1"_qs});
    // The lowered deposit is also queued for the central database.
    EXPECT_TRUE(queuedStatements().join(u'\n').contains(u"email='10000'"_qs));

    // Deleting through any of its records takes back the whole settlement.
    deleteCollection(context(), 2);
    for (qint64 n : {1, 2})
        EXPECT_EQ(saleFigures(n), u"0|Tempo|0"_qs);
    // Sale 3 goes back to the 10,000 it had paid before the settlement.
    EXPECT_EQ(saleFigures(3), u"10000|Tempo|0"_qs);
    for (const char *table : {"tbayarjual", "tjualbayar", "tpengeluaran"})
        EXPECT_EQ(count(table), u"0"_qs) << table;
    // The deposit gets its 40,000 back, and the second history row records the reversal.
    EXPECT_EQ(deposit(), Money(50000));
    EXPECT_EQ(
        figures(db(), u"select masuk,keluar,saldo,ket from thistorydep order by id"_qs).value(1),
        u"40000|0|50000|BATAL PELUNASAN PIUTANG : 1"_qs);
    // The central delete finds the discount row by the collection id it was written with.
    EXPECT_TRUE(queuedStatements().join(u'\n').contains(
        u"delete from tpengeluaran where idbayar='B1-1'"_qs));
}

// Each refusal leaves every table as it was.
TEST_P(SaleSettlement, RefusalsWriteNothing)
{
    const struct {
        const char *name;
        Settlement settlement;
        const char *message;
    } cases[] = {
        {"negative amount", settlement({{1, -1000}, {2, 20000}}, 0),
         "Nilai bayar tidak boleh negatif!"},
        {"negative discount", settlement({{1, 10000}}, -1), "Diskon tidak boleh negatif!"},
        {"discount with no sale", settlement({{1, 0}}, 1000), "Belum ada piutang yang dipilih!"},
        {"discount above the amount", settlement({{1, 1000}}, 1001),
         "Diskon tidak boleh lebih besar dari Total Bayar!"},
        {"overpayment", settlement({{1, 10000}, {3, 30001}}, 0),
         "Nilai Bayar Rp 30,001 melebihi sisa piutang Nomor Jual 3 (Rp 30,000)!"},
        {"another member's sale", settlement({{1, 10000}, {4, 5000}}, 0),
         "Nomor Jual 4 bukan piutang member ini!"},
        {"deposit short", settlement({{2, 20000}, {3, 30000}}, 0, DepositMethod),
         "Saldo Tersedia hanya Rp 40,000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The deposit is lowered to 40,000 so that 50,000 of lines cannot be paid from it.
        if (QLatin1StringView(c.name) == QLatin1StringView("deposit short"))
            db().execute(u"update tmember set email=40000 where idmember='M01'"_qs);
        // settle must throw DocumentRefused; getting past it means the settlement was accepted.
        try {
            settle(c.settlement);
            ADD_FAILURE() << "settled";
        } catch (const DocumentRefused &refused) {
            EXPECT_EQ(refused.message(), QString::fromLatin1(c.message));
        }
        for (const char *table :
             {"tbayarjual", "tjualbayar", "tpengeluaran", "thistorydep", "tantrian"})
            EXPECT_EQ(count(table), u"0"_qs) << table;
        // Sale 1 appears in several cases, so it is checked to still be wholly unpaid.
        EXPECT_EQ(saleFigures(1), u"0|Tempo|0"_qs);
    }
}

// TEST_P tests run only once instantiated; this macro instantiates the suite.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleSettlement);

} // namespace
