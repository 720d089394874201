#pragma once

#include "MainState.h"

#include <functional>

// Applies one store message to the database; true only when it was applied, since only
// then is it acknowledged to its sender.
using StoreMessageApplier = std::function<bool(const IncomingMessage &)>;
bool ApplyStoreMessage(const IncomingMessage &message);

// One tick of the main window's intake: takes the oldest incoming message, applies it and,
// when applied, queues "sender=text telah diproses..." for the chat tab to send.
// A message that is not applied is set aside (the caller logs it); the intake goes on with
// the next.
enum class IntakeResult { Nothing, Applied, SetAside };
IntakeResult TakeOneStoreMessage(MainState &state,
                                 const StoreMessageApplier &apply = ApplyStoreMessage);

// The acknowledgement text the senders expect: the message, a blank and "telah diproses...".
QString acknowledgementOf(const QString &text);
bool isAcknowledgement(const QString &text);
