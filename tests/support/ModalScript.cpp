/*
 * A 5 ms timer polls the application's active modal widget. It records each new window in seen()
 * and matches its object name against the front of the queue that then() appends to. On a match
 * the step is popped and run with the window. Any other window fails the test and is closed. The
 * destructor reports every step still left in the queue.
 */
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>

#include <gtest/gtest.h>

ModalScript::ModalScript()
{
    // Polling works while the code under test sits in exec(), because exec() runs a nested event
    // loop that still fires this timer.
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalScript::~ModalScript()
{
    for (const auto &[name, step] : m_steps)
        ADD_FAILURE() << "the window " << name.toStdString() << " never came up";
}

ModalScript &ModalScript::then(const QString &objectName, Step step)
{
    m_steps.emplace_back(objectName, std::move(step));
    return *this;
}

void ModalScript::poll()
{
    QWidget *window = QApplication::activeModalWidget();
    // Work beside a window that takes more than a moment shows its progress box, which goes
    // when the work ends: the window the script expects comes after it.
    if (!window || qobject_cast<QProgressDialog *>(window))
        return;
    // A window that stays open over several polls is listed only once. m_current is a QPointer, so
    // a destroyed window no longer compares equal.
    if (window != m_current)
        m_seen.append(window->objectName());
    m_current = window;
    // A window still open after its step is matched again on the next poll, so it needs a further
    // step naming it, or it counts as unexpected.
    if (m_steps.empty() || m_steps.front().first != window->objectName()) {
        ADD_FAILURE() << "unexpected modal window " << window->objectName().toStdString()
                      << " (" << window->metaObject()->className() << ")";
        closeWindow(window);
        return;
    }
    // The step is taken off the queue before it runs, so a step that opens another modal window
    // meets the next step at the front.
    const Step step = std::move(m_steps.front().second);
    m_steps.pop_front();
    step(window);
}

void closeWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

void typeInto(QWidget *window, const char *editName, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(editName));
    // ASSERT_TRUE returns only from this helper, not from the test that called it.
    ASSERT_TRUE(edit) << editName;
    edit->setText(text);
}

void clickButton(QWidget *window, const char *buttonName)
{
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(buttonName));
    ASSERT_TRUE(button) << buttonName;
    button->click();
}
