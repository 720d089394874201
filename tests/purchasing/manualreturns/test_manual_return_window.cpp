/*
 * Tests the manual sales-return window against the fixture's database, once for each protocol
 * registered by INSTANTIATE_FOR_BOTH_PROTOCOLS. Each test gets a freshly built TFManualRJ and
 * calls the window's slots directly, or sends keys to it, as the till would. Small helpers stand
 * for typing an item code, loading a member, moving the grid cursor and confirming a save. Dialog
 * answers are queued on dialog() before the call that asks for them, and dialog().last() or
 * shown() then checks what was asked or warned. A derived fixture replaces the shared state with a
 * widget so the tests can see the window hide and show the program's main window.
 */
#include "ManualReturnFixture.h"

#include "Keyboard.h"
#include "ModalScript.h"
#include "ulistbarang.h"
#include "ulistmember.h"
#include "umanualrj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ManualReturnWindow : public ManualReturnFixture {
protected:
    void SetUp() override
    {
        ManualReturnFixture::SetUp();
        // When the base fixture skipped or failed, no window is built and window stays null;
        // TearDown's reset of a null pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The printer kind is put in the shared state before the window is constructed, so the
        // window already sees it when it is built.
        state().PrinterKind = u"Lainnya"_qs;
        window = std::make_unique<TFManualRJ>();
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown runs, so it is gone before the
        // fixture's state and database are torn down.
        window.reset();
        ManualReturnFixture::TearDown();
    }

    void scan(const QString &code)
    {
        // The code is put in the field and the Enter handler is called directly; the keyboard test
        // below reaches the same handler through a real Enter key.
        window->eKodebrg->setText(code);
        window->eKodebrgEnter();
    }
    void member(const QString &id)
    {
        window->eIDMember->setText(id);
        window->LoadMember();
    }
    // Moves the grid's current index to the given line; per-line actions such as SetPriceLevel and
    // DeleteLine then act on that row.
    void select(int row) { window->DBGrid1->setCurrentIndex(window->linesModel().index(row, 1)); }
    // Saves with a yes to the save and a no to the note.
    void save()
    {
        // Both answers must be queued before BtnSimpanClick, because the window asks its questions
        // during the call and takes the answers in order.
        dialog().answerYes();
        dialog().answerNo();
        window->BtnSimpanClick();
    }

    std::unique_ptr<TFManualRJ> window;
};

TEST_P(ManualReturnWindow, OpensForTheWalkInCustomerAtRetailPrices)
{
    // A new window starts with member "1" at Retail prices, its return-number group hidden, a zero
    // total, and the delete button off because there are no lines.
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(window->cbGol->currentText(), u"Retail"_qs);
    EXPECT_TRUE(window->GNojual->isHidden());
    EXPECT_EQ(window->LblTotal->text(), u"Rp 0"_qs);
    EXPECT_FALSE(window->btnHapus->isEnabled());
}

