#pragma once

#include "Database.h"
#include "Money.h"
#include "QueryLines.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// What the report windows share below their widgets: filter lines, the period of a view,
// totals and the rows the templates read.

// The first entry of every filter combo; its text adds no condition.
QString semua();
// The text of a filter line that holds no condition.
QString noFilter();

// A combo's filter line: prefix + its text, bound, unless the text is exactly "Semua",
// when the line takes the neutral text. Typed text that is no entry of the list filters too.
void setComboLine(QueryLines &lines, int line, const QString &prefix, const QString &text,
                  const QString &neutral = noFilter());

// The days a report covers, the first and the last whole.
struct ReportPeriod {
    QDate from;
    QDate to;

    // A new report window's period: today.
    static ReportPeriod today();
    // The current month, first to last day.
    static ReportPeriod thisMonth();
    // The bounds to compare a document date with: the days under "mysql"; under
    // "sqlite-3", where dates are seconds, the first second of the first day and the last
    // second of the last.
    QVariantList bounds(const Dialect &dialect) const;
    // The period as the templates print it, "dd/MM/yyyy s/d dd/MM/yyyy".
    QString caption() const;
};

enum class PeriodForm {
    Between, // "and <column> between <start> and <end>"
    Range,   // "and <column> >= <start> and <column> <= <end>"
};

void setPeriodLine(QueryLines &lines, int line, const QString &column, const ReportPeriod &period,
                   const Dialect &dialect, PeriodForm form = PeriodForm::Between);
// The condition setPeriodLine writes, over the placeholders of that line.
QString periodCondition(int line, const QString &column, PeriodForm form);

// A statement with its bound values.
struct ReportQuery {
    QString sql;
    Binds binds;
};

// A view read a batch at a time: its first batch, and the batch after a row shown (`after` is
// called beside the window, on the thread that reads the batch).
struct BatchedQuery {
    ReportQuery first;
    std::function<ReportQuery(const QSqlRecord &last)> after;
};

// The first column of a summary query as an amount; no rows (an empty sum) is 0.
Money reportTotal(Database &db, const QString &sql, const Binds &binds);

// "Total Nilai = Rp 1,250" in the locale's grouping.
QString totalCaption(const QString &prefix, const Money &total);

// The one-row filter table the templates used to read; still written so an older
// template keeps working. Without c1, `c1` keeps what the last print wrote.
struct ReportFilterRow {
    QString userid;
    QString kategori;
    QString subkat;
    std::optional<QString> c1;
};
void writeFilterRow(Database &db, const ReportFilterRow &row);
