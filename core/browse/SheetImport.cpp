#include "SheetImport.h"

#include "Database.h"
#include "DbError.h"
#include "Savepoint.h"
#include "Transaction.h"

SheetImport::SheetImport(Database &db, Workbook book, RowHandler handler, Log log, int batchRows)
    : m_db(db), m_book(std::move(book)), m_handler(std::move(handler)), m_log(std::move(log)),
      m_batchRows(batchRows)
{
}

bool SheetImport::step()
{
    if (m_done || m_stopped)
        return false;
    QStringList lines;
    int handled = 0;
    int skipped = 0;
    const int firstRow = m_row;
    bool last = false;
    try {
        Transaction transaction(m_db);
        for (int n = 0; n < m_batchRows && !last; ++n, ++m_row) {
            if (m_row > m_book.rowCount()) {
                last = true;
                break;
            }
            Savepoint savepoint(m_db);
            try {
                const RowOutcome outcome = m_handler(m_db, m_book, m_row);
                savepoint.release();
                if (!outcome.logLine.isEmpty())
                    lines << outcome.logLine;
                last = outcome.last;
                ++handled;
            } catch (const RowRefused &e) {
                lines << QStringLiteral("Baris %1 dilewati: %2")
                             .arg(m_row)
                             .arg(QString::fromUtf8(e.what()));
                last = e.last();
                ++skipped;
            } catch (const DbError &e) {
                lines << QStringLiteral("Baris %1 dilewati: %2").arg(m_row).arg(e.message());
                ++skipped;
            }
        }
        transaction.commit();
    } catch (const DbError &e) {
        m_log(QStringLiteral("Baris %1 sampai %2 tidak tersimpan, import berhenti: %3")
                  .arg(firstRow)
                  .arg(m_row - 1)
                  .arg(e.message()));
        m_done = true;
        return false;
    }
    m_handled += handled;
    m_skipped += skipped;
    for (const QString &line : std::as_const(lines))
        m_log(line);
    m_done = last;
    return !m_done && !m_stopped;
}

void SheetImport::runAll()
{
    while (step()) {
    }
}
