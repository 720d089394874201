/*
 * Declares the DialogService shown with real Qt windows: each call opens its box modally over the
 * window in use, in Indonesian, and gives focus back to that window once answered.
 */
#pragma once

#include "DialogService.h"

// The real dialogs: Qt message boxes, input dialogs and file dialogs.
class WidgetDialogs final : public DialogService {
public:
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    // The default button is No for confirm and Cancel for confirmYesCancel.
    bool confirm(const QString &text) override;
    bool confirmYesCancel(const QString &text) override;
    // No value when cancelled; secret hides what is typed.
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value, bool secret) override;
    QString chooseOpenFile(const QString &caption, const QString &folder,
                           const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                           const QString &defaultSuffix) override;
    QString existingDirectory(const QString &caption, const QString &folder) override;
};
