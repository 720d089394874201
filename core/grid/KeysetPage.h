#pragma once

#include "Database.h"

#include <QString>
#include <QVariant>

// A grid query read a page at a time. The rows are ordered by one expression and then by a
// key field (unique, never null); a page follows or precedes a row by that row's order value
// and key, so no page is found by counting rows from the start.
struct PagedQuery {
    QString select; // "select <fields> from <table> where <conditions>"
    Binds binds;
    QString orderExpression; // a column or an expression of the table's columns
    bool descending = false;
    QString keyField;
    // An aggregate read with the count, e.g. "sum(hargabeli * stokakhir)"; none when empty.
    QString total = {};
    // " from .. where .." selecting the same rows more cheaply (without joins the conditions
    // do not need), for the count and total of every row; empty: the select's own.
    QString countFrom = {};
};

// Where a page starts: the order value and key of a row, and which side of it to read.
struct PageAnchor {
    QVariant orderValue;
    QString key;
    bool including = false; // the anchor row itself is part of the page
};

// The statements of a paged query; a page's order value comes back as the column
// "gridorderkey".
namespace KeysetPage {

inline const QString OrderField = QStringLiteral("gridorderkey");

// The rows from the start, or those after the anchor, in the grid's order.
QString forward(const PagedQuery &query, const PageAnchor *anchor, int rows, Binds &binds);
// The rows before the anchor, nearest first.
QString backward(const PagedQuery &query, const PageAnchor &anchor, int rows, Binds &binds);
// The rows from a position on, for a jump of the scroll bar.
QString atOffset(const PagedQuery &query, int offset, int rows, Binds &binds);
// The order value of the row whose key is bound to ":pagekey", if the conditions select it.
QString orderValueOf(const PagedQuery &query, const QString &key, Binds &binds);
// How many rows the conditions select with the query's total, in one pass; or how many of
// them lie before the anchor.
QString count(const PagedQuery &query, const PageAnchor *before, Binds &binds);
// Every row in the grid's order: what a printout or an export reads.
QString all(const PagedQuery &query);

} // namespace KeysetPage
