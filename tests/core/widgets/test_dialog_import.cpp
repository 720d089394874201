/*
 * Checks that showTextWindow opens a non-modal, always-on-top window under the given caption, with
 * its stop button hidden, whose Button1 copies the text to the clipboard, and that closing the
 * window frees it.
 */
#include "udialogimport.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(DialogImport, ShowsACaptionedTextForCopying)
{
    QWidget owner;
    // A QPointer turns null once the dialog is destroyed, which the last check relies on.
    QPointer<TFDialogImport> memo =
        showTextWindow(&owner, u"Memo Pesanan"_qs, u"2 x KOPI\n1 x TEH"_qs);
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_FALSE(memo->isModal());
    EXPECT_EQ(memo->windowTitle(), u"Memo Pesanan"_qs);
    EXPECT_TRUE(memo->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(memo->BtnStop->isVisible());
    memo->Button1->click();
    EXPECT_EQ(QApplication::clipboard()->text(), u"2 x KOPI\n1 x TEH"_qs);
    memo->close();
    // Deletion waits for a posted DeferredDelete event, so such events are delivered here before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(memo); // closing frees it
}

} // namespace
