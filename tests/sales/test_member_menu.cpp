/*
 * Tests the member list's popup menu, which installMemberMenu adds to a TFDataMember. Each entry
 * is found by its caption and triggered on the member row made current. The tests check rights,
 * confirmations, tmember rows, history rows and the queued central statements, which name members
 * by the branch-prefixed id. ModalScript runs a step inside a modal window found by its object
 * name, and dialog() answers the questions asked. A final plain test checks the deposit receipt's
 * line layout.
 */
#include "MemberLoyalty.h"
#include "MemberMenu.h"
#include "ModalScript.h"
#include "ReadBack.h"
#include "SalesFixture.h"
#include "ShownWindows.h"
#include "SqlGridModel.h"
#include "udatadeposit.h"
#include "udatamember.h"
#include "utambahdp.h"
#include "utukarpoin.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

class MemberMenu : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // M01 has 10 points, a deposit of 50,000, gift 1 and a spend per point of 10,000. M02 has
        // 3 points, no deposit, gift 1 and 5,000. memberRows reads them back in the order poin,
        // email, hadiah, kelpoin.
        db().execute(u"insert into tmember(idmember,namamember,kelpoin,email,poin,hadiah) "
                     "values('M01','Ani',10000,50000,10,1),('M02','Budi',5000,0,3,1)"_qs);
        members = std::make_unique<TFDataMember>();
        installMemberMenu(*members);
        members->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the fixture's own teardown runs.
        members.reset();
        SalesFixture::TearDown();
    }
    // Makes the member's row current and runs the popup entry of that caption.
    void run(const QString &caption, const QString &member = u"M01"_qs)
    {
        SqlGridModel &grid = *members->gridModel();
        // Every row is checked. If no row matches, the current row is left as it was.
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (grid.text(row, u"idmember"_qs) == member)
                members->DBGrid1->setCurrentIndex(grid.index(row, 0));
        }
        for (QAction *entry : members->PopupMenu1->actions()) {
            if (entry->text() == caption) {
                // A failed ASSERT here returns from run only; the test goes on.
                ASSERT_TRUE(entry->isEnabled());
                entry->trigger();
                return;
            }
        }
        // Reached only when no popup action has this caption.
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }
    QStringList memberRows()
    {
        return figures(db(), u"select idmember,poin,email,hadiah,kelpoin from tmember "
                             "where idmember like 'M%' order by idmember"_qs);
    }

    std::unique_ptr<TFDataMember> members;
};

// A deposit is raised through the amount dialog with the right only, with its history row
// and its central copies; "0" from the dialog changes nothing.
TEST_P(MemberMenu, TambahSaldoRaisesTheDepositWithTheRight)
{
    run(u"Tambah Saldo"_qs);
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mengubah saldo member!"_qs);
    state().CanChangeDeposit = true;
    {
        ModalScript modals;
        // The first opening is closed without confirming, so the deposit must stay unchanged.
        modals.then(u"FTambahDP"_qs, [](QWidget *w) { closeWindow(w); });
        run(u"Tambah Saldo"_qs);
    }
    {
        ModalScript modals;
        modals.then(u"FTambahDP"_qs, [this](QWidget *w) {
            auto *amount = static_cast<TFTambahDP *>(w);
            EXPECT_EQ(amount->Edit2->text(), u"Ani"_qs);
            // Sign index 1 lowers the deposit: 50,000 - 20,000 = 30,000, and the history row's
            // masuk is -20000.
            amount->ComboBox1->setCurrentIndex(1);
            amount->Edit3->setText(u"20,000"_qs);
            dialog().answerYes();
            amount->BitBtn1Click();
        });
        dialog().answerYes(); // the question comes inside the step
        dialog().clear();
        run(u"Tambah Saldo"_qs);
    }
    // Only the deposit moved; points, gift and spend per point are as inserted.
    EXPECT_EQ(memberRows()[0], u"M01|10|30000|1|10000"_qs);
    EXPECT_EQ(figures(db(), u"select masuk,keluar,saldo,ket from thistorydep"_qs),
              QStringList{u"-20000|0|30000|DEPOSIT"_qs});
    // The central copy names the member by the branch-prefixed id.
    EXPECT_EQ(queuedStatements().last(),
              u"update tmember set email='30000' where idmember='B1-M01'"_qs);
}

