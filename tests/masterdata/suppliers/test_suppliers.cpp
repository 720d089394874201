/*
 * Drives the supplier master window over S01 Toko Abadi (phone 0811) and S02 Toko Bahagia (no
 * phone). It checks inserts, updates and deletes against tsupplier, the statements queued in
 * tantrian for the central copy, and the messages shown. Tests script the next confirmation
 * through dialog() before calling a slot, and compare the four edits through editTexts. An empty
 * code is filled in before anything else. Missing fields and duplicate codes or names are refused
 * before any confirmation is asked. When the queue write fails, the local change is rolled back
 * and the edits and mode are kept.
 */
#include "MasterDataFixture.h"

#include "BusyMachine.h"
#include "DbError.h"
#include "UnixTime.h"
#include "udatasupplier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SuppliersWindow : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Seeding is skipped when the base setup skipped or fatally failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(u"S01"_qs, u"Toko Abadi"_qs, u"Jl. Kenanga 1"_qs, u"0811"_qs);
        addSupplier(u"S02"_qs, u"Toko Bahagia"_qs, u"Jl. Melati 2"_qs);
        // Built after seeding, so the count label starts at 2.
        window = std::make_unique<TFDataSupplier>();
    }

    void type(const QString &code, const QString &name, const QString &address,
              const QString &phone)
    {
        window->EKode->setText(code);
        window->eNama->setText(name);
        window->Ealamat->setText(address);
        window->Etelp->setText(phone);
    }

    void selectRow(int row)
    {
        // Makes column 0 of the grid row current, which is the row BitBtn4Click loads and
        // BtnHapusClick deletes.
        window->DBGrid1->setCurrentIndex(window->gridModel()->index(row, 0));
    }

    QStringList rows()
    {
        // Reads the table rather than the grid, so rows hidden by a search still count.
        return column(db(), u"select kodesupplier from tsupplier order by kodesupplier"_qs);
    }

    QStringList editTexts() const
    {
        // Always code, name, address, phone, matching the order of the expected lists.
        return {window->EKode->text(), window->eNama->text(), window->Ealamat->text(),
                window->Etelp->text()};
    }

    std::unique_ptr<TFDataSupplier> window;
};

TEST_P(SuppliersWindow, AddsASupplierWithItsCentralCopyAndClearsTheEdits)
{
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    // The quote and the backslash check that each is stored as typed locally.
    type(u"S03"_qs, u"Toko O'Neil"_qs, u"Jl. Mawar \\ 3"_qs, QString());
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Simpan Data Supplier : Toko O'Neil?"_qs});
    EXPECT_EQ(column(db(), u"select alamat from tsupplier where kodesupplier='S03'"_qs),
              QStringList{u"Jl. Mawar \\ 3"_qs});
    // In the queued copy the quote is doubled and the backslash is doubled, and the code gets the
    // 'B1-' prefix.
    EXPECT_EQ(
        queuedStatements(),
        QStringList{u"insert into tsupplier(kodesupplier,namasupplier,alamat,kodecabang,telp) "
                    "values('B1-S03','Toko O''Neil','Jl. Mawar \\\\ 3','B1','')"_qs});
    // All four edits are emptied after a successful insert.
    EXPECT_EQ(editTexts(), QStringList(4, QString()));
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 3"_qs);
}

