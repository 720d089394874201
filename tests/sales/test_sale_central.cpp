/*
 * Saves 200 sales on a branch station while a sync sender forwards its queued writes to a central
 * database behind a test endpoint, then checks that the central tables match the branch's. SetUp
 * creates the tables on both sides and seeds the same items and members in each. The central
 * copies carry codes prefixed with Branch and '-'. sale(n) varies the member, lines and payment
 * with n so that cash, over- and underpayment, deposit payment and pack splits all occur. During
 * the run the central database goes down and later refuses writes, so the queue must hold and
 * resend writes in order.
 */
#include "FailedRows.h"
#include "ItemRecord.h"
#include "PackSplitUndo.h"
#include "ReadBack.h"
#include "SalePricing.h"
#include "SaleSave.h"
#include "SyncStation.h"

#include <algorithm>

namespace {

// A branch station on either protocol whose sales reach the central database through the
// sender and the test endpoint.
class SaleCentral : public SyncStation {
protected:
    void SetUp() override
    {
        m_centralTables = {u"tm_barang"_qs,  u"tmember"_qs,     u"tjual_m"_qs,     u"tjual_d"_qs,
                           u"tjualbayar"_qs, u"thistorydep"_qs, u"tpecahbarang"_qs};
        m_centralStart = CentralEndpoint::Start::Upgraded;
        SyncStation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLocalTables({u"tm_barang"_qs, u"tmember"_qs, u"tjual_m"_qs, u"tjual_d"_qs,
                           u"tjualbayar"_qs, u"thistorydep"_qs, u"tpecahbarang"_qs, u"tnomor"_qs,
                           u"tbarcode"_qs, u"tpending_m"_qs, u"tpending_d"_qs, u"tringkasjual"_qs,
                           u"tringkasharian"_qs, u"tringkasbulan"_qs});
        db().execute(u"insert into tnomor(nojual) values(0)"_qs);
        station().UserId = u"kasir1"_qs;
        station().HostId = u"10.0.0.5"_qs;
        // The items and the member as their own central copies left them.
        const struct {
            const char *code;
            int cost, price, stock;
            const char *pack;
            int yield;
        } items[] = {{"SBN", 2000, 2500, 400, "", 0},
                     {"AIR", 3000, 5000, 0, "DUS", 12},
                     {"DUS", 36000, 60000, 300, "", 0}};
        // AIR has no stock but names DUS as its pack with a yield of 12, so selling AIR has to
        // split DUS packs; that is what fills tpecahbarang for the split checks at the end.
        for (const auto &i : items) {
            const QString code = QString::fromLatin1(i.code);
            const QString pack = QString::fromLatin1(i.pack);
            for (Database *d : {&db(), &endpoint().central()}) {
                // The central copy of each item is keyed Branch + '-' + code, while the local row
                // keeps the bare code.
                const bool central = d != &db();
                d->execute(
                    u"insert into tm_barang(kodebrg,namabrg,satuan,hargabeli,hargajual,"
                    "stokakhir,sg,kodemaster,pecahan) values(:k,:n,'PCS',:b,:j,:s,0,:m,:p)"_qs,
                    {{u":k"_qs, central ? Branch + u'-' + code : code},
                     {u":n"_qs, code},
                     {u":b"_qs, i.cost},
                     {u":j"_qs, i.price},
                     {u":s"_qs, i.stock},
                     {u":m"_qs, pack},
                     {u":p"_qs, i.yield}});
            }
        }
        // M01 starts with 1,000,000 in email, which the checkout tests read as the deposit
        // balance, so SALDO payments are always covered; '1' is the UMUM member.
        for (Database *d : {&db(), &endpoint().central()}) {
            const QString prefix = d == &db() ? QString() : Branch + u'-';
            d->execute(u"insert into tmember(idmember,namamember,email,poin) "
                       "values(:id,'Ani',1000000,0),(:walk,'UMUM',0,0)"_qs,
                       {{u":id"_qs, prefix + u"M01"_qs}, {u":walk"_qs, prefix + u"1"_qs}});
        }
    }

