#pragma once

#include "WorkbookReader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class Database;

// What handling one sheet row gave.
struct RowOutcome {
    QString logLine;   // empty: the row leaves no line
    bool last = false; // the rows after it are not read
};

// A row whose values cannot be written (a bad number or date): it is logged and skipped; a
// refused row that ends the sheet (`last`) still ends it.
class RowRefused : public std::runtime_error {
public:
    explicit RowRefused(const QString &message, bool last = false)
        : std::runtime_error(message.toStdString()), m_last(last)
    {
    }
    bool last() const { return m_last; }

private:
    bool m_last;
};

// Reads one row of the book and writes it; throws RowRefused or DbError to skip the row.
using RowHandler = std::function<RowOutcome(Database &db, const Workbook &book, int row)>;

// The rows of a sheet from row 2 on, written in batches: each batch one transaction, each
// row inside it a savepoint, so a failing row is logged and skipped while the rows around it
// stay. A batch the database rolls back for another station runs again whole; when it still
// cannot be written the import stops, naming its rows, and the batches before it stay. The
// caller runs step() until it gives false, handing control back to the window in
// between; a log line is given only once its row is committed.
class SheetImport {
public:
    using Log = std::function<void(const QString &line)>;

    SheetImport(Database &db, Workbook book, RowHandler handler, Log log, int batchRows = 300);

    // Handles the next batch of rows; false when the import is over.
    bool step();
    // Ends the import after the batch under way.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    int nextRow() const { return m_row; }
    int lastRow() const { return m_book.rowCount(); }
    int handledRows() const { return m_handled; }
    int skippedRows() const { return m_skipped; }

    // Runs every batch at once.
    void runAll();

private:
    // What one run of a batch gave; its lines are logged once it is committed.
    struct Batch {
        QStringList lines;
        int handled = 0;
        int skipped = 0;
        bool last = false;
        int lastTried = 0;
    };
    void runBatch(Batch &batch);

    Database &m_db;
    Workbook m_book;
    RowHandler m_handler;
    Log m_log;
    int m_batchRows;
    int m_row = 2;
    int m_handled = 0;
    int m_skipped = 0;
    bool m_done = false;
    bool m_stopped = false;
};
