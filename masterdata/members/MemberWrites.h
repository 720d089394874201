#pragma once

#include "MemberRecord.h"

class Database;

// Each write runs with its central copies in one transaction: all are stored or none. It runs as
// a save (SaveRun.h), the counter row first, as a till's sale locks the member's row too.
// Empty birth dates are written as NULL in both copies.
void insertMember(Database &db, const MemberRecord &member);
// Writes only the columns in which edited differs from loaded (the member as "Edit" read
// it), so what others wrote meanwhile into the other columns stays; the row addressed is
// loaded.idmember. A new id is carried to every reference, locally and centrally.
void updateMember(Database &db, const MemberRecord &loaded, const MemberRecord &edited);
void deleteMember(Database &db, const QString &id);
