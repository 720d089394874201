#pragma once

#include "CodeReferences.h"
#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// Every local column that names a member by its id, as the schema declares them.
const QList<CodeReference> &memberReferences();
