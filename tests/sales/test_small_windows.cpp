/*
 * Tests three small windows. TFCatatan keeps a member's notes, each "date//item: text//by", in
 * tmember's kodepos as quoted comma text, and queues the same update centrally for member id
 * 'B1-M01'; its note items are kept in topsi under ket 'cc'. TFdesain chooses the invoice or the
 * delivery note, and TFTotal shows what is left to pay and closes on F10 or Return.
 */
#include "SaveFixture.h"

#include "BusyMachine.h"
#include "MemberNotes.h"
#include "Quoted.h"
#include "ucatatan.h"
#include "udesain.h"
#include "utotal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using SmallWindows = SaveFixture;

TEST_P(SmallWindows, MemberNotesAreKeptAsCommaTextHereAndCentrally)
{
    db().execute(u"update tmember set kodepos='01-02-25//Info: ok//Budi' where idmember='M01'"_qs);
    storeNoteItems(db(), {u"Info"_qs});
    TFCatatan notes(u"M01"_qs, u"Ani"_qs, u"01-02-25//Info: ok//Budi"_qs);
    EXPECT_EQ(notes.lc->count(), 1);
    EXPECT_EQ(notes.cbitem->currentText(), u"Info"_qs);

    // An item already listed is not added twice, but the list is stored again.
    db().execute(u"delete from topsi where ket='cc'"_qs);
    // "info" differs from "Info" only in case, so it is not added again, but the list is still
    // written back after the delete above.
    dialog().answerInput(u"info"_qs);
    notes.Button5Click();
    EXPECT_EQ(notes.cbitem->count(), 1);
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='cc'"_qs), QStringList{u"Info"_qs});
    dialog().answerInput(u"Komplain"_qs);
    notes.Button5Click();
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='cc'"_qs),
              QStringList{u"Info,Komplain"_qs});

    // A note with nothing in it is refused.
    notes.eisi->clear();
    notes.Button7Click();
    EXPECT_EQ(dialog().last(), u"info: isi catatan kosong!"_qs);
    notes.tgl->setDate(QDate(2025, 3, 5));
    notes.cbitem->setCurrentText(u"Komplain"_qs);
    notes.eisi->setText(u"barang rusak"_qs);
    notes.epram->setText(u"Ani"_qs);
    notes.Button7Click();
    ASSERT_EQ(notes.lc->count(), 2);
    EXPECT_EQ(notes.lc->item(1)->text(), u"05-03-25//Komplain: barang rusak//Ani"_qs);
    // Button3 stores the list in the local row and queues it centrally.
    notes.Button3Click();
    const QString stored =
        u"\"01-02-25//Info: ok//Budi\",\"05-03-25//Komplain: barang rusak//Ani\""_qs;
    EXPECT_EQ(column(db(), u"select kodepos from tmember where idmember='M01'"_qs),
              QStringList{stored});
    EXPECT_EQ(queuedStatements(), QStringList{u"update tmember set kodepos="_qs + quoted(stored)
                                              + u" where idmember='B1-M01'"_qs});

    dialog().answerYes();
    // After a Yes the notes are cleared, so the save stores an empty field.
    notes.Button2Click();
    notes.Button3Click();
    EXPECT_EQ(column(db(), u"select kodepos from tmember where idmember='M01'"_qs),
              QStringList{QString()});

    // With no item chosen the note is refused.
    notes.cbitem->setCurrentIndex(-1);
    notes.Button7Click();
    EXPECT_EQ(dialog().last(), u"info: Item belum dipilih!"_qs);
}

TEST_P(SmallWindows, TemplateChoiceAndTotalWindow)
{
    {
        TFdesain choice;
        choice.Button1->click();
        // Button1 chooses the invoice; closing the window chooses the delivery note.
        EXPECT_TRUE(choice.InvoiceChosen);
    }
    {
        TFdesain choice;
        choice.show();
        choice.close();
        EXPECT_FALSE(choice.InvoiceChosen) << "closed: the delivery note";
    }
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Return}) {
        TFTotal total;
        total.fill(u"M01"_qs, u"Ani"_qs, u"3"_qs, 10000, 20000, 10000, true, 4000);
        EXPECT_EQ(total.lblSisa->text(), u"Rp 6,000"_qs);
        EXPECT_EQ(total.EDepo->text(), u"4,000"_qs);
        total.show();
        total.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&total, BusyMachineMs));
        // Both F10 and Return close the window.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(total.isVisible()) << key;
    }
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(SmallWindows);
