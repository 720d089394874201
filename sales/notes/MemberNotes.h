#pragma once

#include "CentralCopy.h"

#include <QDate>
#include <QStringList>

class Database;

// A member's note line: "dd-mm-yy//item: text//staff".
QString memberNoteLine(const QDate &date, const QString &item, const QString &text,
                       const QString &staff);

// The shop's note items (topsi "cc"), kept on this database only.
QStringList loadNoteItems(Database &db);
void storeNoteItems(Database &db, const QStringList &items);

// Stores the member's notes (tmember.kodepos as comma text) with the central copy, together.
void saveMemberNotes(Database &db, const CentralCopy &copy, const QString &branch,
                     const QString &memberId, const QStringList &notes);
