#include "BusyMachine.h"
#include "ScriptedDialogs.h"
#include "VerdanApplication.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Throws from every event of its own type, as a faulty handler would.
class ThrowingObject : public QObject {
public:
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    bool event(QEvent *e) override
    {
        if (e->type() == type())
            throw std::runtime_error(text.toStdString());
        return QObject::event(e);
    }

    QString text;
};

// Throws from every paint, as a grid would with a value it cannot show.
class ThrowingPainter : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { throw std::overflow_error("Nilai terlalu besar"); }
};

void deliver(ThrowingObject &target, const QString &text)
{
    target.text = text;
    QEvent event(ThrowingObject::type());
    QCoreApplication::sendEvent(&target, &event);
}

TEST(UncaughtErrors, AreShownAfterTheEventOnceAndOneBoxAtATime)
{
    ScriptedDialogs dialogs;
    ThrowingObject target;
    deliver(target, u"Rusak A"_qs);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no box inside the failing event";
    deliver(target, u"Rusak B"_qs); // while the first waits: logged only
    deliver(target, u"Rusak A"_qs);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown(), QStringList{u"error: Rusak A"_qs});

    deliver(target, u"Rusak A"_qs); // shown before: logged only
    deliver(target, u"Rusak C"_qs);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown(), (QStringList{u"error: Rusak A"_qs, u"error: Rusak C"_qs}));
}

TEST(UncaughtErrors, APaintThatFailsEveryTimeShowsOneBoxAndTheProgramGoesOn)
{
    ScriptedDialogs dialogs;
    ThrowingPainter widget;
    widget.resize(100, 40);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, BusyMachineMs));
    for (int i = 0; i < 5; ++i) {
        widget.repaint();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogs.shown(), QStringList{u"error: Nilai terlalu besar"_qs});
    EXPECT_TRUE(widget.isVisible());
}

} // namespace

// This program runs under the program's own application object, not the shared test main.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VerdanApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
