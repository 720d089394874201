#pragma once

#include "MainState.h"

#include <functional>

// Applies one store message to the database in one transaction with its central copies.
// Throws (StoreMessageRefused, or the writer's own error) when it is not applied, since only
// what was applied is acknowledged to its sender.
using StoreMessageApplier = std::function<void(const IncomingMessage &)>;
void ApplyStoreMessage(const IncomingMessage &message);

// One tick of the main window's intake: takes the oldest incoming message, applies it and,
// when applied, queues "sender=text telah diproses..." for the chat tab to send. A stanza
// the server delivers again (same sender and id since start) is acknowledged again but not
// applied twice. A message that is not applied is set aside with the reason (the caller logs
// it); the intake goes on with the next.
enum class IntakeResult { Nothing, Applied, Repeated, SetAside };
struct IntakeStep {
    IntakeResult result = IntakeResult::Nothing;
    IncomingMessage message;
    QString reason; // why it was set aside
};
IntakeStep TakeOneStoreMessage(MainState &state,
                               const StoreMessageApplier &apply = ApplyStoreMessage);

// The acknowledgement text the senders expect: the message, a blank and "telah diproses...".
QString acknowledgementOf(const QString &text);
bool isAcknowledgement(const QString &text);
