#include "MessagingRegistration.h"

#include "LogExcerpt.h"
#include "MainState.h"
#include "StationRegistry.h"
#include "StoreIntake.h"
#include "ujabber.h"
#include "uoutbox.h"

#include <QPointer>

namespace {

// The log line of one intake step; empty when there is nothing to tell.
QString intakeLine(const IntakeStep &step)
{
    const QString from =
        step.message.Sender + QStringLiteral(" : ") + logExcerpt(step.message.Text);
    if (step.result == IntakeResult::SetAside)
        return QStringLiteral("Pesan toko tidak diproses: ") + from + QStringLiteral(" (")
               + step.reason + u')';
    if (step.result == IntakeResult::Later)
        return QStringLiteral("Pesan toko dicoba lagi nanti: ") + from + QStringLiteral(" (")
               + step.reason + u')';
    if (step.result == IntakeResult::Repeated)
        return QStringLiteral("Pesan toko sudah diproses: ") + from;
    return QString();
}

} // namespace

void registerMessaging(StationRegistry &registry)
{
    // The chat page of the main window, where the intake tells what it did.
    static QPointer<TFJabber> chatPage;
    registry.addWindow(u"BitBtn1"_qs, OpenWay::Child, [] { return new TFOutbox; });
    registry.chatPage = [](const QString &workFolder) {
        auto *page = new TFJabber;
        page->LoadSettings(workFolder);
        chatPage = page;
        return page;
    };
    registry.takeStoreMessage = [](MainState &state) {
        const QString line = intakeLine(TakeOneStoreMessage(state));
        if (line.isEmpty() || !chatPage)
            return line;
        chatPage->LogEvent(line);
        return QString();
    };
}
