#pragma once

#include "Database.h"

#include <QSqlQuery>
#include <QString>

#include <functional>

// A statement prepared once, run with positional or named values and read to the end.
class Bare {
public:
    Bare(Database &db, const QString &sql);
    // The rows read.
    int run(const Binds &binds = {});
    // Runs with positional values; the caller reads and finishes the query.
    QSqlQuery &exec(const QVariantList &values);
    // The first column of the first row, the query finished.
    QVariant first(const QVariantList &values);

private:
    QSqlQuery m_query;
};

// Registers a Google Benchmark run of body, called the given number of times; the body
// times its own single calls into a figure's samples.
void addFigure(const QString &name, int iterations, std::function<void()> body);
