#pragma once

#include "ReportFilters.h"

// A report page reads its rows a batch of documents or items at a time: each view builds a
// query for exactly the page's rows of the next documents or items, in the page's order,
// that stops after them instead of reading and sorting the period first.

// Documents or items in a batch; the first batch is the page's first screen.
constexpr int FirstScreenRows = 100;

// Documents listed in the order of their number and dated on the document.
struct DocumentNumbers {
    QString listed; // the number the page orders by, "a.nojual"
    QString table;  // the documents, "tjual_m"
    QString number; // their number there, "nojual"
    QString date;   // their date there, "tgljual"
};

// The placeholder of the last row's key (a document's number, an item's code) that a next
// batch follows.
inline const QString AfterRow = QStringLiteral(":afterrow");

// "and <listed> in (...)": the period's next documents by number, at most `rows` of them and
// meeting `condition` (over the documents' own columns, the documents as `t`): from the
// period's lowest number, or (afterLast) after the number bound to AfterRow. The period is
// bound to the placeholders of `line`. A page ordered by number that keeps to them holds
// exactly its own rows of those documents.
QString amongDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                       const Dialect &dialect, int rows, bool afterLast,
                       const QString &condition = {});

// `next` with a row's `key` bound to AfterRow.
std::function<ReportQuery(const QSqlRecord &last)> afterRow(ReportQuery next, const QString &key);

// The batches of a view: the first is batch(false); the one after a row is batch(true) with
// that row's `key` bound to AfterRow.
BatchedQuery batchesAfter(const std::function<ReportQuery(bool afterLast)> &batch,
                          const QString &key);
