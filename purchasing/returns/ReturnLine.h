#pragma once

#include "Money.h"
#include "PurchaseContext.h"
#include "PurchaseLine.h"
#include "RowWrite.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <optional>

class Database;
class Dialect;

// One line of a sale or purchase as a return offers it: a grid row of its own, so the same
// item on two lines stays two lines. Built by name: the braced fields may be left out.
struct ReturnLine {
    qint64 sourceId = 0; // tjual_d.id or tbeli_d.id
    int position = 0;    // the line's place in its document
    QString centralKey;  // the key its central copy was written with, '' when not stored
    QString kodebrg;
    QString namabrg;
    QString unit;     // the line's unit
    QString baseUnit; // the item's first unit
    QString keterangan;
    Money jumlah;      // still returnable, in the line's unit
    Money price{};     // a sale: the final unit price; a purchase: the cost of one line unit
    Money hargabeli{}; // the cost of one line unit (a purchase: as bought, whatever is typed)
    Money ppn{};       // a sale: VAT percent of the line
    Money kali = 1;
    Money direturn{}; // returned by this document, in the line's unit
};

// The refusal of a return, or nothing: a quantity below 0 or above what is left on its
// line, a price below 0, or nothing returned at all.
std::optional<QString> returnRefusal(const QList<ReturnLine> &lines);

// The document a return is made against, as both kinds load it: its partner, its payment and
// every line with what is still returnable. Built by name: the lines may be left out.
struct DocumentForReturn {
    QString partnerCode; // the member's or the supplier's
    QString partnerName;
    QString tipebayar;
    QDate date;
    QDate jatuhtempo;
    Money nilaibayar;
    QList<ReturnLine> lines{};
};

// The row of the current document of that number, selected by `select` up to its condition on
// the number (":n"); nothing when there is none (a replaced or cancelled one is not found).
std::optional<QSqlQuery> selectCurrentDocument(Database &db, const QString &select, qint64 number);
// The same, read with a lock.
std::optional<QSqlQuery> lockCurrentDocument(Database &db, const QString &select, qint64 number);
// The document's shared columns: the partner's code and name, the payment type, the date, the
// due date and the amount paid; the kind's own follow from DocumentOwnColumn on.
DocumentForReturn documentForReturn(const Dialect &d, const QSqlQuery &h);
constexpr int DocumentOwnColumn = 6;

// The tables and columns in which a return against a sale and one against a purchase differ;
// the rest of their reading and writing is the same.
struct ReturnKind {
    QString lineTable;       // the document's lines
    QString numberColumn;    // the document's number, in its lines and in the return
    QString lineKey;         // a return line's document line
    QString returnTable;     // the return's header
    QString returnLineTable; // the return's lines
};

inline const ReturnKind SalesReturnKind{QStringLiteral("tjual_d"), QStringLiteral("nojual"),
                                        QStringLiteral("idjual"), QStringLiteral("treturn_jual_m"),
                                        QStringLiteral("treturn_jual_d")};
inline const ReturnKind PurchaseReturnKind{
    QStringLiteral("tbeli_d"), QStringLiteral("nobeli"), QStringLiteral("idbeli"),
    QStringLiteral("treturn_beli_m"), QStringLiteral("treturn_beli_d")};

// A line's contents, 1 where none was stored.
Money lineContents(const QVariant &kali);

// Selects the document's lines in their order: first the columns every return reads, then
// the kind's own columns of the line (a), from ReturnLineOwnColumn on.
QSqlQuery selectReturnLines(Database &db, const ReturnKind &kind, qint64 document,
                            const QString &ownColumns);
constexpr int ReturnLineOwnColumn = 10;
// The selected row's shared columns as the return line at that position, with what is still
// returnable on it.
ReturnLine returnLineOf(const QSqlQuery &q, int position);

// The key a document line's central copy was written with: the stored one, or for a line
// stored without it the branch, document and position that made it.
QString centralLineKey(const PurchaseContext &ctx, qint64 document, const ReturnLine &line);

// The helpers both returns write with, inside the caller's transaction.

// The next number of the kind's returns, read with a lock; the table's key refuses a number
// another station took meanwhile.
qint64 nextReturnNumber(Database &db, const ReturnKind &kind);

// What is still returnable on each document line, read with a lock; throws PurchaseError
// when a line is not of the document or its quantity is more than that.
QList<Money> lockReturnable(Database &db, const ReturnKind &kind, qint64 document,
                            const QList<ReturnLine> &lines);

// The columns both return headers hold.
struct ReturnHeader {
    qint64 number = 0;
    qint64 document = 0;
    QDateTime tglreturn;
    QDateTime tgledit;
    Money nilaireturn;
};
// Writes the header, the kind's own columns with the shared ones, and queues its central copy.
void writeReturnHeader(Database &db, const PurchaseContext &ctx, const ReturnKind &kind,
                       const ReturnHeader &header, RowWrite own);
// Writes the return's line at counter, the kind's own columns (its prices and total) with the
// shared ones, and queues its central copy; `sa` is the stock after the line.
void writeReturnLine(Database &db, const PurchaseContext &ctx, const ReturnKind &kind,
                     qint64 number, int counter, const ReturnLine &line, Money returnable, Money sa,
                     RowWrite own);

// Moves the item's stock by the change (a stock item only) and queues its central copy;
// returns the stock after it, 0 for a non-stock or removed item.
Money moveReturnStock(Database &db, const PurchaseContext &ctx, const QString &code, Money change,
                      StockTarget target);
