/*
 * Checks the keys addEntryKeys adds to an entry window. F1 to F5 pass their number to lineChoice,
 * while F6, F7 and F9 run partnerList, itemList and save. Esc empties the item code and focuses
 * it, and End closes the window without running any action. Each EntryWindow records in done what
 * its callbacks ran, and every key is sent to a button away from the item code.
 */
#include "EntryKeys.h"
#include "Keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A bare entry window, shown and active, with the focus away from the item code; what its
// keys do is written down.
struct EntryWindow {
    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(itemCode);
        layout->addWidget(elsewhere);
        // Given text so that the clearing by Esc can be seen.
        itemCode->setText(u"SBN"_qs);
        addEntryKeys(&window,
                     {.lineChoice = [this](int choice) { done << u"choice %1"_qs.arg(choice); },
                      .partnerList = [this] { done << u"partners"_qs; },
                      .itemList = [this] { done << u"items"_qs; },
                      .save = [this] { done << u"save"_qs; },
                      .itemCode = itemCode});
        showActive(&window);
        // Focused only after showing, so each key starts away from the item code and Esc has to
        // bring the focus back.
        elsewhere->setFocus();
    }

    QWidget window;
    QLineEdit *itemCode = new QLineEdit;
    QPushButton *elsewhere = new QPushButton;
    QStringList done;
};

TEST(EntryKeys, EachFunctionKeyDoesItsOneAction)
{
    const struct {
        Qt::Key key;
        QString action;
    } cases[] = {{Qt::Key_F1, u"choice 1"_qs}, {Qt::Key_F2, u"choice 2"_qs},
                 {Qt::Key_F3, u"choice 3"_qs}, {Qt::Key_F4, u"choice 4"_qs},
                 {Qt::Key_F5, u"choice 5"_qs}, {Qt::Key_F6, u"partners"_qs},
                 {Qt::Key_F7, u"items"_qs},    {Qt::Key_F9, u"save"_qs}};
    for (const auto &c : cases) {
        // A fresh window for each key leaves done holding that key's action alone.
        EntryWindow entry;
        QTest::keyClick(entry.elsewhere, c.key);
        EXPECT_EQ(entry.done, QStringList{c.action}) << c.action.toStdString();
    }
}

TEST(EntryKeys, EscReadiesTheItemCodeForAScanAndEndClosesTheWindow)
{
    EntryWindow entry;
    QTest::keyClick(entry.elsewhere, Qt::Key_Escape);
    EXPECT_TRUE(entry.itemCode->text().isEmpty());
    EXPECT_EQ(focused(), entry.itemCode);

    // The focus leaves the item code again, so End is pressed from the button as the other keys
    // were.
    entry.elsewhere->setFocus();
    QTest::keyClick(entry.elsewhere, Qt::Key_End);
    EXPECT_FALSE(entry.window.isVisible());
    EXPECT_TRUE(entry.done.isEmpty());
}

} // namespace
