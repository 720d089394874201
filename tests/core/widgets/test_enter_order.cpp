/*
 * Checks that EnterOrder moves the focus on Enter through a dialog's listed fields, selecting what
 * each holds and passing over disabled and hidden ones. Enter on the last field runs the callback
 * given to onEnter and never accepts the dialog through its default button. The fixture builds
 * that dialog, with a button box below; the tests drive it with showActive, typeKeys and
 * pressEnter. For the warning raised by the save callback, a ModalScript presses Enter inside the
 * box. A last test walks a tabbed window through followingTabOrder.
 */
#include "DialogService.h"
#include "EnterOrder.h"
#include "Keyboard.h"
#include "ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Reads the selection where each kind of field keeps it: the edit itself, an editable combo's line
// edit, or otherwise the first QLineEdit among the field's children, which for the QDateEdit here
// is its inner editor.
QString selectedText(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->selectedText();
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit()->selectedText();
    return field->findChild<QLineEdit *>()->selectedText();
}

// A dialog as the login has it: edits over a button box whose accept button the box makes
// the default when it is shown.
class EnterDialog : public ::testing::Test {
protected:
    EnterDialog()
    {
        code->setObjectName(u"code"_qs);
        // Made editable so that lineEdit() exists for selectedText; a combo that is not editable
        // has no line edit.
        unit->setEditable(true);
        unit->setEditText(u"PCS"_qs);
        contents->setText(u"1"_qs);
        expiry->setDisplayFormat(u"dd/MM/yyyy"_qs);
        expiry->setDate(QDate(2030, 1, 31));
        disabled->setEnabled(false);
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w :
             std::initializer_list<QWidget *>{code, unit, disabled, hidden, contents, expiry, last})
            layout->addWidget(w);
        // Hidden explicitly so that showing the dialog leaves it hidden, making it one of the
        // fields the walk must skip.
        hidden->hide();
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        layout->addWidget(buttons);
        // Kept so the first test can check that the box's OK button lost its default state once
        // the dialog was shown.
        ok = buttons->button(QDialogButtonBox::Ok);
        (new EnterOrder(&dialog, {code, unit, disabled, hidden, contents, expiry, last}))
            ->onEnter(last, [this] {
                // Counts each save; with saveSays set, the save also raises the warning that the
                // message-box test closes with Enter.
                ++saves;
                if (saveSays)
                    dialogs().warning(u"Data Anda belum lengkap!"_qs);
            });
    }

    QDialog dialog;
    // Created without a parent; adding them to the dialog's layout reparents them, so the dialog
    // deletes them.
    QLineEdit *code = new QLineEdit;
    QComboBox *unit = new QComboBox;
    QLineEdit *disabled = new QLineEdit;
    QLineEdit *hidden = new QLineEdit;
    QLineEdit *contents = new QLineEdit;
    QDateEdit *expiry = new QDateEdit;
    QLineEdit *last = new QLineEdit;
    QPushButton *ok = nullptr;
    int saves = 0;
    bool saveSays = false;
};

TEST_F(EnterDialog, EnterWalksTheFieldsSelectingWhatTheyHoldAndNeverPressesTheDefaultButton)
{
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    code->setFocus();
    showActive(&dialog);
    EXPECT_FALSE(ok->isDefault()) << "the button box's default was left";

    typeKeys(u"BRG1"_qs);
    pressEnter();
    EXPECT_EQ(focused(), unit);
    EXPECT_EQ(selectedText(unit), u"PCS"_qs);
    pressEnter();
    // Asserted, since every later step assumes the walk reached the contents field.
    ASSERT_EQ(focused(), contents) << "disabled and hidden fields are passed over";
    EXPECT_EQ(selectedText(contents), u"1"_qs);
    typeKeys(u"10"_qs);
    EXPECT_EQ(contents->text(), u"10"_qs) << "typing replaces the selected default";
    pressEnter();
    EXPECT_EQ(focused(), expiry);
    EXPECT_EQ(selectedText(expiry), u"31 Jan 2030"_qs);
    pressEnter();
    EXPECT_EQ(focused(), last);
    // Enter on the last field runs the save once, keeps the typed code and leaves the dialog open
    // and unaccepted.
    pressEnter();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(code->text(), u"BRG1"_qs);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(accepted.count(), 0);
}

TEST_F(EnterDialog, TheEnterThatClosesAMessageBoxDoesNotActOnTheWindowBeneath)
{
    // The real message box of the program, closed with the key a user presses.
    saveSays = true;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    last->setFocus();
    showActive(&dialog);
    {
        ModalScript modals;
        // The script's step shows the box active and presses Enter there, so that Enter belongs to
        // the box and must not reach the dialog's last field again.
        modals.then(QString(), [](QWidget *box) {
            ASSERT_TRUE(qobject_cast<QDialog *>(box));
            showActive(box);
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(modals.seen().size(), 1);
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EnterDialog, EnterOnAFocusedButtonPressesThatButton)
{
    auto *cancel = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // Wired here because the fixture connects only accepted; the Enter must click the focused
    // Cancel rather than go to the walk.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    cancel->setFocus();
    showActive(&dialog);
    pressEnter();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(saves, 0);
}

TEST(EnterOrderOfTabs, AWindowWithoutAnOrderOfItsOwnFollowsItsTabOrder)
{
    QWidget window;
    auto *pages = new QTabWidget;
    auto *first = new QWidget;
    auto *second = new QWidget;
    auto *name = new QLineEdit(u"Toko"_qs);
    auto *note = new QPlainTextEdit;
    auto *flag = new QCheckBox(u"Aktif"_qs);
    auto *days = new QComboBox;
    days->addItems({u"01"_qs, u"02"_qs});
    auto *elsewhere = new QLineEdit;
    auto *firstLayout = new QVBoxLayout(first);
    for (QWidget *w : std::initializer_list<QWidget *>{name, note, flag, days})
        firstLayout->addWidget(w);
    (new QVBoxLayout(second))->addWidget(elsewhere);
    pages->addTab(first, u"Satu"_qs);
    pages->addTab(second, u"Dua"_qs);
    (new QVBoxLayout(&window))->addWidget(pages);
    // No order of its own is given, so the walk takes the window's tab order across the tab pages.
    EnterOrder::followingTabOrder(&window);
    name->setFocus();
    showActive(&window);

    pressEnter();
    EXPECT_EQ(focused(), flag) << "a memo keeps Enter for its new lines";
    pressEnter();
    EXPECT_EQ(focused(), days);
    pressEnter();
    EXPECT_EQ(focused(), days) << "a field on a page not shown is not reached";
    // Inside the memo, Enter inserts a newline into its text instead of moving on.
    note->setFocus();
    pressEnter();
    EXPECT_EQ(note->toPlainText(), u"\n"_qs);
}

} // namespace
