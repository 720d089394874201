/*
 * Tests MessagePanel's double click. With a window factory set, each panel gets one messaging
 * window: a child that fills the panel, is shown again on later double clicks, and is made anew
 * once deleted. Without a factory nothing opens.
 */
#include "MessagePanel.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MessagePanels : public ::testing::Test {
protected:
    // The factory is set through a static call shared by all panels, so it is cleared after each
    // test.
    void TearDown() override { MessagePanel::setWindowFactory({}); }
};

TEST_F(MessagePanels, ADoubleClickOpensTheMessagingWindowOncePerPanel)
{
    int made = 0;
    MessagePanel::setWindowFactory([&made](QWidget *panel) {
        ++made;
        return new QLabel(u"WA"_qs, panel);
    });
    MessagePanel panel;
    panel.resize(300, 400);
    panel.show();
    QTest::mouseDClick(&panel, Qt::LeftButton);
    QWidget *first = panel.messagingWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &panel);
    EXPECT_TRUE(first->isVisible());
    QCoreApplication::processEvents(); // the panel's layout places it
    EXPECT_EQ(first->size(), panel.contentsRect().size()) << "it fills the panel";

    first->hide();
    QTest::mouseDClick(&panel, Qt::LeftButton);
    EXPECT_EQ(panel.messagingWindow(), first) << "the same window comes back";
    EXPECT_TRUE(first->isVisible());

    MessagePanel other; // another sales window's
    other.Panel4DblClick();
    EXPECT_NE(other.messagingWindow(), first);
    EXPECT_EQ(made, 2);

    // Deleting the window clears the panel's hold on it, so the next double click calls the
    // factory a third time.
    delete first; // closed: the next double click makes a new one
    panel.Panel4DblClick();
    EXPECT_EQ(made, 3);
}

TEST_F(MessagePanels, WithoutTheWebEngineADoubleClickDoesNothing)
{
    MessagePanel panel;
    panel.Panel4DblClick();
    EXPECT_EQ(panel.messagingWindow(), nullptr);
}

} // namespace