TEST_P(SuppliersWindow, AnEmptyCodeBecomesTheUnixSecondsOfTheMoment)
{
    type(QString(), u"Toko Baru"_qs, u"Jl. Baru"_qs, QString());
    // Answering No lets the test see the generated code without anything being saved.
    dialog().answerNo();
    window->BtnSimpanClick();

    // The expected code is toUnixTime of the moment built here, written as a ten-digit decimal
    // string.
    const QString expected =
        QString::number(toUnixTime(QDateTime(QDate(2026, 3, 10), QTime(3, 0))));
    EXPECT_EQ(expected.size(), 10);
    // The generated code stays in the edit even though the save was declined.
    EXPECT_EQ(window->EKode->text(), expected);
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Simpan Data Supplier : Toko Baru?"_qs);
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));
    // A declined confirmation writes and queues nothing.
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(SuppliersWindow, IncompleteDataIsRefusedBeforeAnythingIsAsked)
{
    struct Case {
        const char *code, *name, *address, *missing;
    } cases[] = {{"S09", "", "Jl. A", "Nama Supplier"},
                 {"S09", "Toko", "", "Alamat"},
                 {"", "", "Jl. A", "Nama Supplier"}};
    // The third case has both code and name empty, yet it reports the name.
    for (const Case &c : cases) {
        dialog().clear();
        type(QString::fromLatin1(c.code), QString::fromLatin1(c.name),
             QString::fromLatin1(c.address), QString());
        window->BtnSimpanClick();
        // Each message is the fixed prefix plus the label of the first missing field plus " belum
        // diisi.".
        EXPECT_EQ(dialog().shown(), QStringList{u"info: Data Anda belum lengkap!\n"_qs
                                                + QString::fromLatin1(c.missing)
                                                + u" belum diisi."_qs})
            << c.name;
        EXPECT_FALSE(window->EKode->text().isEmpty()); // an empty code was generated first
    }
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));
}

TEST_P(SuppliersWindow, DuplicatesAreFoundInTheTableNotOnlyAmongTheShownRows)
{
    QTest::keyClicks(window->eCari, u"Bahagia"_qs);
    ASSERT_EQ(window->gridModel()->rowCount(), 1); // S01 is not shown

    type(u"S01"_qs, u"Toko Lain"_qs, u"Jl. A"_qs, QString());
    // No answer is scripted: both refusals come before any confirmation.
    window->BtnSimpanClick();
    type(u"S09"_qs, u"Toko Abadi"_qs, u"Jl. A"_qs, QString());
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(), (QStringList{u"info: Kode Supplier : S01 sudah ada!"_qs,
                                             u"info: Nama Supplier : Toko Abadi sudah ada!"_qs}));
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));
    // The table's key refuses a second S01 whatever a window checks.
    EXPECT_THROW(addSupplier(u"S01"_qs, u"Lagi"_qs, u"Jl. B"_qs), DbError);
}

TEST_P(SuppliersWindow, AnUpdateChangesTheLoadedRowWhereverTheCursorMovedSince)
{
    selectRow(0); // Toko Abadi
    // Loads the current row into all four edits and turns BtnSimpan into "Update" and BtnHapus
    // into "Batal".
    window->BitBtn4Click();
    EXPECT_EQ(editTexts(),
              (QStringList{u"S01"_qs, u"Toko Abadi"_qs, u"Jl. Kenanga 1"_qs, u"0811"_qs}));
    EXPECT_EQ(window->BtnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(window->BtnHapus->text(), u"Batal"_qs);

    QTest::keyClicks(window->eCari, u"Bahagia"_qs); // reopens the grid on Toko Bahagia
    window->EKode->setText(u"S01X"_qs);
    window->eNama->setText(u"Toko Abadi Jaya"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().last(), u"confirm: Yakin Update Data Supplier : Toko Abadi Jaya?"_qs);
    EXPECT_EQ(column(db(), u"select namasupplier from tsupplier order by kodesupplier"_qs),
              (QStringList{u"Toko Abadi Jaya"_qs, u"Toko Bahagia"_qs}));
    EXPECT_EQ(rows(), (QStringList{u"S01X"_qs, u"S02"_qs}));
    // The where clause names the loaded S01 although the grid cursor now sits on S02. The set list
    // also rewrites kodecabang.
    EXPECT_EQ(
        queuedStatements(),
        QStringList{
            u"update tsupplier set kodesupplier='B1-S01X',namasupplier='Toko Abadi Jaya',"
            "alamat='Jl. Kenanga 1',telp='0811',kodecabang='B1' where kodesupplier='B1-S01'"_qs});
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
    // editedKey is emptied once the update is done, so the next save inserts.
    EXPECT_TRUE(window->editedKey().isEmpty());
}

TEST_P(SuppliersWindow, BatalLeavesUpdateModeKeepingTheCode)
{
    window->BitBtn4Click();
    // In update mode this click acts as "Batal". It empties name, address and phone, keeps the
    // code, and asks nothing.
    window->BtnHapusClick();
    EXPECT_EQ(editTexts(), (QStringList{u"S01"_qs, QString(), QString(), QString()}));
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(window->BtnHapus->text(), u"Hapus"_qs);
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(SuppliersWindow, DeleteAsksAndRemovesTheCurrentRowWithItsCentralCopy)
{
    selectRow(1);
    // Declining the delete leaves both rows; the second click asks the same question again.
    dialog().answerNo();
    window->BtnHapusClick();
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));

    dialog().answerYes();
    window->BtnHapusClick();
    EXPECT_EQ(dialog().shown(),
              (QStringList{u"confirm: Yakin Hapus Data Supplier : Toko Bahagia?"_qs,
                           u"confirm: Yakin Hapus Data Supplier : Toko Bahagia?"_qs}));
    EXPECT_EQ(rows(), QStringList{u"S01"_qs});
    EXPECT_EQ(queuedStatements(),
              QStringList{u"delete from tsupplier where kodesupplier='B1-S02'"_qs});
    // The grid is reloaded and shows the single remaining row.
    EXPECT_EQ(window->gridModel()->rowCount(), 1);
}

