/*
 * Drives the sales staff window over the default salesperson '1' (renamed Kantor here), S01 Budi
 * and S02 Citra. Each of S01 and S02 has one member, M01 and M02. Tests type into the edits or
 * load a row with selectCode and BitBtn4Click, script the confirmation through dialog(), and call
 * the slots directly. They then compare tsales and tmember, the queued central statements, and the
 * messages shown. A rename must reach the members both locally and in the queue. When the queue
 * write fails, both tables must be left as they were.
 */
#include "MembersFixture.h"

#include "SqlGridModel.h"
#include "udatasales.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SalesStaffWindow : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Seeding is skipped when the base setup skipped or fatally failed, so db() is never used
        // after that.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sales person every new database starts with.
        db().execute(u"update tsales set namasales='Kantor',alamat='Jl. A',telp='' "
                     "where kodesales='1'"_qs);
        addSales(u"S01"_qs, u"Budi"_qs, u"Jl. Kenanga 1"_qs);
        addSales(u"S02"_qs, u"Citra"_qs, u"Jl. Melati 2"_qs);
        // One member per salesperson gives renames and deletes a tmember row to follow or to block
        // on.
        addMember(u"M01"_qs, u"Ani"_qs, u"Jl. A"_qs, u"S01"_qs);
        addMember(u"M02"_qs, u"Bayu"_qs, u"Jl. B"_qs, u"S02"_qs);
        // Built after seeding, so the count label starts at 3 with Kantor included.
        window = std::make_unique<TFDataSales>();
    }

    // Phone defaults to empty, so most cases pass only code, name and address.
    void type(const QString &code, const QString &name, const QString &address,
              const QString &phone = {})
    {
        window->EKode->setText(code);
        window->eNama->setText(name);
        window->Ealamat->setText(address);
        window->Etelp->setText(phone);
    }

    // Puts the cursor on the salesperson with the code.
    void selectCode(const QString &code)
    {
        // Every row is scanned without breaking out; codes are unique, so at most one row matches.
        // With no match the cursor stays where it was.
        for (int r = 0; r < window->gridModel()->rowCount(); ++r) {
            if (window->gridModel()->text(r, u"kodesales"_qs) == code)
                window->DBGrid1->setCurrentIndex(window->gridModel()->index(r, 0));
        }
    }

    QStringList codes()
    {
        // Reads the table, not the grid, so it includes '1' and rows a search hides.
        return column(db(), u"select kodesales from tsales order by kodesales"_qs);
    }
    QStringList memberSales()
    {
        // Excludes member '1', so only M01 and M02 are listed, in that order.
        return column(db(),
                      u"select kodesales from tmember where not idmember='1' order by idmember"_qs);
    }

    std::unique_ptr<TFDataSales> window;
};

