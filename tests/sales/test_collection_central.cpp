/*
 * Checks that collections taken at a branch station reach the central database as the branch holds
 * them. SetUp names the central tables and starts the central side upgraded. It creates the same
 * tables plus tnomor locally, and writes member "M01" and three credit sales on both sides, with
 * the central keys carrying the branch prefix. The test pays, settles and deletes locally.
 * sendAndCompare then runs the sync until tantrian is empty and compares each table with the
 * prefix stripped.
 */
#include "CollectionDelete.h"
#include "ReadBack.h"
#include "SaleInstalment.h"
#include "SaleSettlement.h"
#include "SyncStation.h"

#include <algorithm>

namespace {

// A branch station whose collections reach the central database through the sender.
class CollectionCentral : public SyncStation {
protected:
    void SetUp() override
    {
        const QStringList tables{u"tjual_m"_qs,    u"tmember"_qs,      u"tjualbayar"_qs,
                                 u"tbayarjual"_qs, u"tpengeluaran"_qs, u"thistorydep"_qs};
        m_centralTables = tables;
        m_centralStart = CentralEndpoint::Start::Upgraded;
        SyncStation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLocalTables(tables + QStringList{u"tnomor"_qs});
        db().execute(u"insert into tnomor(nojual) values(0)"_qs);
        station().UserId = u"kasir1"_qs;
        station().HostId = u"10.0.0.5"_qs;
        // The member and three credit sales as their own central copies left them.
        for (Database *d : {&db(), &endpoint().central()}) {
            // Central keys are Branch, a dash and the local key, so "M01" is stored centrally as
            // Branch + "-M01". Sale numbers get the same prefix.
            const QString prefix = d == &db() ? QString() : Branch + u'-';
            d->execute(u"insert into tmember(idmember,namamember,email) values(:id,'Ani',50000)"_qs,
                       {{u":id"_qs, prefix + u"M01"_qs}});
            for (int n = 1; n <= 3; ++n)
                d->execute(
                    u"insert into tjual_m(nojual,idmember,nilaijual,nilaibayar,tipebayar,"
                    "sts) values(:n,:m,:j,0,'Tempo','Asli')"_qs,
                    {{u":n"_qs, d == &db() ? QVariant(n) : QVariant(prefix + QString::number(n))},
                     {u":m"_qs, prefix + u"M01"_qs},
                     {u":j"_qs, n * 10000}});
        }
    }
    StockContext context() { return StockContext::of(station()); }
    // Sends the queue and compares the central rows with the local ones.
    void sendAndCompare()
    {
        auto sync = makeSync(Patient);
        sync->start();
        ASSERT_TRUE(
            waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }, 30000));
        Database &central = endpoint().central();
        const auto same = [&](const QString &here, const QString &there) {
            QStringList local = figures(db(), here);
            QStringList remote = figures(central, there);
            // Both sides are sorted, so the order in which each database returns rows does not
            // matter.
            std::sort(local.begin(), local.end());
            std::sort(remote.begin(), remote.end());
            EXPECT_EQ(remote, local) << there.toStdString();
        };
        same(u"select nojual,nilaibayar,tipebayar,denda from tjual_m"_qs,
             u"select substr(nojual,5),nilaibayar,tipebayar,denda from tjual_m"_qs);
        same(u"select nojual,nilai,ket,idbayar from tjualbayar"_qs,
             u"select nomor,nilai,ket,substr(idbayar,5) from tjualbayar"_qs);
        same(u"select id,nojual,hutang,bayar,sisa,idbayar from tbayarjual"_qs,
             u"select substr(id,5),nomor,hutang,bayar,sisa,substr(idbayar,5) from tbayarjual"_qs);
        same(u"select id,nilai,idbayar from tpengeluaran"_qs,
             u"select substr(id,5),nilai,substr(idbayar,5) from tpengeluaran"_qs);
        same(u"select idmember,email from tmember"_qs,
             u"select substr(idmember,5),email from tmember"_qs);
        // These rows carry no keys, so they compare as they are.
        same(u"select masuk,keluar,saldo,ket from thistorydep"_qs,
             u"select masuk,keluar,saldo,ket from thistorydep"_qs);
    }
};

TEST_P(CollectionCentral, CollectionsAndTheirDeletesArriveAsTheBranchHoldsThem)
{
    const QDate today(2026, 3, 10);
    // An instalment of 4000 on sale 1, a settlement from the deposit of 20000 and 5000, then an
    // instalment of 2500 on sale 3. That is 1 + 2 + 1 = 4 tbayarjual rows.
    payInstalment(context(), 1, today, 4000, 0);
    settleSales(context(),
                {u"M01"_qs, u"Ani"_qs, today, u"SALDO"_qs, 1000, {{2, 20000}, {3, 5000}}});
    payInstalment(context(), 3, today, 2500, 0);
    sendAndCompare();
    EXPECT_EQ(centralCount(u"select count(*) from tbayarjual"_qs), 4);

    // Row 2 belongs to the settlement, so deleting it removes both settlement rows and leaves 2.
    deleteCollection(context(), 2);
    sendAndCompare();
    EXPECT_EQ(centralCount(u"select count(*) from tbayarjual"_qs), 2);
    EXPECT_EQ(centralCount(u"select count(*) from tpengeluaran"_qs), 0);
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(CollectionCentral);