TEST_P(SuppliersWindow, DeleteOnAnEmptyGridSaysSo)
{
    // "ZZZ" in Edit1 matches no supplier, so the grid is empty.
    QTest::keyClicks(window->Edit1, u"ZZZ"_qs);
    window->BtnHapusClick();
    // With no current row the delete shows an info message instead of asking.
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Data Kosong!"_qs});
}

TEST_P(SuppliersWindow, NothingIsQueuedWithTheOnlineSyncOff)
{
    state().OnlineSync = false;
    type(u"S03"_qs, u"Toko C"_qs, u"Jl. C"_qs, QString());
    dialog().answerYes();
    window->BtnSimpanClick();
    // Row 2 is the just-inserted Toko C; the rename below keeps its code.
    selectRow(2); // Toko C
    window->BitBtn4Click();
    window->eNama->setText(u"Toko C2"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();
    dialog().answerYes();
    window->BtnHapusClick(); // the first row again: Toko Abadi

    // S01 is gone and S03 carries the new name, all written locally.
    EXPECT_EQ(rows(), (QStringList{u"S02"_qs, u"S03"_qs}));
    EXPECT_EQ(column(db(), u"select namasupplier from tsupplier where kodesupplier='S03'"_qs),
              QStringList{u"Toko C2"_qs});
    // With OnlineSync off none of the three writes reached tantrian.
    EXPECT_EQ(column(db(), u"select count(*) from tantrian"_qs), QStringList{u"0"_qs});
}

TEST_P(SuppliersWindow, AFailedCentralCopyRollsTheLocalWriteBack)
{
    // Without tantrian every queue write fails after its local write.
    db().execDirect(u"drop table tantrian"_qs);
    type(u"S03"_qs, u"Toko C"_qs, u"Jl. C"_qs, QString());
    dialog().answerYes();
    window->BtnSimpanClick();
    dialog().answerYes();
    window->BtnHapusClick();

    // The log holds confirm, error, confirm, error: one pair for the insert and one for the
    // delete.
    ASSERT_EQ(dialog().shown().size(), 4);
    EXPECT_TRUE(dialog().shown()[1].startsWith(u"error: "_qs));
    EXPECT_TRUE(dialog().shown()[3].startsWith(u"error: "_qs));
    // Both local writes were rolled back, so the table still holds only the seeded rows.
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));
    // The edits and the mode stay for another try.
    EXPECT_EQ(editTexts(), (QStringList{u"S03"_qs, u"Toko C"_qs, u"Jl. C"_qs, QString()}));
}