    SaleLine line(const QString &code, int quantity)
    {
        const std::optional<ItemRecord> item = readItem(db(), code);
        // The last argument depends on the quantity: 'G' for multiples of four, 'T' otherwise.
        return newSaleLine(*item, quantity, u"Harga 1"_qs, {}, true,
                           quantity % 4 == 0 ? u'G' : u'T');
    }

    // The n-th sale: one to three lines, paid exactly, over, short or from the deposit.
    SaleDocument sale(int n)
    {
        SaleDocument doc;
        doc.memberId = n % 3 == 0 ? u"1"_qs : u"M01"_qs;
        doc.memberName = u"Ani"_qs;
        doc.saleDate = QDateTime(QDate(2026, 3, 10), QTime(9, 0)).addSecs(n * 60);
        doc.dueDate = QDate(2026, 3, 20);
        doc.lines = {line(u"SBN"_qs, n % 3 + 1)};
        if (n % 2 == 0)
            doc.lines.append(line(u"AIR"_qs, n % 5 + 1));
        TotalsInput in;
        in.memberId = doc.memberId;
        in.pointMultiple = 10000;
        in.pointCondition = 2;
        doc.totals = computeTotals(doc.lines, in);
        const Money due = doc.amountDue();
        // Member '1' is only chosen when n%3 is 0, so that branch always takes case 0 and pays
        // exactly. M01 cycles through exact, over, short and SALDO by n%4. For example, n=4 gives
        // M01, two SBN and five AIR, paid exactly in cash.
        switch (doc.memberId == u"1"_qs ? n % 3 : n % 4) {
        case 0:
            doc.payment.lines = {{u"TUNAI"_qs, due}};
            break;
        case 1:
            doc.payment.lines = {{u"TUNAI"_qs, due + Money(5000)}};
            // Only n with n%8==1 (n%4 is then 1) and member M01 move 2,000 of the 5,000 change
            // into the deposit; n=1 does, n=9 goes to member '1' and does not.
            doc.payment.changeToDeposit = doc.memberId != u"1"_qs && n % 8 == 1;
            doc.payment.changeDeposit = doc.payment.changeToDeposit ? Money(2000) : Money();
            break;
        case 2:
            doc.payment.lines = {{u"TUNAI"_qs, due - Money(1000)}};
            break;
        default:
            doc.payment.lines = {{u"SALDO"_qs, due}};
            break;
        }
        return doc;
    }

    // Row order can differ between the two databases, so both sides are sorted before they are
    // compared.
    QStringList sorted(QStringList rows)
    {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Through an outage of the central database behind the endpoint and a refusal that is sent
// again in place once its cause is fixed: every write runs once, in the order it was made.
TEST_P(SaleCentral, TwoHundredSalesArriveAsTheBranchHoldsThem)
{
    auto sync = makeSync(Patient);
    sync->start();
    for (int n = 1; n <= 200; ++n) {
        saveSale(StockContext::of(station()), sale(n));
        if (n == 60)
            endpoint().setCentralDown(true);
        // Waits for the sender to log the outage error before more sales are made, so the outage
        // is really met and not slept past.
        if (n == 75) { // the sender meets the outage, however long a busy machine takes
            ASSERT_TRUE(waitFor([&] { return !log().filter(u"ERROR 2002"_qs).isEmpty(); }))
                << "no write met the outage";
        }
        if (n == 90)
            endpoint().setCentralDown(false);
        if (n == 120)
            endpoint().refuseWrites(u"1452"_qs);
        if (n % 20 == 0)
            settle(5);
    }
    // A refused write leaves a held row in the queue; this waits until that row exists while the
    // queue still moves.
    ASSERT_TRUE(waitWhileQueueMoves([&] { return heldQueueRow(db()).has_value(); }));
    settle(50);
    const qlonglong waiting = count(u"select count(*) from tantrian"_qs);
    endpoint().refuseWrites({});
    releaseHeldRow(db(), heldQueueRow(db())->id);
    ASSERT_TRUE(waitWhileQueueMoves([&] {
        return count(u"select count(*) from tantrian"_qs) == 0;
    })) << count(u"select count(*) from tantrian"_qs)
        << " rows still queued";
    EXPECT_GT(waiting, 0);

    QStringList sent;
    for (const CentralEndpoint::Received &r : endpoint().received()) {
        if (r.request == u"exec"_qs)
            sent << r.idtrx;
    }
    // Resent writes repeat their idtrx, so the list must be in nondecreasing order, and after
    // duplicates are removed its size must equal the number of writes the endpoint executed: each
    // write ran once.
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end())) << "a write passed an earlier one";
    sent.removeDuplicates();
    EXPECT_EQ(endpoint().executedWrites(), sent.size());

