#pragma once

#include <QList>
#include <QString>

// The parts of a field's text: literal text and bracketed expressions.
//   [nama]            a column of the band's row source, or a variable
//   [tjual_m.nojual]  a column of a named source
//   [SUM(total)]      the sum of a column over the source's rows (also SUM(src.col))
//   [COUNT()]         the number of rows (also COUNT(src))
//   [PAGE] [PAGES] [LINE] [TODAY]  page number, page count, row number in the data
//                     band, today's date
// "[[" stands for a literal "[".
struct FieldPart {
    enum Kind { Literal, Value, Sum, Count };
    Kind kind = Literal;
    QString text;   // Literal: the text; otherwise the expression as written
    QString source; // empty when not qualified
    QString name;   // column or variable; empty for COUNT()
};

// Splits a field's text; a malformed expression throws ReportError naming fileLabel.
QList<FieldPart> parseFieldText(const QString &text, const QString &fileLabel);
