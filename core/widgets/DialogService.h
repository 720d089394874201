#pragma once

#include <QString>

#include <optional>

// Every message box, question, input box and file dialog of the program goes through
// the installed service, so tests can read what was shown and give the answers.
class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void information(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // Yes/No; only Yes goes on.
    virtual bool confirm(const QString &text) = 0;
    // Yes/Cancel, as leaving the program asks.
    virtual bool confirmYesCancel(const QString &text) = 0;
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt,
                                             const QString &value = {}, bool secret = false) = 0;
    // A file to read or to write, chosen from the start folder; empty when cancelled. A file
    // to write gets `defaultSuffix` (no dot) when chosen without a suffix, before replacing a
    // file of that name is asked about. The open database
    // or its -wal or -shm is refused with a message and comes back empty: nothing but SQLite
    // may open them, nor write over them, while the connection is open.
    QString openFileName(const QString &caption, const QString &folder, const QString &filter);
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter,
                         const QString &defaultSuffix = {});
    // A folder chosen from the start folder; empty when cancelled, as a service that
    // offers no folder choice always answers.
    virtual QString existingDirectory(const QString &caption, const QString &folder)
    {
        Q_UNUSED(caption);
        Q_UNUSED(folder);
        return {};
    }

    // The file a name chosen to write stands for: with `defaultSuffix` (no dot) where it has
    // no suffix of its own.
    static QString withDefaultSuffix(const QString &chosen, const QString &defaultSuffix);

    // True, once the refusal is shown, when `target` is the open database or its -wal or -shm:
    // what would write or read there is given up, as the file dialogs above do.
    bool refusedAsOpenDatabase(const QString &target);

    // True while a real dialog is up: background timers must not touch the connection then.
    static bool isShowing();

    static DialogService &current();
    // Takes no ownership; nullptr restores the message-box service.
    static void install(DialogService *service);

protected:
    // The file the user chose; empty when cancelled.
    virtual QString chooseOpenFile(const QString &caption, const QString &folder,
                                   const QString &filter) = 0;
    // Asks before a file is replaced: the one named with `defaultSuffix` where it applies.
    virtual QString chooseSaveFile(const QString &caption, const QString &folder,
                                   const QString &filter, const QString &defaultSuffix) = 0;

private:
    QString refusingOpenDatabase(const QString &chosen);
};

// The shorthand every window uses.
inline DialogService &dialogs()
{
    return DialogService::current();
}
