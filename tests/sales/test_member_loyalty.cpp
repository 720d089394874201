#include "DbError.h"
#include "MemberLoyalty.h"
#include "ReadBack.h"
#include "SaveFixture.h"
#include "StartupDb.h"

namespace {

// Member "M01" holds 10 points and a deposit of 50,000; "M02" of another row is untouched.
class MemberLoyalty : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(u"insert into tmember(idmember,namamember,kelpoin,email,poin,hadiah) "
                     "values('M02','Budi',5000,0,7,1)"_qs);
    }
    QStringList member(const QString &id = u"M01"_qs)
    {
        return figures(db(), u"select poin,email from tmember where idmember=:id"_qs,
                       {{u":id"_qs, id}});
    }
    QStringList history()
    {
        return figures(db(), u"select idmember,masuk,keluar,saldo,ket,userid from thistorydep "
                             "order by id"_qs);
    }
    template <typename F> void expectRefused(F change, const QString &message)
    {
        const QStringList before = member();
        try {
            change();
            ADD_FAILURE() << "not refused: " << message.toStdString();
        } catch (const DocumentRefused &refused) {
            EXPECT_EQ(refused.message(), message);
        }
        EXPECT_EQ(member(), before);
        EXPECT_TRUE(history().isEmpty());
        EXPECT_TRUE(queuedStatements().isEmpty());
    }
};

// An exchange lowers the points relatively, keeps its row with the points before and
// after, and copies the points read back; more than held, a fraction or a negative count
// is refused with nothing written.
TEST_P(MemberLoyalty, AnExchangeLowersThePointsAndKeepsItsRow)
{
    expectRefused([&] { exchangePoints(context(), u"M01"_qs, 11, 500, QDate(2026, 3, 10)); },
                  u"Jumlah Tukar terlalu besar!"_qs);
    expectRefused([&] { exchangePoints(context(), u"M01"_qs, -1, 500, QDate(2026, 3, 10)); },
                  u"Jumlah Tukar harus bilangan bulat, tidak negatif!"_qs);
    expectRefused(
        [&] { exchangePoints(context(), u"M01"_qs, Money::parse(u"1.5").value(), 500, {}); },
        u"Jumlah Tukar harus bilangan bulat, tidak negatif!"_qs);
    expectRefused([&] { exchangePoints(context(), u"M09"_qs, 1, 500, QDate(2026, 3, 10)); },
                  u"ID Member : M09 tidak ditemukan!"_qs);

    // Points earned meanwhile by a sale stay: the change is relative.
    db().execute(u"update tmember set poin=poin+2 where idmember='M01'"_qs);
    const PointExchange first = exchangePoints(context(), u"M01"_qs, 4, 500, QDate(2026, 3, 10));
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.value, Money(2000));
    EXPECT_EQ(member(), QStringList{u"8|50000"_qs});
    const PointExchange all = exchangePoints(context(), u"M01"_qs, 8, 500, QDate(2026, 3, 11));
    EXPECT_EQ(all.id, 2);
    EXPECT_EQ(figures(db(), u"select id,idmember,awal,jmltukar,nilai,sisa from ttukarpoin "
                            "order by id"_qs),
              (QStringList{u"1|M01|12|4|2000|8"_qs, u"2|M01|8|8|4000|0"_qs}));
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tmember set poin='8' where idmember='B1-M01'"_qs,
                           u"update tmember set poin='0' where idmember='B1-M01'"_qs}));

    // Deleting a history row leaves the points; its id is given again.
    deleteExchange(context(), 2);
    EXPECT_EQ(member(), QStringList{u"0|50000"_qs});
    EXPECT_EQ(exchangePoints(context(), u"M01"_qs, 0, 500, QDate(2026, 3, 12)).id, 2);
}

