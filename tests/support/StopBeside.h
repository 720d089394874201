#pragma once

#include "BesideWork.h"
#include "BusyMachine.h"
#include "Database.h"
#include "ProgressStrip.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

#include <functional>
#include <future>
#include <vector>

// A left click as a mouse gives it: pressed and released on the widget's window at the
// widget's place, for the window to hand on. QTest's click on the widget itself skips the
// window, and with it whatever holds input there.
inline void clickThroughWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

// How the user stops work beside a window once its progress shows; Close is the progress
// box's own close button (a window's strip has none).
enum class StopBy { Batal, Esc, Close };

inline const std::vector<std::pair<const char *, StopBy>> &everyStop()
{
    static const std::vector<std::pair<const char *, StopBy>> stops{{"Batal", StopBy::Batal},
                                                                    {"Esc", StopBy::Esc}};
    return stops;
}

// Stops the work beside a window as the user does, as soon as its progress (the window's
// strip or a box) is there.
class StopWhenShown {
public:
    explicit StopWhenShown(StopBy by)
    {
        QObject::connect(&m_look, &QTimer::timeout, [this, by] {
            QWidget *shown = progressShown();
            // A click reaches a box only once it is on screen, a moment after the work began.
            if (!shown || (by != StopBy::Esc && !shown->isVisible()))
                return;
            m_look.stop();
            switch (by) {
            case StopBy::Esc:
                QTest::keyClick(shown, Qt::Key_Escape);
                break;
            case StopBy::Batal:
                clickThroughWindow(batal(shown));
                break;
            case StopBy::Close:
                shown->close();
                break;
            }
        });
        m_look.start(20);
    }

private:
    static QWidget *progressShown()
    {
        for (QWidget *w : QApplication::allWidgets()) {
            if (qobject_cast<QProgressDialog *>(w)
                || (qobject_cast<ProgressStrip *>(w) && w->isVisible()))
                return w;
        }
        return nullptr;
    }
    static QPushButton *batal(QWidget *shown)
    {
        for (auto *button : shown->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Batal"))
                return button;
        }
        return nullptr;
    }

    QTimer m_look;
};

// Lets events run until the connection of that name is closed (a minute at most, so a busy
// machine still sees it): what a stopped read does once the test lets it end.
inline bool waitUntilClosed(const QString &connectionName)
{
    return QTest::qWaitFor([&] { return !QSqlDatabase::contains(connectionName); }, BusyMachineMs);
}

// Runs `meanwhile` while another read beside the window is under way, as a timer or a click
// handed on may: a read it asks for is not made, as for one the user stopped.
inline void whileAnotherReadRuns(QWidget *from, const Database &db,
                                 const std::function<void()> &meanwhile)
{
    std::promise<void> release;
    QTimer::singleShot(0, [&] {
        meanwhile();
        release.set_value();
    });
    readBeside(from, db,
               [released = release.get_future().share()](Database &) { released.wait(); });
}
