#pragma once

#include "Database.h"
#include "MainState.h"

// The store messages applied, by sender, stanza id and text (`tpesanditerapkan`): a stanza the
// server delivers again, after a reconnect or a restart of the program, is applied once, while
// a sender that numbers its ids anew on each connection still has its next message applied.
inline constexpr int AppliedMessagesKeptDays = 30;

bool wasApplied(Database &db, const IncomingMessage &message);
// Written in the transaction that applies the message; drops those applied before the kept days.
void recordApplied(Database &db, const IncomingMessage &message);