// The member's note "Grosir", in that case only, switches to the wholesale prices, and their
// group sets the level of the lines added afterwards.
TEST_P(ManualReturnWindow, TheMembersGroupAndNotePriceTheNewLines)
{
    // Member M2 carries the note and the group that give Grosir prices; the three scans below are
    // one code and merge into a single line of 3 BOX at 120,000, so the total is 3 × 120,000 =
    // 360,000.
    member(u"M2"_qs);
    EXPECT_EQ(window->ENamamember->text(), u"TOKO SARI"_qs);
    EXPECT_EQ(window->ealamat->text(), u"Jl. Mawar 2"_qs);
    EXPECT_EQ(window->cbGol->currentText(), u"Grosir"_qs);
    scan(u"SBN"_qs);
    scan(u"SBN"_qs);
    // The lower-case code still lands on the existing SBN line rather than opening a new one.
    scan(u"sbn"_qs);
    ASSERT_EQ(window->lines().size(), 1);
    EXPECT_EQ(window->lines()[0].jumlah, 3);
    EXPECT_EQ(window->lines()[0].satuan, u"BOX"_qs);
    EXPECT_EQ(window->lines()[0].hargajual, 120000);
    EXPECT_EQ(window->ETJual->text(), u"360,000"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Rp 360,000"_qs);

    member(u"M4"_qs);
    EXPECT_EQ(window->cbGol->currentText(), u"Retail"_qs) << "the note differs in case";
    // An unknown id only warns: the name from the member loaded before it, M4, stays in the
    // window.
    member(u"NOPE"_qs);
    EXPECT_EQ(dialog().last(), u"warning: ID Member : NOPE tidak ditemukan!"_qs);
    EXPECT_EQ(window->ENamamember->text(), u"PAK EKO"_qs);
}

TEST_P(ManualReturnWindow, FunctionKeysRepriceTheCurrentLine)
{
    // Without any lines, a price level only produces the empty-list warning.
    window->SetPriceLevel(2);
    EXPECT_EQ(dialog().last(), u"warning: Daftar Barang masih kosong!"_qs);
    scan(u"KOPI"_qs);
    scan(u"SBN"_qs);
    select(1);
    // Level 2 reprices the selected SBN line to a BOX at 130,000, so the sum is 2,500 for KOPI +
    // 130,000 = 132,500.
    window->SetPriceLevel(2);
    EXPECT_EQ(window->lines()[1].satuan, u"BOX"_qs);
    EXPECT_EQ(window->lines()[1].hargajual, 130000);
    EXPECT_EQ(window->ETJual->text(), u"132,500"_qs);
    // Level 4 has no selling price, so the line keeps level 2 and its price.
    window->SetPriceLevel(4); // no selling price at level 4
    EXPECT_EQ(window->lines()[1].level, 2);
    // Index 1 of the list is the wholesale list, as the wholesale flag below confirms; level 3
    // from it prices the line at 500,000.
    window->cbGol->setCurrentIndex(1);
    window->SetPriceLevel(3);
    EXPECT_EQ(window->lines()[1].pecahan, 1) << "contents 0 count as 1";
    EXPECT_EQ(window->lines()[1].hargajual, 500000);
    EXPECT_TRUE(window->lines()[1].wholesale);
    EXPECT_EQ(window->lines()[0].hargajual, 2500) << "other lines keep their price";
    select(0);
    EXPECT_EQ(window->cbGol->currentText(), u"Retail"_qs) << "the list follows the line";
    EXPECT_EQ(window->lblnama->text(), u"KOPI SACHET"_qs);
}

// Typed cells: an empty quantity is 1, a level by its name, contents of at least 1 with the
// cost following them.
TEST_P(ManualReturnWindow, TypedCellsChangeTheLineAndTheTotals)
{
    scan(u"SBN"_qs);
    LinesModel<ManualReturnLine> &model = window->linesModel();
    // Writes text into row 0 of the column that has the given title and returns setData's result,
    // which is false when the cell refuses the text.
    const auto type = [&](const char *title, const QString &text) {
        return model.setData(model.index(0, model.columnOf(QString::fromLatin1(title))), text,
                             Qt::EditRole);
    };
    // Three at the retail price of 12,000 give 36,000.
    EXPECT_TRUE(type("Jumlah", u"3"_qs));
    EXPECT_EQ(window->ETJual->text(), u"36,000"_qs);
    EXPECT_TRUE(type("Jumlah", QString()));
    EXPECT_EQ(window->lines()[0].jumlah, 1);
    EXPECT_TRUE(type("Tingkat", u"Harga 2"_qs));
    EXPECT_EQ(window->lines()[0].satuan, u"BOX"_qs);
    EXPECT_EQ(window->ETJual->text(), u"130,000"_qs);
    EXPECT_TRUE(type("Isi @", u"0"_qs));
    EXPECT_EQ(window->lines()[0].pecahan, 1);
    // The line's cost follows its contents: 6 pieces at SBN's cost of 9,000 give 54,000 for the
    // line.
    EXPECT_TRUE(type("Isi @", u"6"_qs));
    EXPECT_EQ(window->lines()[0].hargabeli, 54000);
    EXPECT_TRUE(type("Harga Jual", u"65000"_qs));
    EXPECT_TRUE(type("Keterangan", u"segel rusak"_qs));
    // Quantity 1 at the typed price of 65,000 sets the grand total.
    EXPECT_EQ(window->LblTotal->text(), u"Rp 65,000"_qs);
    EXPECT_FALSE(type("Total", u"1"_qs)) << "the total follows the line";
    // A typo or a number below 0 is refused in the cell with the field's message.
    EXPECT_FALSE(type("Jumlah", u"1..5"_qs));
    EXPECT_EQ(dialog().last(), u"warning: Jumlah harus berupa angka!"_qs);
    EXPECT_FALSE(type("Harga Jual", u"-5"_qs));
    EXPECT_EQ(dialog().last(), u"warning: Harga Jual tidak boleh kurang dari 0!"_qs);
    save();
    // The saved detail row carries every value typed above, including the contents of 6 and the
    // note.
    EXPECT_EQ(figures(db(), u"select jumlah,hargajual,hargabeli,sat,kali,keterangan,sa "
                            "from tmanualrj_d"_qs),
              QStringList{u"1|65000|54000|BOX|6|segel rusak|12"_qs});
}

TEST_P(ManualReturnWindow, ThePickerAddsTheTickedQuantities)
{
    // ModalScript runs the lambda on the next modal whose object name matches, so the picker is
    // filled in and accepted without a user.
    ModalScript modals;
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        // SBN is ticked twice, and 2 + 1 merge into one line of 3; with KOPI 3 this gives 3 ×
        // 12,000 + 3 × 2,500 = 43,500.
        picker->CheckedCodes = {u"SBN=2"_qs, u"KOPI=3"_qs, u"SBN=1"_qs};
        picker->accept();
    });
    window->OpenPicker();
    ASSERT_EQ(window->lines().size(), 2);
    EXPECT_EQ(window->lines()[0].jumlah, 3);
    EXPECT_EQ(window->lines()[1].jumlah, 3);
    EXPECT_EQ(window->ETJual->text(), u"43,500"_qs);
}

