#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

class Database;
class Day;

// A kind of document kept as a header and its lines, joined by the key.
struct DocumentKind {
    QString header, lines, key;
};
const QList<DocumentKind> &documentKinds();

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
// No header without lines but the purged ones (by header table), no line without a header.
QStringList checkWholeDocuments(Database &db, const QMap<QString, QSet<qint64>> &purged = {});
QStringList checkSalesSummary(Database &db);   // the sales summary = its rebuild from the documents
