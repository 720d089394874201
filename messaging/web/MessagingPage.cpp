#include "MessagingPage.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

QWebEngineProfile *messagingProfile()
{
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
