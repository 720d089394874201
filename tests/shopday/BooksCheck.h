#pragma once

#include <QStringList>

class Database;
class Day;

// Takes the opening figures into the day's books.
void openBooks(Day &day);

// Every invariant of the books, each its own check; what is wrong, or nothing.
QStringList checkBooks(Day &day);

// The invariants one by one.
QStringList checkStock(Day &day);           // stock = opening + live documents' moves
QStringList checkMembers(Day &day);         // points and deposit = opening + live documents
QStringList checkMemberHistories(Day &day); // deposit and points = their histories
QStringList checkSerials(Day &day);         // each serial held as the books say
QStringList checkSaleOwed(Day &day);        // owed = the formula over the payment rows
QStringList checkPurchaseOwed(Day &day);
QStringList checkVersions(Day &day); // live documents current, the rest replaced
QStringList checkParked(Day &day);   // parked sales = those not taken up
// Those that read the database alone.
QStringList checkNumbersUnique(Database &db);
QStringList checkWholeDocuments(Database &db); // no header without lines, no line without header
QStringList checkSalesSummary(Database &db);   // the sales summary = its rebuild from the documents
