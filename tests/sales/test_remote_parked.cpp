#include "BusyMachine.h"
#include "CentralEndpoint.h"
#include "ParkedSale.h"
#include "ReadBack.h"
#include "RemoteParked.h"
#include "SalePricing.h"
#include "SalesFixture.h"
#include "UHTTPGet.h"
#include "ulistpending.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A station of branch "B1" whose parked sale 1 (two lines) has reached the central
// database of the test endpoint.
class RemoteParked : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"GULA"_qs, 20000, 25000, 40});
        storeItem({u"SBN"_qs, 2000, 2500, 10});
        endpoint = std::make_unique<CentralEndpoint>(QStringList{
            u"tpending_m"_qs, u"tpending_d"_qs, u"tmember"_qs, u"tuser"_qs, u"tm_barang"_qs});
        state().BaseUrl = endpoint->baseUrl();
        state().InternetOnline = true;
        parkAtCentral({u"GULA"_qs, u"SBN"_qs});
        // Changed at another station of the branch: three bags of sugar.
        endpoint->central().execDirect(
            u"update tpending_d set jumlah=3,total=75000 where id='B1-1-1'"_qs);
    }
    void TearDown() override
    {
        endpoint.reset();
        SalesFixture::TearDown();
    }
    bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, BusyMachineMs); }
    // Parks one of each item and delivers the central copies, as the sender would.
    void parkAtCentral(const QStringList &codes)
    {
        ParkedSale parked;
        parked.memberId = u"1"_qs;
        parked.saleDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        for (const QString &code : codes)
            parked.lines << newSaleLine(*readItem(db(), code), 1, u"Harga 1"_qs, Money(), true,
                                        u'T');
        parked.totals = computeTotals(parked.lines, TotalsInput{});
        parkSale(context(), parked, {});
        for (const QString &sql : queuedStatements())
            endpoint->central().execDirect(sql);
        db().execute(u"delete from tantrian"_qs);
    }

    std::unique_ptr<CentralEndpoint> endpoint;
};

// The tab lists the branch's central parked sales, shows a sale's lines and takes it over
// into the local parked sale of that number, which the sales window then loads.
TEST_P(RemoteParked, ListDetailsAndTakeOver)
{
    TFListPending list;
    list.show();
    list.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(waitFor([&] { return list.lv1->topLevelItemCount() == 1; }));
    EXPECT_EQ(list.lv1->topLevelItem(0)->text(0), u"B1-1"_qs);
    EXPECT_EQ(list.lbljumlah->text(), u"Jumlah Data = 1"_qs);
    EXPECT_FALSE(list.Button1->isEnabled());
    list.lv1->setCurrentItem(list.lv1->topLevelItem(0));
    ASSERT_TRUE(list.Button1->isEnabled());
    list.Button1->click();
    ASSERT_TRUE(waitFor([&] { return list.lv2->topLevelItemCount() == 2; }));
    ASSERT_TRUE(list.Button2->isEnabled());
    list.Button2->click();
    EXPECT_EQ(list.ChosenNumber, u"1"_qs);
    EXPECT_EQ(figures(db(), u"select kodebrg,jumlah from tpending_d where nojual=1 order by id"_qs),
              (QStringList{u"GULA|3"_qs, u"SBN|1"_qs}));
    EXPECT_EQ(endpoint->received().last().request, u"open"_qs);
}

// Only the reply to the last request lands: a late reply to an earlier request, a foreign
// reply and a repeated one are dropped; a parked sale taken into a sale meanwhile cannot be
// taken over again. The progress bar fills while the request waits and empties on its reply.
TEST_P(RemoteParked, StaleRepliesAreDroppedAndATakenSaleIsNotTakenTwice)
{
    TFListPending list;
    list.show();
    list.BitBtn5Click();
    EXPECT_TRUE(list.Timer1->isActive());
    for (int i = 0; i < 3; ++i)
        list.Timer1Timer();
    EXPECT_EQ(list.ProgressBar1->value(), 3);
    const QString late = u"IDTRX = 0000000001 => [{\"nojual\":\"B1-9\",\"nilaijual\":\"1\"}]"_qs;
    list.OnRemoteReply(late);
    list.OnRemoteReply(u"Halaman tidak ditemukan"_qs);
    EXPECT_TRUE(list.Timer1->isActive()) << "no answer yet";
    ASSERT_TRUE(waitFor([&] { return list.lv1->topLevelItemCount() == 1; }));
    EXPECT_FALSE(list.Timer1->isActive());
    EXPECT_EQ(list.ProgressBar1->value(), 0);
    list.OnRemoteReply(late);
    EXPECT_EQ(list.lv1->topLevelItemCount(), 1);
    EXPECT_EQ(list.lv1->topLevelItem(0)->text(0), u"B1-1"_qs);

    list.lv1->setCurrentItem(list.lv1->topLevelItem(0));
    list.Button1->click();
    ASSERT_TRUE(waitFor([&] { return list.Button2->isEnabled(); }));
    db().execute(u"delete from tpending_d where nojual=1"_qs);
    db().execute(u"delete from tpending_m where nojual=1"_qs); // rung up at another station
    list.Button2->click();
    EXPECT_EQ(dialog().last(), u"info: Pending order nomor 1 sudah diambil atau dihapus!"_qs);
    EXPECT_TRUE(list.ChosenNumber.isEmpty());
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_d"_qs), QStringList{u"0"_qs});

    state().InternetOnline = false; // no request, and nothing to wait for
    list.BitBtn5Click();
    EXPECT_FALSE(list.Timer1->isActive());
}

