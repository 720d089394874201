#include "BackgroundJobs.h"
#include "CentralNumbers.h"
#include "Clock.h"
#include "ItemRecord.h"
#include "NumberFloors.h"
#include "OpeningBalances.h"
#include "PackSplitUndo.h"
#include "ReadBack.h"
#include "ScriptedDialogs.h"
#include "SentRecord.h"
#include "SharedHelpers.h"
#include "ShopDay.h"
#include "SourceId.h"
#include "Startup.h"
#include "Transaction.h"
#include "Transfer.h"

#include <QTemporaryDir>

namespace {

using NumberFloorsAfterCopy = ShopDayTest;

// A transfer of water to the first member; the number it got. Water has no stock of its
// own: the transfer opens a carton.
qint64 transferWater(const StockContext &ctx, Money quantity)
{
    const ItemRecord water = *readItem(ctx.db, shop::Water);
    TransferLine line;
    line.kodebrg = water.kodebrg;
    line.namabrg = water.namabrg;
    line.jumlah = quantity;
    line.sat = line.satuan = water.satuan[0];
    line.hargajual = water.hargabeli;
    return saveTransfer(ctx, Transfer{0, shop::Members[0], {}, Clock::now(), {line}, {}});
}

// A restore without the replaced database, or a copy put back, leaves central holding a
// transfer, a pack split, an opening balance and a deposit-history row made after the copy.
// With the floors read from central, the next of each goes on above them, and the cancel,
// undo and edit of the new ones change no central row made after the copy.
TEST_P(NumberFloorsAfterCopy, NewKeysGoOnAboveCentralsAndTouchNoLaterRow)
{
    Database &db = state().CN1;
    Database &central = endpoint().central();
    central.execute(u"insert into tpindah_m(nojual,sts) values('B1-23','Asli')"_qs);
    central.execute(u"insert into tpecahbarang(id,kodebrg) values('B1-40','B1-AIR')"_qs);
    central.execute(u"insert into tsawal(id,sawal) values('B1-30',100)"_qs);
    central.execute(u"insert into thistorydep(id,idmember) values('B1-50','B1-M01')"_qs);
    const std::optional<CentralNumbers> numbers =
        askCentralNumbers(state().WebUrl, state().BranchCode, 60000);
    ASSERT_TRUE(numbers.has_value());
    {
        Transaction tx(db);
        raiseNumberFloors(db, *numbers);
        tx.commit();
    }

    const StockContext ctx = StockContext::of(state());
    const qint64 transfer = transferWater(ctx, 2);
    const qint64 split = db.scalar(u"select max(id) from tpecahbarang"_qs).toLongLong();
    const OpeningBalance opening{state().UserId, 5000, Clock::today()};
    const qint64 balance =
        addOpeningBalance(db, opening, Clock::now(), state().BranchCode, ctx.copy);
    EXPECT_EQ(transfer, 24);
    EXPECT_EQ(split, 41);
    EXPECT_EQ(balance, 31);
    EXPECT_EQ(nextDepositHistoryId(db), 51);
    const PayoutSettings payout{true, Clock::today().toString(u"dd"_qs), u"1000"_qs,
                                state().UserId};
    ASSERT_EQ(payMonthlyDeposit(db, payout, Clock::now()), PayoutResult::Paid);
    EXPECT_GT(db.scalar(u"select min(id) from thistorydep"_qs).toLongLong(), 50)
        << "the payout's rows";

    EXPECT_GT(cancelTransfer(ctx, transfer), 24);
    undoPackSplit(ctx, split);
    EXPECT_TRUE(updateOpeningBalance(db, balance, {state().UserId, 7000, Clock::today()},
                                     Clock::now(), state().BranchCode, ctx.copy));
    ASSERT_TRUE(drain());
    EXPECT_EQ(column(central, u"select sts from tpindah_m where nojual='B1-23'"_qs),
              QStringList{u"Asli"_qs});
    EXPECT_EQ(column(central, u"select id from tpecahbarang"_qs), QStringList{u"B1-40"_qs});
    EXPECT_EQ(figures(central, u"select id,sawal from tsawal order by id"_qs),
              (QStringList{u"B1-30|100"_qs, u"B1-31|7000"_qs}));
    EXPECT_EQ(central.scalar(u"select count(*) from thistorydep where id='B1-50'"_qs).toInt(), 1);
}

// The same through the start-up that finds a copy put back (its folder's record of sent rows
// ahead of the queue) and reads central's numbers itself: the next transfer goes on above
// the one central holds, and its cancel leaves that one as it was.
TEST_P(NumberFloorsAfterCopy, ACopyFoundAtStartUpGivesTheNextTransferAboveCentrals)
{
    Database &db = state().CN1;
    Database &central = endpoint().central();
    central.execute(u"insert into tpindah_m(nojual,sts) values('B1-23','Asli')"_qs);
    QTemporaryDir folder;
    recordSent(folder.path(), readSourceId(db), 99);
    ScriptedDialogs dialogs;
    QStringList log;
    takeOverCopiedBack(state(), folder.path(), log);
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log.first().contains(u"bertabrakan"_qs)) << log.first().toStdString();

    const StockContext ctx = StockContext::of(state());
    const qint64 transfer = transferWater(ctx, 1);
    EXPECT_EQ(transfer, 24);
    cancelTransfer(ctx, transfer);
    ASSERT_TRUE(drain());
    EXPECT_EQ(column(central, u"select sts from tpindah_m where nojual='B1-23'"_qs),
              QStringList{u"Asli"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(NumberFloorsAfterCopy);

} // namespace