    Database &central = endpoint().central();
    const auto same = [&](const QString &here, const QString &there, int rows) {
        const QStringList local = sorted(figures(db(), here));
        EXPECT_EQ(local.size(), rows) << here.toStdString();
        EXPECT_EQ(sorted(figures(central, there)), local) << there.toStdString();
    };
    // On the central side, substr(...,5) drops the first four characters of each prefixed column
    // before comparing.
    same(u"select nojual,noasal,sts,idmember,tipebayar,nilaijual,nilaibeli,nilaibayar,bayarnett,"
         "nilaisaldo,epoin,userid from tjual_m"_qs,
         u"select substr(nojual,5),substr(noasal,5),sts,substr(idmember,5),tipebayar,nilaijual,"
         "nilaibeli,nilaibayar,bayarnett,nilaisaldo,epoin,substr(userid,5) from tjual_m"_qs,
         200);
    // 300 detail rows: one SBN line for each of the 200 sales plus an AIR line for each of the 100
    // even n.
    same(u"select nojual,kodebrg,sa,jumlah,hargajual,hargabeli,total,kali from tjual_d"_qs,
         u"select substr(nojual,5),substr(kodebrg,5),sa,jumlah,hargajual,hargabeli,total,kali "
         "from tjual_d"_qs,
         300);
    // The central payment rows are keyed by nomor and are compared unprefixed; the expected count
    // is whatever the branch holds.
    same(u"select nojual,ket,nilai from tjualbayar"_qs,
         u"select nomor,ket,nilai from tjualbayar"_qs,
         int(count(u"select count(*) from tjualbayar"_qs)));
    same(u"select kodebrg,stokakhir,sg from tm_barang"_qs,
         u"select substr(kodebrg,5),stokakhir,sg from tm_barang"_qs, 3);
    same(u"select idmember,poin,email from tmember"_qs,
         u"select substr(idmember,5),poin,email from tmember"_qs, 2);
    same(u"select id,idmember,masuk,keluar,saldo,ket from thistorydep"_qs,
         u"select substr(id,5),substr(idmember,5),masuk,keluar,saldo,ket from thistorydep"_qs,
         int(count(u"select count(*) from thistorydep"_qs)));
    const auto sameSplits = [&] {
        same(u"select id,kodemaster,kodebrg,jumlah,total,sa_m,sa from tpecahbarang"_qs,
             u"select substr(id,5),substr(kodemaster,5),substr(kodebrg,5),jumlah,total,sa_m,sa "
             "from tpecahbarang"_qs,
             int(count(u"select count(*) from tpecahbarang"_qs)));
    };
    sameSplits();
    const qlonglong splits = count(u"select count(*) from tpecahbarang"_qs);
    ASSERT_GT(splits, 0);

    // A split the sale made, undone, leaves the central database too.
    undoPackSplit(StockContext::of(station()), count(u"select min(id) from tpecahbarang"_qs));
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    EXPECT_EQ(count(u"select count(*) from tpecahbarang"_qs), splits - 1);
    sameSplits();
    same(u"select kodebrg,stokakhir,sg from tm_barang"_qs,
         u"select substr(kodebrg,5),stokakhir,sg from tm_barang"_qs, 3);
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleCentral);
