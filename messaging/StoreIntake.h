#pragma once

#include "MainState.h"
#include "MessageStation.h"

#include <functional>

// A message as the chat page hands it to the intake: each line of the text followed by one
// blank, as the senders' acknowledgements repeat it.
IncomingMessage receivedMessage(const QString &sender, const QString &text, const QString &id);

// Applies one store message on the station's connection in one transaction with its central
// copies. Throws (StoreMessageRefused, or the writer's own error) when it is not applied, since
// only what was applied is acknowledged to its sender.
using StoreMessageApplier =
    std::function<void(const MessageStation &station, const IncomingMessage &message)>;
void ApplyStoreMessage(const MessageStation &station, const IncomingMessage &message);

// One tick of the intake: takes the oldest of the incoming messages, applies it on the
// station and, when applied, queues "sender=text telah diproses..." to the answers. A stanza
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
IntakeStep TakeOneStoreMessage(const MessageStation &station, QList<IncomingMessage> &incoming,
                               QStringList &answers,
                               const StoreMessageApplier &apply = ApplyStoreMessage);
// The main window's tick: the running station, its queue of messages and of answers for the
// chat tab to send.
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
