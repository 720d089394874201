/*
 * Tests the member picker TFListMember over three seeded members under one sales person. A caller
 * may preset the name filter, run the dialog modally and read MemberId, MemberName and
 * MemberAddress once it is accepted. The tests cover filtering by name and address, and keyboard
 * moves between the filter and the grid. They also cover the note shown for the current row, and
 * the quick-add panel that stores a member, queues its central copy and lists it alone for the
 * user to pick.
 */
#include "MembersFixture.h"

#include "BusyMachine.h"
#include "ModalScript.h"
#include "SqlGridModel.h"
#include "ulistmember.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MemberPicker : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSales(u"S01"_qs, u"Budi"_qs);
        addMember(u"M01"_qs, u"Ani"_qs, u"Jl. Anggrek 1"_qs, u"S01"_qs);
        addMember(u"M02"_qs, u"Bayu"_qs, u"Jl. Bougenville 2"_qs, u"S01"_qs);
        addMember(u"M03"_qs, u"Bayu Aji"_qs, u"Jl. Cempaka 3"_qs, u"S01"_qs);
        // M02's note is stored in its quoted, comma-joined form, so the picker's split into lines
        // can be checked.
        db().execDirect(
            u"update tmember set kodepos='\"Rumah biru\",Sore' where idmember='M02'"_qs);
        picker = std::make_unique<TFListMember>();
    }

    // Key clicks reach only the focused widget of an active window, so the picker is shown and
    // waited on, up to BusyMachineMs, before any typing.
    void showPicker()
    {
        picker->show();
        QApplication::setActiveWindow(picker.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get(), BusyMachineMs));
    }

    // Returns ids in the grid model's row order, so tests can check both filtering and order.
    QStringList shown() const
    {
        QStringList ids;
        for (int r = 0; r < picker->gridModel()->rowCount(); ++r)
            ids << picker->gridModel()->text(r, u"idmember"_qs);
        return ids;
    }

    std::unique_ptr<TFListMember> picker;
};

