/*
 * Checks how WindowOpener places a window built by a caller's factory for each OpenWay mode, using
 * a hidden QMdiArea panel and an entry flag that the fixture owns. Child windows open inside the
 * panel and are reused by key, while Entry and Plain windows open as separate top-level windows
 * each time. Modal dialogs run to completion inside open(), with ModalScript closing them by
 * object name. Closed windows are destroyed only when posted DeferredDelete events are delivered,
 * which is why the tests call settle() before checking a QPointer.
 */
#include "ModalScript.h"
#include "WindowOpener.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A window that, like an entry window holding unsaved lines, may refuse to close.
class Sheet : public QWidget {
public:
    // Tests set this so that closeEvent ignores the close, which lets them check how closeAll
    // treats a window that refuses to close.
    bool keepOpen = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (keepOpen)
            event->ignore();
        else
            event->accept();
    }
};

class Opener : public ::testing::Test {
protected:
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each call to the returned factory builds a new Sheet and records it in made, so the test can
    // count how often the opener really called the factory and can see through the QPointer
    // whether that Sheet was later deleted. made is captured by reference and must outlive every
    // open() call that uses the factory.
    WindowOpener::Factory counting(QList<QPointer<Sheet>> &made)
    {
        return [&made] {
            auto *sheet = new Sheet;
            made.append(sheet);
            return sheet;
        };
    }

    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QMdiArea panel;
    // Declared before opener, so it already exists when opener is built from it; the tests read it
    // after open() calls to see whether the opener set it.
    bool entryWindowOpened = false;
    WindowOpener opener{&panel, entryWindowOpened};
};

TEST_F(Opener, AChildOpensOncePerKindInTheShownPanel)
{
    QList<QPointer<Sheet>> made;
    EXPECT_FALSE(panel.isVisible());
    QWidget *first = opener.open(u"BtndataBarang"_qs, OpenWay::Child, counting(made));
    // The second open with the same key returns the first widget without calling the factory, so
    // made stays at 1.
    QWidget *again = opener.open(u"BtndataBarang"_qs, OpenWay::Child, counting(made));
    EXPECT_EQ(first, again);
    EXPECT_EQ(made.size(), 1);
    EXPECT_TRUE(panel.isVisible());
    // A different key adds a second sub-window, and Child opens never set the entry flag.
    opener.open(u"btnDataSupplier"_qs, OpenWay::Child, counting(made));
    EXPECT_EQ(panel.subWindowList().size(), 2);
    EXPECT_FALSE(entryWindowOpened);

    for (QMdiSubWindow *sub : panel.subWindowList())
        sub->close();
    // The Sheet inside a closed sub-window is deleted only after the deferred deletes are flushed.
    settle();
    EXPECT_TRUE(made[0].isNull());
    EXPECT_FALSE(panel.isVisible()) << "an empty panel gives way to the background";

    // The key no longer has a live window, so the factory runs again: made grows to 3 (the two
    // earlier Sheets plus this one), and the new widget is made[2].
    QWidget *reopened = opener.open(u"BtndataBarang"_qs, OpenWay::Child, counting(made));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(made.size(), 3);
    EXPECT_EQ(reopened, made[2].data());
}

TEST_F(Opener, AnEntryWindowIsANewSeparateWindowPerClick)
{
    QList<QPointer<Sheet>> made;
    QWidget *first = opener.open(u"Btnpenjualan"_qs, OpenWay::Entry, counting(made));
    // Unlike Child, the same key under Entry builds a second window, and the panel gets no
    // sub-window.
    QWidget *second = opener.open(u"Btnpenjualan"_qs, OpenWay::Entry, counting(made));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isWindow() && first->isVisible());
    EXPECT_TRUE(second->isWindow() && second->isVisible());
    EXPECT_TRUE(entryWindowOpened);
    EXPECT_TRUE(panel.subWindowList().isEmpty());
}

TEST_F(Opener, APlainWindowLeavesTheEntryFlag)
{
    QList<QPointer<Sheet>> made;
    // Plain also opens a separate visible window, but it leaves the entry flag false.
    QWidget *window = opener.open(u"BtnConn"_qs, OpenWay::Plain, counting(made));
    EXPECT_TRUE(window->isWindow() && window->isVisible());
    EXPECT_FALSE(entryWindowOpened);
}

TEST_F(Opener, AModalWindowIsGoneWhenTheClickReturns)
{
    QPointer<QDialog> dialog;
    ModalScript modals;
    // The script closes the dialog named FHakses while its modal loop runs, so open() can return.
    modals.then(u"FHakses"_qs, closeWindow);
    // By the time open() returns, the modal dialog has ended and has been deleted, and open()
    // gives back nullptr.
    EXPECT_EQ(opener.open(u"BtnHakAkses"_qs, OpenWay::Modal,
                          [&dialog] {
                              dialog = new QDialog;
                              dialog->setObjectName(u"FHakses"_qs);
                              return dialog.data();
                          }),
              nullptr);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(modals.seen(), QStringList{u"FHakses"_qs});
}

TEST_F(Opener, SeparateWindowsAndDialogsOpenCentredOnTheMainWindow)
{
    panel.setGeometry(50, 40, 700, 500); // inside the offscreen screen
    panel.show();
    const QPoint centre = panel.frameGeometry().center();
    // A window counts as centred when its frame centre lies within 4 pixels of the panel's frame
    // centre, summed over x and y.
    const auto near = [centre](const QWidget *w) {
        return (w->frameGeometry().center() - centre).manhattanLength() <= 4;
    };
    QList<QPointer<Sheet>> made;
    QWidget *plain = opener.open(u"BtnConn"_qs, OpenWay::Plain, [&made] {
        auto *sheet = new Sheet;
        sheet->resize(300, 200);
        made.append(sheet);
        return sheet;
    });
    EXPECT_TRUE(near(plain));

    bool centred = false;
    ModalScript modals;
    // The dialog is modal and is gone once open() returns, so its position has to be measured
    // inside the script, before it is closed.
    modals.then(u"FOption"_qs, [&](QWidget *dialog) {
        centred = near(dialog);
        closeWindow(dialog);
    });
    opener.open(u"BtnOpsi"_qs, OpenWay::Modal, [] {
        auto *dialog = new QDialog;
        dialog->setObjectName(u"FOption"_qs);
        dialog->resize(400, 300);
        return dialog;
    });
    EXPECT_TRUE(centred);
}

TEST_F(Opener, CloseAllStopsAtAWindowThatStaysOpen)
{
    QList<QPointer<Sheet>> made;
    opener.open(u"BtndataBarang"_qs, OpenWay::Child, counting(made));
    opener.open(u"Btnpenjualan"_qs, OpenWay::Entry, counting(made));
    // made[0] is the Child sheet in the panel and made[1] is the Entry window, which now refuses
    // to close.
    made[1]->keepOpen = true;

    // closeAll reports false, and the refusing separate window and the child in the panel are both
    // still there after the flush.
    EXPECT_FALSE(opener.closeAll());
    settle();
    ASSERT_FALSE(made[1].isNull());
    EXPECT_TRUE(made[1]->isVisible());
    EXPECT_FALSE(made[0].isNull()) << "children stay while a separate window refuses";

    made[1]->keepOpen = false;
    // Once nothing refuses, closeAll succeeds, and both sheets are deleted after the flush.
    EXPECT_TRUE(opener.closeAll());
    settle();
    EXPECT_TRUE(made[0].isNull());
    EXPECT_TRUE(made[1].isNull());
}

} // namespace