TEST_P(SuppliersWindow, RenamingToATakenCodeIsLeftToTheKey)
{
    // Loads S01; renaming it to S02 gets no duplicate check before the confirmation.
    window->BitBtn4Click();
    window->EKode->setText(u"S02"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();
    // The table's key refuses the rename, which shows up as an error message after the
    // confirmation.
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs));
    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs}));
    EXPECT_EQ(window->BtnSimpan->text(), u"Update"_qs);
    // The window stays in update mode and nothing is queued for the refused write.
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(SuppliersWindow, SearchesTakeQuotesAndBackslashesAsTypedAndCombine)
{
    // These names hold a backslash and a quote, to show a search does not treat them as special.
    addSupplier(u"G01"_qs, u"Gudang C:\\Barat"_qs, u"Jl. D"_qs);
    addSupplier(u"G02"_qs, u"Gudang C:Barat"_qs, u"Jl. E"_qs);
    addSupplier(u"G03"_qs, u"Toko O'Neil"_qs, u"Jl. F"_qs);
    const auto shown = [&] {
        QStringList codes;
        for (int r = 0; r < window->gridModel()->rowCount(); ++r)
            codes << window->gridModel()->text(r, u"kodesupplier"_qs);
        return codes;
    };

    // The backslash is matched literally, so G02 ("C:Barat") is not shown.
    QTest::keyClicks(window->eCari, u"C:\\B"_qs);
    EXPECT_EQ(shown(), QStringList{u"G01"_qs});
    window->eCari->clear();
    QTest::keyClicks(window->eCari, u"O'N"_qs);
    EXPECT_EQ(shown(), QStringList{u"G03"_qs});
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 1"_qs);

    window->eCari->clear();
    QTest::keyClicks(window->eCari, u"Gudang"_qs);
    // Edit1 and eCari narrow the grid together: "Gudang" leaves G01 and G02, and "G02" leaves one
    // row.
    QTest::keyClicks(window->Edit1, u"G02"_qs);
    EXPECT_EQ(shown(), QStringList{u"G02"_qs});

    // BitBtn3Click empties both search edits and shows all five rows again.
    window->BitBtn3Click();
    EXPECT_EQ(window->gridModel()->rowCount(), 5);
    EXPECT_TRUE(window->eCari->text().isEmpty());
    EXPECT_TRUE(window->Edit1->text().isEmpty());
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 5"_qs);
}

TEST_P(SuppliersWindow, EnterMovesThroughTheEditsAndSavesInTheLast)
{
    // Focus checks need a shown, active window, so the test waits up to BusyMachineMs for
    // activation.
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    window->EKode->setFocus();
    QTest::keyClicks(window->EKode, u"S05"_qs);
    // Return moves focus from each edit to the next.
    QTest::keyClick(window->EKode, Qt::Key_Return);
    EXPECT_TRUE(window->eNama->hasFocus());
    QTest::keyClicks(window->eNama, u"Toko E"_qs);
    QTest::keyClick(window->eNama, Qt::Key_Return);
    QTest::keyClicks(window->Ealamat, u"Jl. E"_qs);
    QTest::keyClick(window->Ealamat, Qt::Key_Return);
    EXPECT_TRUE(window->Etelp->hasFocus());
    dialog().answerYes();
    // Return in the last edit saves, so the answer is scripted first.
    QTest::keyClick(window->Etelp, Qt::Key_Return);

    EXPECT_EQ(rows(), (QStringList{u"S01"_qs, u"S02"_qs, u"S05"_qs}));
    // After the save focus goes back to the code edit, ready for the next entry.
    EXPECT_TRUE(window->EKode->hasFocus());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SuppliersWindow);

} // namespace
