/*
 * Supplies the messaging page's shared profile and the two overrides that keep the page inside its
 * view: a new window is refused with popupRefused, and an upload goes through the program's file
 * dialog.
 */
#include "MessagingPage.h"

#include "DialogService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWebEngineProfile>

QWebEngineProfile *messagingProfile()
{
    // A function-local static, so the profile is built once, on the first call, and parented to
    // the application object, which deletes it.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QStringLiteral("verdan-wa"), QCoreApplication::instance());
        // The client keeps its login partly in session cookies.
        p->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        return p;
    }();
    return profile;
}

MessagingPage::MessagingPage(QObject *parent) : QWebEnginePage(messagingProfile(), parent) {}

QWebEnginePage *MessagingPage::createWindow(WebWindowType type)
{
    Q_EMIT popupRefused(type);
    return nullptr;
}

QStringList MessagingPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                                       const QStringList &acceptedMimeTypes)
{
    Q_UNUSED(mode);
    Q_UNUSED(acceptedMimeTypes);
    const QString folder =
        oldFiles.isEmpty() ? QString() : QFileInfo(oldFiles.constFirst()).absolutePath();
    const QString chosen = dialogs().openFileName(QStringLiteral("Pilih File"), folder, {});
    // A cancelled dialog gives an empty list, which the page takes as no file chosen.
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}
