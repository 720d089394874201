#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A grid's query kept as numbered lines that searches, filters and title clicks replace
// by index. A line may carry one value, bound as ":line<index>", so typed text never
// becomes SQL.
class QueryLines {
public:
    explicit QueryLines(QStringList lines);

    const QString &line(int index) const { return m_lines.at(index); }
    // A value of its own is bound to ":line<index>" in the line's text.
    void setLine(int index, const QString &text, const QVariant &value = {});
    // Several values, bound to ":line<index>_0", ":line<index>_1", ... (placeholder(index, n)).
    void setLineValues(int index, const QString &text, const QVariantList &values);
    // "and <column> like :line<index>": the typed text anywhere in the column, the text's
    // characters standing for themselves except the wildcards "%" and "_".
    void setContains(int index, const QString &column, const QString &typed);
    // The placeholder bound to the given line's value.
    static QString placeholder(int index);
    static QString placeholder(int index, int n);

    QString sql() const;
    // The first lineCount lines: a query whose order the caller gives.
    QString sql(int lineCount) const;
    Binds binds() const;
    // Lines first to last joined by blanks, and their values: the filters of a view
    // repeated in another statement, such as its totals.
    QString text(int first, int last) const;
    Binds binds(int first, int last) const;

private:
    QStringList m_lines;
    QList<QVariantList> m_values;
    QList<bool> m_numbered; // bound as ":line<index>_<n>"
};
