#include "StoreIntake.h"

#include "StoreItemMessage.h"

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
    // The chat tab ends each line with a blank; a store message is one line.
    QString text = message.Text;
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const QStringList fields = text.split(QLatin1Char('#'));
    const QString &kind = fields.first();
    // A sender's check that the station is there: nothing to write, only the answer.
    if (text == u"CEK")
        return true;
    MainState &state = mainState();
    if (kind == u"tb")
        return applyNewItemMessage(state.CN1, fields);
    if (kind == u"eb")
        return applyChangedItemMessage(state.CN1, fields);
    // "beli" and "opname" are not applied yet, so they are not acknowledged.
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
