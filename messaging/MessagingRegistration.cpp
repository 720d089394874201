#include "MessagingRegistration.h"

#include "MainState.h"
#include "StationRegistry.h"
#include "StoreIntake.h"
#include "ujabber.h"
#include "uoutbox.h"

void registerMessaging(StationRegistry &registry)
{
    registry.addWindow(u"BitBtn1"_qs, OpenWay::Child, [] { return new TFOutbox; });
    registry.chatPage = [](const QString &workFolder) {
        auto *page = new TFJabber;
        page->LoadSettings(workFolder);
        return page;
    };
    registry.takeStoreMessage = [](MainState &state) {
        const IntakeStep step = TakeOneStoreMessage(state);
        const QString from = step.message.Sender + QStringLiteral(" : ") + step.message.Text;
        if (step.result == IntakeResult::SetAside)
            return QStringLiteral("Pesan toko tidak diproses: ") + from + QStringLiteral(" (")
                   + step.reason + u')';
        if (step.result == IntakeResult::Repeated)
            return QStringLiteral("Pesan toko sudah diproses: ") + from;
        return QString();
    };
}
