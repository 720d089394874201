#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct StockContext;

// The branch's parked sales as the central database keeps them: the statements of the
// "open" requests, their replies and the takeover into this database.

// The branch's parked sales; search, when given, is the column and the typed word.
QString remoteParkedStatement(const QString &branch, const QString &column = {},
                              const QString &word = {});
// The lines of one central parked sale (its central number, "B-n").
QString remoteParkedLinesStatement(const QString &centralNumber);

// The rows of a reply to the request tagged idtrx; nothing for a reply to another request
// or one that is no reply at all, so a late or foreign reply never lands in a list.
std::optional<QList<QJsonObject>> remoteReplyRows(const QString &reply, const QString &idtrx);

// The local number of a central one: the part after the branch code and "-"; 0 when it is
// not this branch's.
qint64 localParkedNumber(const QString &branch, const QString &centralNumber);

// Takes the central copy over into the local parked sale of that number, in one transaction:
// its value, cost and lines replace the local ones. Refused (DocumentRefused) when the local
// parked sale is gone, taken into a sale or deleted, so it is never rung up twice.
void takeOverRemoteParked(const StockContext &ctx, qint64 number, const QJsonObject &header,
                          const QList<QJsonObject> &lines);