TEST_P(SalesStaffWindow, AddsASalespersonWithNoCommissionAndItsCentralCopy)
{
    EXPECT_EQ(window->windowTitle(), u"Data Sales Marketing"_qs);
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 3"_qs);
    // The apostrophe checks quoting: the dialog and the local row keep it as typed.
    type(u"S03"_qs, u"Dewi O'Hara"_qs, u"Jl. Mawar 3"_qs, u"0812"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Sales : Dewi O'Hara?"_qs});
    // komisi reads 0 although nothing was typed for it and the queued insert names no komisi
    // column.
    EXPECT_EQ(
        column(db(), u"select komisi from tsales where kodesales='S03'"_qs).value(0).toDouble(),
        0.0);
    // In the queued copy the quote is doubled ('Dewi O''Hara') and the code carries the 'B1-'
    // prefix.
    EXPECT_EQ(queuedStatements(),
              QStringList{u"insert into tsales(kodesales,namasales,alamat,kodecabang,telp) "
                          "values('B1-S03','Dewi O''Hara','Jl. Mawar 3','B1','0812')"_qs});
    EXPECT_TRUE(window->EKode->text().isEmpty());
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 4"_qs);
}

TEST_P(SalesStaffWindow, RefusesIncompleteAndTakenEntriesBeforeAsking)
{
    QTest::keyClicks(window->eCari, u"Citra"_qs); // Budi is not shown, the table is asked
    struct Case {
        const char *code, *name, *address, *message;
    } cases[] = {
        {"", "Eka", "Jl. E", "info: Data Anda belum lengkap!\nKode Sales belum diisi."},
        {"S05", "Eka", "", "info: Data Anda belum lengkap!\nAlamat belum diisi."},
        {"S01", "Eka", "Jl. E", "info: Kode Sales : S01 sudah ada!"},
        {"S05", "Budi", "Jl. E", "info: Nama Sales : Budi sudah ada!"},
    };
    // Each case clears the dialog log and expects exactly one info message. No answer is scripted,
    // so any confirmation would show up as an extra entry.
    for (const Case &c : cases) {
        dialog().clear();
        type(QString::fromLatin1(c.code), QString::fromLatin1(c.name),
             QString::fromLatin1(c.address));
        window->BtnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.message)}) << c.message;
    }
    EXPECT_TRUE(window->EKode->text() == u"S05"_qs); // an empty code is not generated
    EXPECT_EQ(codes(), (QStringList{u"1"_qs, u"S01"_qs, u"S02"_qs}));
    // None of the four refusals wrote or queued anything.
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(SalesStaffWindow, ARenameIsCarriedToTheMembersLocallyAndCentrally)
{
    selectCode(u"S01"_qs);
    window->BitBtn4Click();
    // EditedCode holds the code of the row that was loaded, which the update's where clause uses
    // later.
    EXPECT_EQ(window->EditedCode(), u"S01"_qs);
    selectCode(u"S02"_qs); // the update still addresses the loaded row
    window->EKode->setText(u"S10"_qs);
    window->eNama->setText(u"Budi Santoso"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Update Data Sales : Budi Santoso?"_qs});
    EXPECT_EQ(codes(), (QStringList{u"1"_qs, u"S02"_qs, u"S10"_qs}));
    // M01 follows its salesperson to S10 while M02 keeps S02.
    EXPECT_EQ(memberSales(), (QStringList{u"S10"_qs, u"S02"_qs}));
    // Both statements name the old code with the prefix, 'B1-S01', and the member update follows
    // the sales update.
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tsales set kodesales='B1-S10',namasales='Budi Santoso',"
                           "alamat='Jl. Kenanga 1',telp='' where kodesales='B1-S01'"_qs,
                           u"update tmember set kodesales='B1-S10' where kodesales='B1-S01'"_qs}));
    // A successful update returns the button to "Simpan", leaving update mode.
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
}

TEST_P(SalesStaffWindow, AnUpdateKeepingTheCodeTouchesNoMember)
{
    selectCode(u"S02"_qs);
    window->BitBtn4Click();
    window->Etelp->setText(u"0899"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();
    EXPECT_EQ(column(db(), u"select telp from tsales where kodesales='S02'"_qs),
              QStringList{u"0899"_qs});
    // The code is kept, so only the tsales update is queued and no member statement follows.
    EXPECT_EQ(queuedStatements().size(), 1);
}

TEST_P(SalesStaffWindow, ARenameToATakenCodeIsRefusedWithAMessage)
{
    selectCode(u"S01"_qs);
    window->BitBtn4Click();
    window->EKode->setText(u"S02"_qs);
    // No answer is scripted because the taken code is refused before any confirmation.
    window->BtnSimpanClick();
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Kode Sales : S02 sudah ada!"_qs});
    EXPECT_EQ(memberSales(), (QStringList{u"S01"_qs, u"S02"_qs}));
    // Members are untouched and the button still reads "Update", so the user can change the code
    // and retry.
    EXPECT_EQ(window->BtnSimpan->text(), u"Update"_qs);
}

TEST_P(SalesStaffWindow, AFailedCentralCopyUndoesTheWholeRename)
{
    // Without tantrian the queue write must fail after the local writes were attempted.
    db().execDirect(u"drop table tantrian"_qs);
    selectCode(u"S01"_qs);
    window->BitBtn4Click();
    window->EKode->setText(u"S10"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs));
    // tsales and tmember are both back to the seeded codes, so the local rename and the member
    // update were undone together.
    EXPECT_EQ(codes(), (QStringList{u"1"_qs, u"S01"_qs, u"S02"_qs}));
    EXPECT_EQ(memberSales(), (QStringList{u"S01"_qs, u"S02"_qs}));
    // The typed code stays in the edit for another try.
    EXPECT_EQ(window->EKode->text(), u"S10"_qs);
}

