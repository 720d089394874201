#pragma once

#include "BusyMachine.h"
#include "DialogService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

// A message a timer opens while long work holds the input, as a central refusal or a poll's
// error may: the program's own box (no scripted service may be installed), answered with
// Enter through its window as a keyboard gives it, a second and a half after it shows, when a
// progress dialog due meanwhile would have come over it. A box the key cannot reach is closed
// after a minute, so a test of a fault fails instead of hanging.
class BoxMeanwhile {
public:
    explicit BoxMeanwhile(int afterMs = 0)
    {
        QTimer::singleShot(afterMs, [this] {
            dialogs().information(QStringLiteral("Pesan dari pusat"));
            m_closed = true;
        });
        QObject::connect(&m_look, &QTimer::timeout, [this] {
            QMessageBox *box = shownBox();
            if (!box)
                return;
            if (!m_shown) {
                m_shown = true;
                m_answerDue.setRemainingTime(1500);
            } else if (!m_keyed && m_answerDue.hasExpired()) {
                m_keyed = true;
                m_unanswered.setRemainingTime(60000);
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            } else if (m_keyed && m_unanswered.hasExpired()) {
                m_forced = true;
                box->done(QMessageBox::Ok);
            }
        });
        m_look.start(20);
    }

    // Whether the box has shown; read on the work's thread.
    bool shown() const { return m_shown; }
    // Work that lasts until the box shows (a minute at most), then ends under it.
    void waitUntilShown() const
    {
        const QDeadlineTimer bound(BusyMachineMs);
        while (!m_shown && !bound.hasExpired())
            QThread::msleep(5);
    }
    // The box was closed by the key, not by the minute's end.
    bool answered() const { return m_closed && !m_forced; }

private:
    // Looked for among the windows, not as the active modal one: a progress dialog over it
    // would be that.
    static QMessageBox *shownBox()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    QTimer m_look;
    std::atomic<bool> m_shown{false};
    bool m_keyed = false;
    bool m_forced = false;
    bool m_closed = false;
    QDeadlineTimer m_answerDue;
    QDeadlineTimer m_unanswered;
};
