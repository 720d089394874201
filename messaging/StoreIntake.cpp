#include "StoreIntake.h"

#include "StoreDocumentMessages.h"
#include "StoreItemMessage.h"
#include "StoreMessageRefused.h"

namespace {

const QString acknowledged = QStringLiteral("telah diproses...");

// Field `at` of the message; a missing one refuses the whole message.
const QString &field(const QStringList &fields, qsizetype at)
{
    if (at >= fields.size())
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    return fields.at(at);
}

void acknowledge(MainState &state, const IncomingMessage &message)
{
    state.OutgoingMessages.append(message.Sender + QLatin1Char('=')
                                  + acknowledgementOf(message.Text));
}

} // namespace

QString acknowledgementOf(const QString &text)
{
    return text + QLatin1Char(' ') + acknowledged;
}

bool isAcknowledgement(const QString &text)
{
    return text.trimmed().endsWith(acknowledged);
}

void ApplyStoreMessage(const IncomingMessage &message)
{
    // The chat tab ends each line with a blank; a store message is one line.
    QString text = message.Text;
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // A sender's check that the station is there: nothing to write, only the answer.
    if (text == u"CEK")
        return;
    const QStringList fields = text.split(QLatin1Char('#'));
    const QString &kind = fields.first();
    MainState &state = mainState();
    if (kind == u"beli")
        ApplyPurchaseMessage(state, messageSupplier(state.CN1), field(fields, 1),
                             field(fields, 2).trimmed());
    else if (kind == u"opname")
        ApplyOpnameMessage(state, field(fields, 1), field(fields, 2).trimmed());
    else if (kind == u"tb")
        applyNewItemMessage(state.CN1, fields);
    else if (kind == u"eb")
        applyChangedItemMessage(state.CN1, fields);
    else
        throw StoreMessageRefused(QStringLiteral("Jenis pesan tidak dikenal"));
}

IntakeStep TakeOneStoreMessage(MainState &state, const StoreMessageApplier &apply)
{
    IntakeStep step;
    if (state.IncomingMessages.isEmpty())
        return step;
    step.message = state.IncomingMessages.takeFirst();
    const std::pair<QString, QString> stanza{step.message.Sender, step.message.Id};
    // A stanza without an id cannot be told from a new one, so it is applied.
    if (!stanza.second.isEmpty() && state.AppliedStanzas.contains(stanza)) {
        acknowledge(state, step.message);
        step.result = IntakeResult::Repeated;
        return step;
    }
    step.result = IntakeResult::SetAside;
    try {
        apply(step.message);
    } catch (const StoreMessageRefused &refused) {
        step.reason = refused.reason();
        return step;
    } catch (const std::exception &e) {
        step.reason = QString::fromUtf8(e.what());
        return step;
    }
    if (!stanza.second.isEmpty())
        state.AppliedStanzas.insert(stanza);
    acknowledge(state, step.message);
    step.result = IntakeResult::Applied;
    return step;
}
