/*
 * Wraps one prepared query so that bare statements can be timed beside the program's own calls,
 * and registers timed bodies with Google Benchmark. A Bare is prepared once in its constructor and
 * then run many times. Each run binds its values, executes and finishes the query, so the next run
 * starts on a released result.
 */
#include "BenchCalls.h"

#include "DbError.h"

#include <QSqlError>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

Bare::Bare(Database &db, const QString &sql) : m_query(db.handle())
{
    // Rows are only read forward, so the query need not keep earlier rows for stepping back.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw DbError(m_query.lastError().text(), sql);
}

int Bare::run(const Binds &binds)
{
    for (const auto &[name, value] : binds)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        throw DbError(m_query.lastError().text(), m_query.lastQuery());
    int rows = 0;
    const int columns = m_query.record().count();
    while (m_query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(m_query.value(c));
        ++rows;
    }
    // Finishing releases the result before the statement runs again.
    m_query.finish();
    return rows;
}

QSqlQuery &Bare::exec(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values[i]);
    if (!m_query.exec())
        throw DbError(m_query.lastError().text(), m_query.lastQuery());
    return m_query;
}

QVariant Bare::first(const QVariantList &values)
{
    exec(values);
    // A statement that gives no row yields a null QVariant.
    const QVariant value = m_query.next() ? m_query.value(0) : QVariant();
    m_query.finish();
    return value;
}

void addFigure(const QString &name, int iterations, std::function<void()> body)
{
    const std::string title = name.toStdString();
    benchmark::RegisterBenchmark(title.c_str(),
                                 [body](benchmark::State &state) {
                                     // Each iteration calls body once; the body records its own
                                     // samples.
                                     for (auto _ : state)
                                         body();
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMicrosecond);
}