// The lines of a sale that come after another sale was selected never show under it: "Pilih"
// stays off until the selected sale's own lines arrive, and each parked sale keeps its lines.
TEST_P(RemoteParked, ALateLineReplyNeverLandsUnderAnotherSale)
{
    parkAtCentral({u"SBN"_qs}); // B1-2
    const QString lines = u"select nojual,kodebrg,jumlah from tpending_d order by nojual,id"_qs;
    const QStringList parked = figures(db(), lines);
    TFListPending list;
    list.show();
    list.BitBtn5Click();
    ASSERT_TRUE(waitFor([&] { return list.lv1->topLevelItemCount() == 2; }));
    list.lv1->setCurrentItem(list.lv1->topLevelItem(0));
    ASSERT_EQ(list.Label2->text(), u"B1-1"_qs);
    endpoint->misbehave({CentralEndpoint::Fault::Late, {}, 300});
    list.Button1->click();
    list.lv1->setCurrentItem(list.lv1->topLevelItem(1));
    ASSERT_EQ(list.Label2->text(), u"B1-2"_qs);
    // Long past the late reply's time: the lines of B1-1 would have landed by then.
    EXPECT_FALSE(QTest::qWaitFor(
        [&] { return list.lv2->topLevelItemCount() > 0 || list.Button2->isEnabled(); }, 5000))
        << "the lines of B1-1 landed under B1-2";
    EXPECT_FALSE(list.Timer1->isActive()) << "waiting for a reply that was dropped";
    list.Button2->click();
    EXPECT_TRUE(list.ChosenNumber.isEmpty());
    EXPECT_EQ(figures(db(), lines), parked);

    list.Button1->click();
    EXPECT_FALSE(list.Button2->isEnabled()) << "before its own lines came";
    ASSERT_TRUE(waitFor([&] { return list.Button2->isEnabled(); }));
    ASSERT_EQ(list.lv2->topLevelItemCount(), 1);
    EXPECT_EQ(list.lv2->topLevelItem(0)->text(1), u"B1-SBN"_qs);
    list.Button2->click();
    EXPECT_EQ(list.ChosenNumber, u"2"_qs);
    EXPECT_EQ(figures(db(), lines), parked);
}

// The list's requests have the bounds of every request to central: a reply without end is cut
// at its cap and one dripped ends at TimeoutWeb, each leaving the list empty, and the reply
// after interim ones is listed; the next request lists the sale again.
TEST_P(RemoteParked, NoReplyHoldsTheListPastItsDeadline)
{
    TFListPending list;
    list.show();
    for (const HostileReply &c : hostileReplies()) {
        SCOPED_TRACE(c.name);
        state().WebTimeoutSeconds = c.timeoutSeconds;
        endpoint->misbehave(c.reply);
        list.BitBtn5Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list.findChild<THTTPGet *>(); }, BusyMachineMs))
            << "the request still waits";
        EXPECT_EQ(list.lv1->topLevelItemCount(), c.answered ? 1 : 0);
    }
    list.BitBtn5Click();
    ASSERT_TRUE(waitFor([&] { return list.lv1->topLevelItemCount() == 1; }));
}

TEST(RemoteParkedText, StatementsAndNumbers)
{
    EXPECT_EQ(remoteParkedStatement(u"B1"_qs, u"namamember"_qs, u"o'a"_qs),
              u"select a.*,c.username,b.namamember from tpending_m a left join tmember b on "
              "a.idmember=b.idmember left join tuser c on a.userid=c.userid where "
              "a.kodecabang='B1' and namamember like '%o''a%' order by tgljual,nojual"_qs);
    EXPECT_EQ(localParkedNumber(u"B1"_qs, u"B1-12"_qs), 12);
    EXPECT_EQ(localParkedNumber(u"B1"_qs, u"B2-12"_qs), 0);
    EXPECT_FALSE(remoteReplyRows(u"IDTRX = 0000000002 => []"_qs, u"0000000003"_qs));
    EXPECT_EQ(remoteReplyRows(u"IDTRX = 0000000003 => []"_qs, u"0000000003"_qs)->size(), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RemoteParked);

} // namespace
