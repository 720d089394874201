/*
 * Imports sheet rows batch by batch. step() wraps one batch in runTransactionTries, and runBatch()
 * hands each row to the handler inside its own savepoint. Only once the batch commits are its
 * counts added and its lines logged. The row cursor m_row persists between steps and is reset to
 * the batch's first row on each retry; m_done or m_stopped ends the run.
 */
#include "SheetImport.h"

#include "Database.h"
#include "DbError.h"
#include "SaveRun.h"
#include "Savepoint.h"

SheetImport::SheetImport(Database &db, Workbook book, RowHandler handler, Log log, int batchRows)
    : m_db(db), m_book(std::move(book)), m_handler(std::move(handler)), m_log(std::move(log)),
      m_batchRows(batchRows)
{
}

bool SheetImport::step()
{
    if (m_done || m_stopped)
        return false;
    // Kept so that a retried run restarts here and a failure message can name the batch's range of
    // rows.
    const int firstRow = m_row;
    Batch batch;
    try {
        // A batch the database rolled back for another station runs again from its first row.
        runTransactionTries(m_db, [&] {
            m_row = firstRow;
            batch = Batch();
            runBatch(batch);
        });
    } catch (const DbError &e) {
        m_log(QStringLiteral("Baris %1 sampai %2 tidak tersimpan, import berhenti: %3")
                  .arg(firstRow)
                  .arg(batch.lastTried)
                  .arg(e.message()));
        m_done = true;
        return false;
    }
    m_handled += batch.handled;
    m_skipped += batch.skipped;
    for (const QString &line : std::as_const(batch.lines))
        m_log(line);
    m_done = batch.last;
    return !m_done && !m_stopped;
}

void SheetImport::runBatch(Batch &batch)
{
    // Rows run from 2 up to rowCount() inclusive; with 300 rows per batch and rowCount 650 the
    // batches cover 2-301, 302-601 and 602-650, and the third sees row 651 and marks itself last.
    for (int n = 0; n < m_batchRows && !batch.last; ++n, ++m_row) {
        if (m_row > m_book.rowCount()) {
            batch.last = true;
            break;
        }
        batch.lastTried = m_row;
        Savepoint savepoint(m_db);
        try {
            const RowOutcome outcome = m_handler(m_db, m_book, m_row);
            savepoint.release();
            if (!outcome.logLine.isEmpty())
                batch.lines << outcome.logLine;
            batch.last = outcome.last;
            ++batch.handled;
        } catch (const RowRefused &e) {
            batch.lines << QStringLiteral("Baris %1 dilewati: %2")
                               .arg(m_row)
                               .arg(QString::fromUtf8(e.what()));
            batch.last = e.last();
            ++batch.skipped;
        } catch (const DbError &e) {
            // The database gave up the whole batch, not only this row: no row may go on
            // outside it.
            if (e.isConflict())
                throw;
            batch.lines << QStringLiteral("Baris %1 dilewati: %2").arg(m_row).arg(e.message());
            ++batch.skipped;
        }
    }
}

void SheetImport::runAll()
{
    while (step()) {
    }
}
