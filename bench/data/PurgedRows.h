#pragma once

#include <QDate>

class Database;
struct ConnectionSettings;

// The rows a purge of the sales before a day deletes (headers, lines, payments, returns and
// the summary's days and month rows), kept aside in tables of their own once, so each purge
// the bench runs is put back in seconds instead of the catalogue being made anew.
// Keeps the rows before the day unless the rows kept already hold them (the catalogue made
// anew drops them with it).
void keepPurgedRows(Database &db, const QDate &before);
// Puts the kept rows back as they were where they are missing, whether a purge took them or a
// run ended before its own put them back; writes nothing when none are missing or kept.
void putBackPurgedRows(Database &db);
// The same on the catalogue before it is checked, so a run cut short between its purge and
// the putting back does not have the catalogue made anew; nothing where it is not made yet.
void putBackAfterAnEndedRun(const ConnectionSettings &catalogue);