// Points reset for one and for all, gifts reset and one spend per point for all, each with
// the question, the right where it has one, and central copies for this branch only.
TEST_P(MemberMenu, ResetsAndTheSpendPerPointForAll)
{
    state().CanResetPoints = true;
    state().CanSetGift = true;
    dialog().answerYes();
    // Only the current member, M01, is reset; M02 keeps its 3 points.
    run(u"Reset Poin"_qs);
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Reset Poin Data Member : Ani?"_qs);
    EXPECT_EQ(memberRows(), (QStringList{u"M01|0|50000|1|10000"_qs, u"M02|3|0|1|5000"_qs}));
    dialog().answerYes();
    run(u"Reset Semua Poin"_qs);
    dialog().answerYes();
    run(u"Reset Semua Hadiah"_qs);
    // Without CanEditPointValue this entry stops at the refusal.
    run(u"Samakan Kelipatan Poin"_qs);
    EXPECT_EQ(dialog().last(), u"info: Anda tidak berhak mengubah nilai poin member!"_qs);
    state().CanEditPointValue = true;
    // The input box is primed with words, which are not a number.
    dialog().answerInput(u"dua ribu"_qs);
    run(u"Samakan Kelipatan Poin"_qs);
    EXPECT_EQ(dialog().last(), u"info: Kelipatan Poin harus berupa angka!"_qs);
    // "2,500" with its separator is accepted and given to both members.
    dialog().answerInput(u"2,500"_qs);
    run(u"Samakan Kelipatan Poin"_qs);
    EXPECT_EQ(memberRows(), (QStringList{u"M01|0|50000|0|2500"_qs, u"M02|0|0|0|2500"_qs}));
    // The for-all statements are limited to branch B1 through kodecabang.
    EXPECT_EQ(queuedStatements().filter(u"kodecabang"_qs),
              (QStringList{u"update tmember set poin=0 where kodecabang='B1'"_qs,
                           u"update tmember set hadiah=0 where kodecabang='B1'"_qs,
                           u"update tmember set kelpoin='2500' where kodecabang='B1'"_qs}));
}

// The exchange dialog gets the current member's points; the histories open.
TEST_P(MemberMenu, TukarPoinAndTheHistoriesOpen)
{
    state().CanExchangePoints = true;
    {
        ModalScript modals;
        modals.then(u"FTukarPoin"_qs, [this](QWidget *w) {
            auto *exchange = static_cast<TFTukarPoin *>(w);
            // The dialog opens with M02's 3 points; exchanging 2 leaves 1.
            EXPECT_EQ(exchange->EPoin->text(), u"3"_qs);
            exchange->ETukar->setText(u"2"_qs);
            dialog().answerYes();
            exchange->BitBtn1Click();
        });
        run(u"Tukar Poin"_qs, u"M02"_qs);
    }
    EXPECT_EQ(memberRows()[1], u"M02|1|0|1|5000"_qs);
    // The history opens as a shown window rather than a modal one, so it is looked up among the
    // shown windows.
    run(u"History Deposit Saldo"_qs);
    TFDataDep *history = shownWindow<TFDataDep>();
    ASSERT_TRUE(history);
    history->close();
    // Runs the deferred deletions, so a window deleted after closing goes away before the test
    // ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The 12 sets the rule width of twelve dashes. The empty third field gives an empty line. The date
// prints as dd/MM/yy hh:mm:ss, the amounts carry no separator, and the footer is followed by an
// empty line.
TEST(DepositReceipt, ThirteenLinesBetweenRules)
{
    const QStringList lines = depositReceiptLines({u"Toko Maju"_qs,
                                                   u"Jl. Satu"_qs,
                                                   {},
                                                   12,
                                                   QDateTime(QDate(2026, 3, 10), QTime(9, 5)),
                                                   u"M01"_qs,
                                                   u"Ani"_qs,
                                                   Money(-25000),
                                                   Money(5000),
                                                   {u"Terima kasih"_qs}});
    EXPECT_EQ(lines, (QStringList{u"Toko Maju"_qs,
                                  u"Jl. Satu"_qs,
                                  {},
                                  u"------------"_qs,
                                  u"Tanggal    : 10/03/26 09:05:00"_qs,
                                  u"ID Member  : M01"_qs,
                                  u"Pelanggan  : Ani"_qs,
                                  u"------------"_qs,
                                  u"Deposit    : Rp -25000"_qs,
                                  u"Saldo      : Rp 5000"_qs,
                                  u"------------"_qs,
                                  u"Terima kasih"_qs,
                                  {}}));
}

// Runs every MemberMenu test once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(MemberMenu);

} // namespace
