#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

// Drives the modal windows that the code under test opens with exec(): each window, in
// the order the test expects them by object name, gets the step the test gave for it
// (fill its fields, press a button). A window a step left open gets the next step when
// that names it too. A modal window nobody expected fails the test and is closed, so a
// test never hangs on it; a progress box, which work beside a window shows when it takes a
// while, is left to go by itself. One script at a time.
class ModalScript {
public:
    using Step = std::function<void(QWidget *window)>;

    ModalScript();
    // Fails the test when expected windows never came up.
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    ModalScript &then(const QString &objectName, Step step);
    // The object names of the modal windows that came up, in order.
    const QStringList &seen() const { return m_seen; }

private:
    void poll();

    QTimer m_timer;
    std::deque<std::pair<QString, Step>> m_steps;
    QPointer<QWidget> m_current;
    QStringList m_seen;
};

// Common steps.
void closeWindow(QWidget *window);
// Sets the text of the window's line edit of that object name.
void typeInto(QWidget *window, const char *editName, const QString &text);
// Clicks the window's button of that object name.
void clickButton(QWidget *window, const char *buttonName);
