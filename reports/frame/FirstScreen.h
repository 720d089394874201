#pragma once

#include "ReportFilters.h"

// A report page shows its first screen of rows before the whole period is read: each view
// builds a query for exactly the page's first rows, in the page's order, that stops after
// them instead of reading and sorting the period first.

constexpr int FirstScreenRows = 100;

// Documents listed in the order of their number and dated on the document.
struct DocumentNumbers {
    QString listed; // the number the page orders by, "a.nojual"
    QString table;  // the documents, "tjual_m"
    QString number; // their number there, "nojual"
    QString date;   // their date there, "tgljual"
};

// "and <listed> in (...)": the period's first documents by number, at most `rows` of them
// and meeting `condition` (over the documents' own columns). The period is bound to the
// placeholders of `line`. They are found walking the numbers from the period's lowest one,
// so a page ordered by number that keeps to them holds exactly its own first rows.
QString amongFirstDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition = {});

// The query's first rows.
QString firstRows(const QString &sql, int rows);
