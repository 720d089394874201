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

// The period's condition over `column` (bound to the placeholders of `line`) for a query
// that walks the numbers in order from the period's lowest one: every document of the
// period lies on that walk, and the date itself is left out of the index choice.
QString periodFromItsFirstNumber(const DocumentNumbers &numbers, int line, const QString &column,
                                 PeriodForm form, const Dialect &dialect);

// The query's first rows.
QString firstRows(const QString &sql, int rows);