TEST_P(ManualReturnWindow, ThePickedMemberIsLoaded)
{
    ModalScript modals;
    modals.then(u"FListMember"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListMember *>(w);
        picker->MemberId = u"M2"_qs;
        picker->accept();
    });
    window->OpenMemberPicker();
    EXPECT_EQ(window->eIDMember->text(), u"M2"_qs);
    // The picked member's group becomes the window's price group.
    EXPECT_EQ(window->priceGroup(), u"Harga 2"_qs);
}

// A deleted line leaves every total, whatever kind of line it was.
TEST_P(ManualReturnWindow, DeletingLinesTakesThemOutOfTheTotals)
{
    // KOPI is marked Bonus before it is scanned, and its lines still count: 12,000 + 2 × 2,500 =
    // 17,000.
    db().execute(u"update tm_barang set stsjual='Bonus' where kodebrg='KOPI'"_qs);
    scan(u"SBN"_qs);
    scan(u"KOPI"_qs);
    scan(u"KOPI"_qs);
    EXPECT_EQ(window->ETJual->text(), u"17,000"_qs);
    select(1);
    dialog().answerYes();
    window->DeleteLine();
    EXPECT_TRUE(dialog().shown().contains(u"confirm: Yakin Hapus Data Barang : KOPI SACHET?"_qs));
    EXPECT_EQ(window->ETJual->text(), u"12,000"_qs);
    // What remains is the SBN line at its cost of 9,000.
    EXPECT_EQ(manualReturnTotals(window->lines()).cost, 9000);
    select(0);
    dialog().answerYes();
    window->DeleteLine();
    EXPECT_EQ(window->LblTotal->text(), u"Rp 0"_qs);
    EXPECT_EQ(window->ETJual->text(), u"0"_qs);
    // Once the last line is deleted, the delete button is switched off again, as it was in a new
    // window.
    EXPECT_FALSE(window->btnHapus->isEnabled());
}

TEST_P(ManualReturnWindow, ResetEmptiesTheLinesAfterAsking)
{
    scan(u"SBN"_qs);
    scan(u"KOPI"_qs);
    // A no to the question keeps both lines.
    dialog().answerNo();
    window->BitBtn6Click();
    EXPECT_EQ(window->lines().size(), 2);
    dialog().answerYes();
    window->BitBtn6Click();
    EXPECT_TRUE(window->lines().isEmpty());
    EXPECT_EQ(window->LblTotal->text(), u"Rp 0"_qs);
    // Lines scanned after the reset start again from a total of zero.
    scan(u"KOPI"_qs);
    EXPECT_EQ(window->ETJual->text(), u"2,500"_qs);
}

TEST_P(ManualReturnWindow, TheSaveChecksTheMemberAndTheLinesFirst)
{
    // Only the text is set, with no LoadMember call; the save itself checks the member, and it
    // does so before it checks the lines.
    window->eIDMember->setText(u"NOPE"_qs);
    window->BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: ID Member tidak terdaftar!"_qs);
    window->eIDMember->setText(u"M1"_qs);
    window->BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Daftar Barang yang dibeli masih kosong!"_qs);
    scan(u"KOPI"_qs);
    // Declining the save question writes no header row and keeps the line in the window.
    dialog().answerNo();
    window->BtnSimpanClick();
    EXPECT_EQ(count(u"select count(*) from tmanualrj_m"_qs), 0);
    EXPECT_EQ(window->lines().size(), 1);
}

