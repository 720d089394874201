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

// "and <listed> in (...)": the period's first documents by number, at most `rows` of them
// and meeting `condition` (over the documents' own columns, the documents as `t`). The period is
// bound to the placeholders of `line`. They are found walking the numbers from the period's lowest
// one, so a page ordered by number that keeps to them holds exactly its own first rows.
QString amongFirstDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition = {});

// The placeholder of the number of the last document shown, which the caller binds.
inline const QString AfterDocument = QStringLiteral(":afterdocument");
// The same for the documents after the one bound to AfterDocument: the next batch.
QString amongDocumentsAfter(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition = {});
