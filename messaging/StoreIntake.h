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
// the server delivers again (same sender, id and text, also after a restart) is acknowledged
// again but not applied twice. A message that is not applied is set aside with the reason, which is
// also sent back to the sender as a refusal; the intake goes on with the next. One that other
// stations' saves kept from being written is no refusal: it stays first in the queue (Later).
enum class IntakeResult { Nothing, Applied, Repeated, SetAside, Later };
struct IntakeStep {
    IntakeResult result = IntakeResult::Nothing;
    IncomingMessage message;
    QString reason; // why it was set aside or left for later
};
IntakeStep TakeOneStoreMessage(MainState &state,
                               const StoreMessageApplier &apply = ApplyStoreMessage);

// The acknowledgement text the senders expect: the message, a blank and "telah diproses...".
QString acknowledgementOf(const QString &text);
// The answer to a message that was not applied: the message, " tidak diproses: " and why.
QString refusalOf(const QString &text, const QString &reason);
// Acknowledgements and refusals are answers: no intake takes them in, so two stations never
// answer each other's answers. An answer carries a reply id of this program; one with a message
// id of this program is an answer when its text has an answer's form (stations on the older
// version). A message whose id this program did not make is never an answer.
bool isStoreReply(const QString &id, const QString &text);