TEST_P(MemberPicker, ACallerPresetsTheNameRunsItModallyAndReadsTheResult)
{
    picker->Edit1->setText(u"Bayu"_qs);
    ModalScript modals;
    // Runs once the dialog opens, when the preset filter already limits the list to both Bayu
    // rows. Return leaves the filter for the grid, Down moves to M03, and Return accepts it.
    modals.then(u"FListMember"_qs, [&](QWidget *) {
        EXPECT_EQ(shown(), (QStringList{u"M02"_qs, u"M03"_qs}));
        QTest::keyClick(picker->Edit1, Qt::Key_Return);
        QTest::keyClick(picker->DBGrid1, Qt::Key_Down);
        QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(picker->exec(), QDialog::Accepted);
    EXPECT_EQ(picker->MemberId, u"M03"_qs);
    EXPECT_EQ(picker->MemberName, u"Bayu Aji"_qs);
    EXPECT_EQ(picker->MemberAddress, u"Jl. Cempaka 3"_qs);
}

TEST_P(MemberPicker, EscLeavesEmptyHandedFromTheFilterButOnlyBackFromTheGrid)
{
    showPicker();
    EXPECT_TRUE(picker->Edit1->hasFocus());
    // Down moves from the filter into the grid. Esc there only returns to the filter; a second Esc
    // in the filter rejects the dialog with no member chosen.
    QTest::keyClick(picker->Edit1, Qt::Key_Down);
    EXPECT_TRUE(picker->DBGrid1->hasFocus());
    QTest::keyClick(picker->DBGrid1, Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->Edit1->hasFocus());
    QTest::keyClick(picker->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_TRUE(picker->MemberId.isEmpty());
}

TEST_P(MemberPicker, NameAndAddressFiltersCombineAndAnEmptyResultKeepsTheFocus)
{
    showPicker();
    // M03's note is a single unquoted word and shows as is. Lower-case bayu still matches both
    // Bayu rows, and the address narrows them to M03.
    db().execDirect(u"update tmember set kodepos='pagar' where idmember='M03'"_qs);
    QTest::keyClicks(picker->Edit1, u"bayu"_qs);
    picker->Edit3->setFocus();
    QTest::keyClicks(picker->Edit3, u"Cempaka"_qs);
    EXPECT_EQ(shown(), QStringList{u"M03"_qs});
    EXPECT_EQ(picker->epos->toPlainText(), u"pagar"_qs);
    // An extra X leaves no rows and clears the note. Return in the address box then keeps the
    // focus and the dialog open.
    QTest::keyClicks(picker->Edit3, u"X"_qs);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(picker->epos->toPlainText().isEmpty());
    QTest::keyClick(picker->Edit3, Qt::Key_Return);
    EXPECT_TRUE(picker->Edit3->hasFocus());
    EXPECT_TRUE(picker->isVisible());
}

TEST_P(MemberPicker, ShowsTheNoteOfTheMemberUnderTheCursorAndADoubleClickPicks)
{
    showPicker();
    QTest::keyClicks(picker->Edit1, u"Bayu"_qs);
    // The first row, M02, is current, and its stored note comes back as two lines; moving to row
    // 1, M03, empties the box.
    EXPECT_EQ(picker->epos->toPlainText(), u"Rumah biru\nSore"_qs);
    picker->DBGrid1->setCurrentIndex(picker->gridModel()->index(1, 2));
    EXPECT_TRUE(picker->epos->toPlainText().isEmpty());
    picker->DBGrid1DblClick();
    EXPECT_EQ(picker->MemberId, u"M03"_qs);
    EXPECT_EQ(picker->result(), QDialog::Accepted);
}

TEST_P(MemberPicker, QuickAddStoresTheMemberAndListsItAloneForThePick)
{
    showPicker();
    QTest::keyClicks(picker->Edit3, u"Jl"_qs);
    // The quick-add panel starts from a new database's sales person 1, named UMUM. Return moves
    // field by field, from the city into the note, and Return in ENIK asks to save.
    picker->BitBtn2Click();
    EXPECT_TRUE(picker->BGRAPanel2->isVisible());
    // The sales person a new database starts with.
    EXPECT_EQ(picker->cbKodeSales->currentText(), u"1"_qs);
    EXPECT_EQ(picker->LblNamaSales->text(), u"UMUM"_qs);
    QTest::keyClicks(picker->EID, u"M09"_qs);
    QTest::keyClick(picker->EID, Qt::Key_Return);
    QTest::keyClicks(picker->eNama, u"Citra"_qs);
    QTest::keyClick(picker->eNama, Qt::Key_Return);
    QTest::keyClicks(picker->Ealamat, u"Jl. Dahlia 4"_qs);
    QTest::keyClick(picker->Ealamat, Qt::Key_Return);
    QTest::keyClick(picker->EKota, Qt::Key_Return);
    EXPECT_TRUE(picker->epos->hasFocus());
    picker->epos->setPlainText(u"Titip di warung"_qs);
    picker->Etelp->setFocus();
    QTest::keyClicks(picker->Etelp, u"0813"_qs);
    QTest::keyClick(picker->Etelp, Qt::Key_Return);
    QTest::keyClick(picker->CbKategori, Qt::Key_Return);
    QTest::keyClick(picker->cbKodeSales->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(picker->Edit2->hasFocus());
    QTest::keyClick(picker->Edit2, Qt::Key_Return);
    dialog().answerYes();
    QTest::keyClick(picker->ENIK, Qt::Key_Return);

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Member : Citra?"_qs});
    // The single-line note is stored quoted, urut starts at 0, and exactly one insert is queued.
    EXPECT_EQ(memberField(u"M09"_qs, u"kodepos"_qs), u"\"Titip di warung\""_qs);
    EXPECT_EQ(memberField(u"M09"_qs, u"telp"_qs), u"0813"_qs);
    EXPECT_EQ(memberField(u"M09"_qs, u"urut"_qs), u"0"_qs);
    EXPECT_EQ(queuedStatements().size(), 1);
    EXPECT_TRUE(queuedStatements().value(0).startsWith(
        u"insert into tmember(email,idmember,hadiah,namamember"_qs));
    EXPECT_EQ(shown(), QStringList{u"M09"_qs});
    EXPECT_TRUE(picker->EID->text().isEmpty());
    EXPECT_EQ(picker->LblNamaSales->text(), u"???"_qs);
    EXPECT_TRUE(picker->isVisible()); // the user picks the new member himself
    EXPECT_TRUE(picker->MemberId.isEmpty());

    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(picker->MemberId, u"M09"_qs);
}

TEST_P(MemberPicker, TypingANameAfterAQuickAddReplacesTheIdFilter)
{
    showPicker();
    picker->BitBtn2Click();
    picker->eNama->setText(u"Citra"_qs);
    dialog().answerYes();
    picker->BtnSimpanClick();
    ASSERT_EQ(shown().size(), 1);
    // The list held only the new member. Typing a name replaces that filter, and all four members'
    // names contain an a in some case.
    QTest::keyClicks(picker->Edit1, u"a"_qs);
    EXPECT_EQ(shown().size(), 4);
}

TEST_P(MemberPicker, QuickAddRefusesIncompleteTakenAndUnknownEntries)
{
    showPicker();
    // With the list filtered to Bayu, the taken id M01 is not in the grid, so its refusal must
    // come from the table.
    QTest::keyClicks(picker->Edit1, u"Bayu"_qs); // Ani is not listed, the table is asked
    picker->BitBtn2Click();
    struct Case {
        const char *id, *name, *spend, *sales, *message;
    } cases[] = {
        {"M09", "", "0", "S01", "info: Data Anda belum lengkap!\nNama belum diisi."},
        {"M09", "Citra", "", "S01", "info: Data Anda belum lengkap!\nKelipatan Poin belum diisi."},
        {"M09", "Citra", "0", "", "info: Data Anda belum lengkap!\nKode Sales belum diisi."},
        {"M01", "Citra", "0", "S01", "info: ID Member M01 sudah ada!"},
        {"M09", "Citra", "0", "S99", "info: Kode Sales Tidak Ditemukan!"},
    };
    for (const Case &c : cases) {
        dialog().clear();
        picker->EID->setText(QString::fromLatin1(c.id));
        picker->eNama->setText(QString::fromLatin1(c.name));
        picker->Edit2->setText(QString::fromLatin1(c.spend));
        picker->cbKodeSales->setEditText(QString::fromLatin1(c.sales));
        picker->BtnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.message)}) << c.message;
    }
    dialog().clear();
    // An emptied id gets a generated 10-character id before the question. The answer No keeps that
    // id and the typed name, stores nothing and queues nothing.
    picker->EID->clear();
    picker->cbKodeSales->setEditText(u"S01"_qs);
    dialog().answerNo();
    picker->BtnSimpanClick();
    EXPECT_EQ(picker->EID->text().size(), 10); // the generated id stays
    EXPECT_EQ(picker->eNama->text(), u"Citra"_qs);
    EXPECT_EQ(column(db(), u"select count(*) from tmember"_qs), QStringList{u"4"_qs});
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(MemberPicker, TheBirthDateBoxIsOfferedUnderMysqlOnly)
{
    // The birth-date box is hidden whenever the dialect is not MySQL.
    EXPECT_EQ(picker->ctlahir->isHidden(), !db().dialect().isMySql());
}

// Instantiates the parameterized MemberPicker tests.
INSTANTIATE_FOR_BOTH_PROTOCOLS(MemberPicker);

} // namespace
