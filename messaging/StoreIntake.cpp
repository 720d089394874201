#include "StoreIntake.h"

namespace {

const QString acknowledged = QStringLiteral("telah diproses...");

} // namespace

QString acknowledgementOf(const QString &text)
{
    return text + QLatin1Char(' ') + acknowledged;
}

bool isAcknowledgement(const QString &text)
{
    return text.trimmed().endsWith(acknowledged);
}

bool ApplyStoreMessage(const IncomingMessage &message)
{
    // The kinds "beli", "opname", "tb" and "eb" are applied by the store-message intake,
    // which is not built yet: nothing is applied, so nothing is acknowledged.
    Q_UNUSED(message);
    return false;
}

IntakeResult TakeOneStoreMessage(MainState &state, const StoreMessageApplier &apply)
{
    if (state.IncomingMessages.isEmpty())
        return IntakeResult::Nothing;
    const IncomingMessage message = state.IncomingMessages.takeFirst();
    bool applied = false;
    try {
        applied = apply(message);
    } catch (const std::exception &) {
        applied = false;
    }
    if (!applied)
        return IntakeResult::SetAside;
    state.OutgoingMessages.append(message.Sender + QLatin1Char('=') + acknowledgementOf(message.Text));
    return IntakeResult::Applied;
}
