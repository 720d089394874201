#pragma once

#include "GrowingRows.h"
#include "RowStore.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlQuery;

// The rows a window hands to a template: column names and values, computed columns
// included. Names are looked up without regard to letter case.
struct RowSource {
    QStringList columns;
    QList<QVariantList> rows;
    // Or the rows a grid read, shared with it, each value made by `shown` when a template
    // reads it: a month's grid is not copied for its print.
    RowStore records = {};
    std::function<QVariant(const QVariant &value, int column)> shown = {};
    // Or rows still being read, shared with their reader, each value made by `shown` where
    // given.
    std::shared_ptr<GrowingRows> growing = {};

    // Every row; rows still being read are waited for to the last.
    qsizetype rowCount() const;
    // Whether the source has the row, waiting for that row alone where rows are being read.
    bool hasRow(qsizetype row) const;
    // The rows there are, or those expected where rows are still being read; no waiting.
    qsizetype expectedRows() const;
    // Keeps the first count rows.
    void truncate(qsizetype count);
    // Index of the column, or -1.
    int columnIndex(const QString &name) const;
    QVariant value(int row, int column) const;

    // Reads every remaining row of an executed query.
    static RowSource fromQuery(QSqlQuery &query);
};

// Everything a template can refer to: named row sources and named values (the period,
// filter texts, the shop's name). A template names a source in its data bands and in
// qualified fields such as [tjual_m.nojual].
class ReportData {
public:
    void addSource(const QString &name, RowSource source);
    const RowSource *source(const QString &name) const;
    QStringList sourceNames() const;

    void setVariable(const QString &name, const QVariant &value);
    bool hasVariable(const QString &name) const;
    QVariant variable(const QString &name) const;
    QStringList variableNames() const;

    // The report period: variables tglawal and tglakhir and the one-row source tperiode,
    // so templates need no period table of their own.
    void setPeriod(const QDate &from, const QDate &to);

    // Tells the readers of sources still being read to stop, waking a layout waiting on them.
    void stopReading() const;

private:
    struct NamedSource {
        QString name;
        RowSource rows;
    };
    QList<NamedSource> m_sources;
    struct NamedValue {
        QString name;
        QVariant value;
    };
    QList<NamedValue> m_variables;
};
