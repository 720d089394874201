/*
 * Stands in for the program's dialogs during a test: once constructed it is the installed dialog
 * service, every dialog it is asked to show is logged with its kind, and each question, input box
 * or file dialog takes the front of its own queue. A test queues answers before the code asks,
 * then reads what was shown.
 */
#include "ScriptedDialogs.h"

#include <utility>

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Uninstalls first, so nothing asks this half-destroyed object. Only leftover yes/no answers
    // are reported here; leftover inputs or files pass unnoticed.
    DialogService::install(nullptr);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were never asked for";
}

void ScriptedDialogs::information(const QString &text)
{
    m_shown << QStringLiteral("info: ") + text;
}

void ScriptedDialogs::warning(const QString &text)
{
    m_shown << QStringLiteral("warning: ") + text;
}

void ScriptedDialogs::error(const QString &text)
{
    m_shown << QStringLiteral("error: ") + text;
}

bool ScriptedDialogs::confirm(const QString &text)
{
    m_shown << QStringLiteral("confirm: ") + text;
    return nextAnswer(text);
}

bool ScriptedDialogs::confirmYesCancel(const QString &text)
{
    m_shown << QStringLiteral("confirmYesCancel: ") + text;
    return nextAnswer(text);
}

std::optional<QString> ScriptedDialogs::inputText(const QString &, const QString &prompt,
                                                  const QString &, bool)
{
    m_shown << QStringLiteral("input: ") + prompt;
    // With nothing queued the test fails and the box counts as cancelled (nullopt). The whileAsked
    // action does not run for input boxes.
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unscripted input box: " << prompt.toStdString();
        return std::nullopt;
    }
    auto value = m_inputs.front();
    m_inputs.pop_front();
    return value;
}

QString ScriptedDialogs::chooseOpenFile(const QString &caption, const QString &, const QString &)
{
    m_shown << QStringLiteral("open: ") + caption;
    return nextFile(caption);
}

QString ScriptedDialogs::chooseSaveFile(const QString &caption, const QString &, const QString &,
                                        const QString &)
{
    m_shown << QStringLiteral("save: ") + caption;
    return nextFile(caption);
}

QString ScriptedDialogs::existingDirectory(const QString &caption, const QString &)
{
    m_shown << QStringLiteral("folder: ") + caption;
    return nextFile(caption);
}

bool ScriptedDialogs::nextAnswer(const QString &text)
{
    // exchange empties m_whileAsked before the action runs, so it fires once, and an action that
    // calls whileAsked again arms the next question.
    if (m_whileAsked)
        std::exchange(m_whileAsked, {})();
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return false;
    }
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedDialogs::nextFile(const QString &caption)
{
    if (m_files.empty()) {
        ADD_FAILURE() << "unscripted file dialog: " << caption.toStdString();
        return {};
    }
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}
