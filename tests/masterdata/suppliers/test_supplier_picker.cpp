/*
 * Drives the supplier picker dialog, shown and active, over S01 Toko Abadi and S02 Toko Bahagia.
 * Real key events move focus between the search edit Edit1 and the grid. Tests check the values
 * the picker leaves in SupplierCode, SupplierName, SupplierAddress and SupplierPhone, and its
 * dialog result. A quick-add panel stores a new supplier along with its queued central copy, but
 * picks nothing itself: the user still has to choose the row.
 */
#include "MasterDataFixture.h"

#include "BusyMachine.h"
#include "SqlGridModel.h"
#include "ulistsupplier.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SupplierPicker : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(u"S01"_qs, u"Toko Abadi"_qs, u"Jl. Kenanga 1"_qs, u"0811"_qs);
        addSupplier(u"S02"_qs, u"Toko Bahagia"_qs, u"Jl. Melati 2"_qs, u"0822"_qs);
        picker = std::make_unique<TFListSupplier>();
        // Focus checks and key events need a shown, active window, so SetUp waits up to
        // BusyMachineMs and stops the test if activation never happens.
        picker->show();
        QApplication::setActiveWindow(picker.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get(), BusyMachineMs));
    }

    std::unique_ptr<TFListSupplier> picker;
};

TEST_P(SupplierPicker, EnterInTheGridPicksTheRowFoundByName)
{
    // The search edit holds focus as soon as the picker opens.
    EXPECT_TRUE(picker->Edit1->hasFocus());
    // "hagia" matches only Toko Bahagia, leaving it as the single grid row.
    QTest::keyClicks(picker->Edit1, u"hagia"_qs);
    // Return in the search edit moves focus to the grid without picking anything yet.
    QTest::keyClick(picker->Edit1, Qt::Key_Return);
    EXPECT_TRUE(picker->DBGrid1->hasFocus());
    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);

    // Return in the grid accepts the dialog and copies all four fields of the current row.
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->SupplierCode, u"S02"_qs);
    EXPECT_EQ(picker->SupplierName, u"Toko Bahagia"_qs);
    EXPECT_EQ(picker->SupplierAddress, u"Jl. Melati 2"_qs);
    EXPECT_EQ(picker->SupplierPhone, u"0822"_qs);
}

TEST_P(SupplierPicker, EscInTheGridReturnsToTheSearchAndEscThereLeavesEmptyHanded)
{
    // Down in the search edit moves focus into the grid, where the next Escape is sent.
    QTest::keyClick(picker->Edit1, Qt::Key_Down);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible());
    // Escape in the grid only hands focus back to the search; the picker stays open.
    EXPECT_TRUE(picker->Edit1->hasFocus());
    QTest::keyClick(picker->Edit1, Qt::Key_Escape);

    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    // A second Escape in the search rejects the dialog and leaves no code.
    EXPECT_TRUE(picker->SupplierCode.isEmpty());
}

TEST_P(SupplierPicker, EnterOnAnEmptyResultClosesWithNothingPicked)
{
    // No supplier matches, so the grid is empty when Return reaches it.
    QTest::keyClicks(picker->Edit1, u"tidak ada"_qs);
    QTest::keyClick(picker->Edit1, Qt::Key_Return);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(picker->SupplierCode.isEmpty());
}

TEST_P(SupplierPicker, ADoubleClickPicksTheRow)
{
    // Column 1 is current, which shows a double click picks the row whichever column it lands on.
    picker->DBGrid1->setCurrentIndex(picker->gridModel()->index(0, 1));
    picker->DBGrid1DblClick();
    EXPECT_EQ(picker->SupplierCode, u"S01"_qs);
}

TEST_P(SupplierPicker, QuickAddStoresTheSupplierWithItsCentralCopyAndKeepsTheCode)
{
    // Opens the quick-add panel BGRAPanel2 beside the grid.
    picker->BitBtn1Click();
    EXPECT_TRUE(picker->BGRAPanel2->isVisible());
    // Return in each edit moves to the next; Return in Etelp saves, so the answer is scripted just
    // before it.
    QTest::keyClicks(picker->EKode, u"S03"_qs);
    QTest::keyClick(picker->EKode, Qt::Key_Return);
    QTest::keyClicks(picker->eNama, u"Toko Cahaya"_qs);
    QTest::keyClick(picker->eNama, Qt::Key_Return);
    QTest::keyClicks(picker->Ealamat, u"Jl. Anggrek"_qs);
    QTest::keyClick(picker->Ealamat, Qt::Key_Return);
    dialog().answerYes();
    QTest::keyClick(picker->Etelp, Qt::Key_Return);

    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Simpan Data Supplier : Toko Cahaya?"_qs});
    EXPECT_EQ(column(db(), u"select namasupplier from tsupplier where kodesupplier='S03'"_qs),
              QStringList{u"Toko Cahaya"_qs});
    EXPECT_EQ(
        queuedStatements(),
        QStringList{u"insert into tsupplier(kodesupplier,namasupplier,alamat,kodecabang,telp) "
                    "values('B1-S03','Toko Cahaya','Jl. Anggrek','B1','')"_qs});
    // After the save only the code is kept and the other edits are emptied.
    EXPECT_EQ(picker->EKode->text(), u"S03"_qs);
    EXPECT_TRUE(picker->eNama->text().isEmpty());
    // The grid reloads to three rows, but the picker stays open and SupplierCode stays empty.
    EXPECT_EQ(picker->gridModel()->rowCount(), 3);
    EXPECT_TRUE(picker->isVisible()); // the user picks the new row himself
    EXPECT_TRUE(picker->SupplierCode.isEmpty());
}

TEST_P(SupplierPicker, QuickAddRefusesIncompleteAndTakenEntries)
{
    // The filter hides Toko Abadi, so its refusals below show duplicates are looked up in the
    // whole table.
    QTest::keyClicks(picker->Edit1, u"Bahagia"_qs); // Toko Abadi is not shown
    struct Case {
        const char *code, *name, *address, *message;
    } cases[] = {
        {"", "Toko D", "Jl. D", "info: Data Anda belum lengkap!\nKode Supplier belum diisi."},
        {"S04", "Toko D", "", "info: Data Anda belum lengkap!\nAlamat belum diisi."},
        {"S01", "Toko D", "Jl. D", "info: Kode Supplier : S01 sudah ada!"},
        {"S04", "Toko Abadi", "Jl. D", "info: Nama Supplier : Toko Abadi sudah ada!"},
    };
    // Each case must give exactly one info message and no confirmation.
    for (const Case &c : cases) {
        dialog().clear();
        picker->EKode->setText(QString::fromLatin1(c.code));
        picker->eNama->setText(QString::fromLatin1(c.name));
        picker->Ealamat->setText(QString::fromLatin1(c.address));
        picker->BtnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.message)});
    }
    dialog().clear();
    picker->EKode->setText(u"S04"_qs);
    picker->eNama->setText(u"Toko D"_qs);
    picker->Ealamat->setText(u"Jl. D"_qs);
    // Answering No to a complete entry keeps the edits and writes and queues nothing.
    dialog().answerNo();
    picker->BtnSimpanClick();
    EXPECT_EQ(picker->eNama->text(), u"Toko D"_qs);
    EXPECT_EQ(column(db(), u"select count(*) from tsupplier"_qs), QStringList{u"2"_qs});
    EXPECT_TRUE(queuedStatements().isEmpty());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SupplierPicker);

} // namespace