// Points into the deposit: points to 0, the deposit up by their value, a "TUKAR POIN"
// history row with the balance, central copies of the row and of what was read back.
TEST_P(MemberLoyalty, PointsGoIntoTheDepositWithAHistoryRow)
{
    EXPECT_EQ(pointsToDeposit(context(), u"M01"_qs, u"Ani"_qs, 1500), Money(65000));
    EXPECT_EQ(member(), QStringList{u"0|65000"_qs});
    EXPECT_EQ(history(), QStringList{u"M01|15000|0|65000|TUKAR POIN|kasir1"_qs});
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 2);
    EXPECT_TRUE(queued[0].startsWith(u"insert into thistorydep"_qs));
    // The columns in name order: the branch code follows the note.
    EXPECT_TRUE(queued[0].contains(u"'B1-1'"_qs) && queued[0].contains(u"'TUKAR POIN','B1'"_qs))
        << queued[0].toStdString();
    EXPECT_EQ(queued[1], u"update tmember set email='65000',poin='0' where idmember='B1-M01'"_qs);
    db().execute(u"delete from thistorydep"_qs);
    db().execute(u"delete from tantrian"_qs);
    expectRefused([&] { pointsToDeposit(context(), u"M01"_qs, u"Ani"_qs, 1500); },
                  u"Poin member belum bernilai!"_qs);
}

// A deposit is raised or lowered relatively with a "DEPOSIT" row (a lowering is a
// negative "masuk"); it never goes below zero, and 0 is no change.
TEST_P(MemberLoyalty, ADepositIsRaisedAndLoweredButNeverBelowZero)
{
    db().execute(u"update tmember set email=email+1000 where idmember='M01'"_qs); // a sale
    EXPECT_EQ(changeDeposit(context(), u"M01"_qs, u"Ani"_qs, 25000), Money(76000));
    EXPECT_EQ(changeDeposit(context(), u"M01"_qs, u"Ani"_qs, -76000), Money());
    EXPECT_EQ(history(), (QStringList{u"M01|25000|0|76000|DEPOSIT|kasir1"_qs,
                                      u"M01|-76000|0|0|DEPOSIT|kasir1"_qs}));
    EXPECT_EQ(queuedStatements().last(),
              u"update tmember set email='0' where idmember='B1-M01'"_qs);
    db().execute(u"delete from thistorydep"_qs);
    db().execute(u"delete from tantrian"_qs);
    expectRefused([&] { changeDeposit(context(), u"M01"_qs, u"Ani"_qs, -1); },
                  u"Saldo member hanya Rp 0, tidak bisa dikurangi Rp 1!"_qs);
    expectRefused([&] { changeDeposit(context(), u"M01"_qs, u"Ani"_qs, 0); },
                  u"Anda belum menginputkan Nilai!"_qs);
}

// Resets and the spend per point for all change this branch's members here and only this
// branch's rows centrally.
TEST_P(MemberLoyalty, ResetsForAllCopyOnlyThisBranchsMembers)
{
    resetPoints(context(), u"M02"_qs);
    EXPECT_EQ(member(u"M02"_qs), QStringList{u"0|0"_qs});
    EXPECT_EQ(member(), QStringList{u"10|50000"_qs});
    resetAllPoints(context());
    resetAllGifts(context());
    setAllPointMultiples(context(), 2500);
    setPointMultiple(context(), u"M01"_qs, 7000);
    EXPECT_EQ(figures(db(), u"select idmember,poin,hadiah,kelpoin from tmember "
                            "where idmember like 'M%' order by idmember"_qs),
              (QStringList{u"M01|0|0|7000"_qs, u"M02|0|0|2500"_qs}));
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tmember set poin=0 where idmember='B1-M02'"_qs,
                           u"update tmember set poin=0 where kodecabang='B1'"_qs,
                           u"update tmember set hadiah=0 where kodecabang='B1'"_qs,
                           u"update tmember set kelpoin='2500' where kodecabang='B1'"_qs,
                           u"update tmember set kelpoin='7000' where idmember='B1-M01'"_qs}));
    EXPECT_THROW(setAllPointMultiples(context(), -1), DocumentRefused);
}

// A database made before these rights gains their rows at start-up, for no level above 1;
// rows already there keep their grants.
TEST_P(MemberLoyalty, StartUpAddsTheNewRightsForLevelOneOnly)
{
    db().execute(u"delete from takses where aplikasi in ('Reset Poin','Ubah Saldo')"_qs);
    db().execute(u"update takses set level2='yes' where aplikasi='Tukar Poin'"_qs);
    ensureAccessRights(db());
    EXPECT_EQ(figures(db(), u"select aplikasi,level2,level3,level4,level5 from takses where "
                            "aplikasi in ('Reset Poin','Ubah Saldo','Tukar Poin') "
                            "order by aplikasi"_qs),
              (QStringList{u"Reset Poin|no|no|no|no"_qs, u"Tukar Poin|yes|no|no|no"_qs,
                           u"Ubah Saldo|no|no|no|no"_qs}));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(MemberLoyalty);

} // namespace
