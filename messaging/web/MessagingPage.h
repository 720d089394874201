#pragma once

#include <QWebEnginePage>

class QWebEngineProfile;

// The web messaging client's one profile, named and kept on disk, so its login survives a
// restart; every messaging window shares it. Made on first use, it lives as long as the
// application.
QWebEngineProfile *messagingProfile();

// A page that opens nothing beside itself: every new tab, window or popup it asks for is
// refused. A file it asks to upload is chosen through the program's dialog, one at a time.
class MessagingPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit MessagingPage(QObject *parent = nullptr);

Q_SIGNALS:
    void popupRefused(QWebEnginePage::WebWindowType type);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    // Qt's own chooser reads every file it lists to type it, the open database's among them.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
};
