#pragma once

#include <QtGlobal>

// The most a reply from central may hold, for each kind of request. A longer reply is broken
// off unread, so none grows memory past its cap.
namespace ReplyCap {

// A queued write's acknowledgement, the central numbers and the connection test.
constexpr qsizetype Small = 64 * 1024;
// The online parked sales of the branch, or one sale's lines.
constexpr qsizetype ParkedList = 4 * 1024 * 1024;
// The largest remote command that is sure to be applied, as its SQL text: a price update for
// a whole catalogue is one command.
constexpr qsizetype Command = 3 * 1024 * 1024;
// One command of the largest size as the poll's reply lists it: Base64 broken into lines every
// 76 characters, each break and "/" escaped as JSON.
constexpr qsizetype CommandInReply = Command / 3 * 4 / 76 * 84;
// The poll for the first command alone: one command of the largest size and the reply's frame.
// A reply in chunks declares no length: it is cut here as its bytes come, before a slow link's
// deadline.
constexpr qsizetype OneCommandPoll = CommandInReply + Small;
// The command poll, which lists two commands, or one when two do not fit.
constexpr qsizetype CommandPoll = 10 * 1024 * 1024;

// Two commands of the largest size fit, with room for the ids and the reply's frame.
static_assert(CommandPoll >= 2 * CommandInReply + Small);

} // namespace ReplyCap