// After the save the window starts a new return; a saved one opened again saves under its
// number, twice without the cost growing.
TEST_P(ManualReturnWindow, ASavedReturnIsEditedUnderItsNumber)
{
    member(u"M2"_qs);
    scan(u"SBN"_qs);
    scan(u"SBN"_qs);
    save();
    EXPECT_TRUE(dialog().shown().contains(u"confirm: Yakin Simpan Manual Return Jual?"_qs));
    EXPECT_EQ(dialog().last(), u"confirm: Cetak Nota Return Jual ?"_qs);
    EXPECT_EQ(stock(u"SBN"_qs), 30);
    EXPECT_TRUE(window->lines().isEmpty());
    // After a save the window goes back to a new return for the walk-in member at Retail prices.
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(window->cbGol->currentText(), u"Retail"_qs);

    // Each round opens the saved return 1 in its own window and saves it unchanged. The header
    // must stay at 2 × 120,000 = 240,000 sold and 2 × 108,000 = 216,000 cost, and the stock must
    // not move.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        TFManualRJ edit;
        edit.openForEdit(1);
        EXPECT_FALSE(edit.GNojual->isHidden());
        EXPECT_EQ(edit.EnoJual->text(), u"1"_qs);
        EXPECT_EQ(edit.eIDMember->text(), u"M2"_qs);
        ASSERT_EQ(edit.lines().size(), 1);
        EXPECT_EQ(edit.lines()[0].level, 2);
        EXPECT_EQ(edit.ETJual->text(), u"240,000"_qs);
        dialog().answerYes();
        dialog().answerNo();
        edit.BtnSimpanClick();
        // Once the edit is saved, that window also shows a new return with its number group
        // hidden.
        EXPECT_TRUE(edit.GNojual->isHidden());
        EXPECT_EQ(figures(db(), u"select noret,idmember,nilaijual,nilaibeli from tmanualrj_m"_qs),
                  QStringList{u"1|M2|240000|216000"_qs});
        EXPECT_EQ(money(u"select hargabeli from tmanualrj_d"_qs), 108000);
        EXPECT_EQ(stock(u"SBN"_qs), 30);
    }
}

// A cashier's return without the mouse, on a shop PC's screen.
TEST_P(ManualReturnWindow, AReturnIsTypedAndSavedWithTheKeyboard)
{
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    // The size hint must fit a screen 1366 pixels wide and 700 pixels high.
    EXPECT_LE(window->minimumSizeHint().height(), 700); // a 1366x768 screen less its task bar
    showActive(window.get());
    window->eIDMember->setFocus();
    window->eIDMember->selectAll();
    typeKeys(u"M2"_qs);
    pressEnter();
    EXPECT_EQ(focused(), window->eKodebrg);
    EXPECT_EQ(window->ENamamember->text(), u"TOKO SARI"_qs);
    typeKeys(u"KOPI"_qs);
    pressEnter();
    typeKeys(u"SBN"_qs);
    pressEnter();
    ASSERT_EQ(window->lines().size(), 2);
    // F1 is price level 1 for the current line: the SBN box goes back to pieces at the wholesale
    // 11,000, giving 2,500 + 11,000 = 13,500.
    QTest::keyClick(focused(), Qt::Key_F1); // the box line back to pieces, wholesale
    EXPECT_EQ(window->lines()[1].hargajual, 11000);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(focused(), window->eKodebrg);
    dialog().answerYes();
    dialog().answerNo();
    // F9 saves with the two queued answers, and focus comes back to the item code for the next
    // return.
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(figures(db(), u"select idmember,nilaijual from tmanualrj_m"_qs),
              QStringList{u"M2|13500"_qs});
    EXPECT_EQ(focused(), window->eKodebrg);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturnWindow);

// The program's main window as the manual return sees it: a widget it hides and shows.
struct MainWidget : QWidget, MainState {};

class ManualReturnOverTheMainWindow : public ManualReturnWindow {
protected:
    // Making the shared state a QWidget lets the tests watch the window hide and show it.
    std::unique_ptr<MainState> newState() override { return std::make_unique<MainWidget>(); }
    // The cast is valid only because newState above creates a MainWidget.
    QWidget &main() { return dynamic_cast<QWidget &>(state()); }
};

// Minimised, the manual return shows the main window, so some window of the program stays on
// screen; restored or maximised it hides it again, and closing shows it.
TEST_P(ManualReturnOverTheMainWindow, MinimisingShowsTheMainWindowAndRestoringHidesIt)
{
    main().show();
    window->show();
    // Just showing the return window is enough to hide the main window.
    EXPECT_FALSE(main().isVisible());
    // Each step calls one QWidget show method through a member-function pointer and gives the
    // expected visibility of the main window afterwards.
    const struct {
        const char *step;
        void (QWidget::*show)();
        bool mainShown;
    } steps[] = {{"minimised", &QWidget::showMinimized, true},
                 {"restored", &QWidget::showNormal, false},
                 {"minimised again", &QWidget::showMinimized, true},
                 {"maximised", &QWidget::showMaximized, false}};
    for (const auto &s : steps) {
        (window.get()->*s.show)();
        EXPECT_EQ(main().isVisible(), s.mainShown) << s.step;
    }
    // Closing the return window shows the main window again, whatever state the last step left.
    window->close();
    EXPECT_TRUE(main().isVisible());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturnOverTheMainWindow);

} // namespace
