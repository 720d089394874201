#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class SqlGridModel;

// The walk-in customer whom the sales window takes when no member is chosen.
inline const QString WalkInMember = QStringLiteral("1");

// The columns of tmember that the members window and the picker's quick add type.
struct MemberRecord {
    QString idmember;
    qlonglong urut = 0;
    QString namamember;
    QString alamat;
    QString kota;
    QStringList note; // kodepos, stored as comma text
    QString telp;
    QString kategori; // "Harga 1" .. "Harga 5"
    Money kelpoin;    // spend per point
    QDate tgllahir;   // null: no birth date
    bool hadiah = false;
    QString nik;
    QString kodesales;
};

// The member in a row of a grid over tmember.
MemberRecord memberAt(const SqlGridModel &grid, int row);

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
