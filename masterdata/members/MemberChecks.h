#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// "Kode Sales: <code> Tidak Ditemukan!" when no salesperson has the code.
std::optional<QString> salesCodeRefusal(Database &db, const QString &code);
// The name of the salesperson with the code; empty when none has it.
QString salesName(Database &db, const QString &code);
// The codes of all salespeople, in order.
QStringList salesCodes(Database &db);

// Why a member cannot be saved under newId: the walk-in member keeps its id, and an id
// belongs to one member ("ID Member <id> sudah ada!"). editedId is the loaded member's id,
// empty for a new member.
std::optional<QString> memberIdRefusal(Database &db, const QString &newId, const QString &editedId);

// Why a member cannot be deleted: the walk-in member, a deposit or points balance, an
// unpaid credit sale or a parked sale. Nothing when it can.
std::optional<QString> memberDeleteRefusal(Database &db, const QString &id, const QString &name);