TEST_P(SalesStaffWindow, ASalespersonWhomMembersNameIsNotDeleted)
{
    selectCode(u"S02"_qs);
    // Citra is still used by M02, so the delete is refused with a member count of 1 and no
    // confirmation is asked.
    window->BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        QStringList{u"info: Sales : Citra masih dipakai oleh 1 member, tidak dapat dihapus!"_qs});

    // Moving M02 to S01 leaves S02 unused, so the next delete goes ahead.
    db().execDirect(u"update tmember set kodesales='S01' where idmember='M02'"_qs);
    dialog().clear();
    dialog().answerYes();
    window->BtnHapusClick();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Hapus Data Sales : Citra?"_qs});
    EXPECT_EQ(codes(), (QStringList{u"1"_qs, u"S01"_qs}));
    // Only the tsales delete is queued, with the prefixed code.
    EXPECT_EQ(queuedStatements(), QStringList{u"delete from tsales where kodesales='B1-S02'"_qs});
}

TEST_P(SalesStaffWindow, NothingIsQueuedWithTheOnlineSyncOff)
{
    // With OnlineSync off the local insert, rename and member update still happen, but tantrian
    // stays empty.
    state().OnlineSync = false;
    type(u"S03"_qs, u"Dewi"_qs, u"Jl. D"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();
    selectCode(u"S01"_qs);
    window->BitBtn4Click();
    window->EKode->setText(u"S11"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(codes(), (QStringList{u"1"_qs, u"S02"_qs, u"S03"_qs, u"S11"_qs}));
    EXPECT_EQ(memberSales(), (QStringList{u"S11"_qs, u"S02"_qs}));
    EXPECT_EQ(column(db(), u"select count(*) from tantrian"_qs), QStringList{u"0"_qs});
}

TEST_P(SalesStaffWindow, SearchesByNameAndSortsByTheClickedTitle)
{
    // Reads the names in grid order, so the expectations below check sorting as well as filtering.
    const auto shown = [&] {
        QStringList names;
        for (int r = 0; r < window->gridModel()->rowCount(); ++r)
            names << window->gridModel()->text(r, u"namasales"_qs);
        return names;
    };
    EXPECT_EQ(shown(), (QStringList{u"Budi"_qs, u"Citra"_qs, u"Kantor"_qs}));
    state().SortAscending = true;
    // With SortAscending already true, clicking column 0 flips the order to descending.
    window->DBGrid1TitleClick(0); // by code, now descending
    EXPECT_EQ(window->gridQuery().line(2), u"order by KodeSales desc"_qs);
    // Descending by code gives S02, S01, 1, which is Citra, Budi, Kantor.
    EXPECT_EQ(shown(), (QStringList{u"Citra"_qs, u"Budi"_qs, u"Kantor"_qs}));

    // "i" matches Citra and Budi but not Kantor, and the descending order is kept.
    QTest::keyClicks(window->eCari, u"i"_qs);
    EXPECT_EQ(shown(), (QStringList{u"Citra"_qs, u"Budi"_qs}));
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    // BitBtn3Click clears the search text and shows all three rows again.
    window->BitBtn3Click();
    EXPECT_EQ(shown().size(), 3);
    EXPECT_TRUE(window->eCari->text().isEmpty());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesStaffWindow);

} // namespace
