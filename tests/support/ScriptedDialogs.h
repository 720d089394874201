#pragma once

#include "DialogService.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// A dialog service for tests: records every text shown and hands out the answers a
// test queued. A question nobody scripted fails the test and is answered No.
class ScriptedDialogs final : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerYes() { m_answers.push_back(true); }
    void answerNo() { m_answers.push_back(false); }
    void answerInput(std::optional<QString> value) { m_inputs.push_back(std::move(value)); }
    void answerFile(QString path) { m_files.push_back(std::move(path)); }
    // Runs once when the next question is asked, as if something changed while it stood.
    void whileAsked(std::function<void()> action) { m_whileAsked = std::move(action); }

    // "kind: text" for every dialog shown, in order (kinds: info, warning, error,
    // confirm, confirmYesCancel, input, open, save, folder).
    const QStringList &shown() const { return m_shown; }
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last(); }
    void clear() { m_shown.clear(); }

    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool confirm(const QString &text) override;
    bool confirmYesCancel(const QString &text) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value, bool secret) override;
    QString chooseOpenFile(const QString &caption, const QString &folder,
                           const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                           const QString &defaultSuffix) override;
    QString existingDirectory(const QString &caption, const QString &folder) override;

private:
    bool nextAnswer(const QString &text);
    QString nextFile(const QString &caption);

    QStringList m_shown;
    std::deque<bool> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::function<void()> m_whileAsked;
};
