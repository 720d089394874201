#pragma once

#include "Database.h"
#include "KeysetPage.h"
#include "ProgressBeside.h"
#include "RowStore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSet>
#include <QSqlRecord>

#include <functional>
#include <optional>

class QTableView;

enum class CellFormat {
    Text,
    Amount,   // "#,0"
    Quantity, // "#,##0.00"
    Number,   // the plain decimal: "12", "1.5"
    Date,     // "dd/mm/yyyy"; the value is read as a day of the protocol
    DateTime, // "dd-mm-yyyy hh:nn:ss"; the value is read as a moment of the protocol
    Time,     // "hh:nn:ss"; the value is read as a time of day of the protocol
};

bool isNumeric(CellFormat format);

struct GridColumn {
    QString title;
    QString field;
    int width = 0; // 0 keeps the view's default
    CellFormat format = CellFormat::Text;
};

// The rows of a grid query; the fields of date columns hold QDate or QDateTime whatever the
// protocol stores. open() reads the result whole; openPaged() counts the rows and reads a
// page at a time as rows are asked for, each page a short query of its own; showBatched()
// appends a batch at a time as the grid is scrolled to its end. Either way no result stays
// open on the shared connection. An optional check column in front ticks rows
// by their key.
class SqlGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SqlGridModel(QList<GridColumn> columns, QObject *parent = nullptr);

    void addCheckColumn(const QString &keyField);
    bool hasCheckColumn() const { return !m_keyField.isEmpty(); }
    // The declared column behind a view column; nullptr for the check column.
    const GridColumn *columnAt(int viewColumn) const;
    int viewColumnOf(const QString &title) const;
    // Applies the declared widths.
    void applyWidths(QTableView *view) const;

    // Replaces the rows by the query's result; on an error the old rows stay.
    void open(Database &db, const QString &sql, const Binds &binds);
    // What open() reads, read apart from showing it: on another thread's connection, the
    // model unchanged meanwhile; then shown.
    struct ReadRows {
        QSqlRecord fields;
        RowStore rows;
    };
    ReadRows read(Database &db, const QString &sql, const Binds &binds) const;
    // The same for a grid of these columns, needing no model: a read that may outlive it.
    static ReadRows read(const QList<GridColumn> &columns, Database &db, const QString &sql,
                         const Binds &binds);
    // The same handed over `chunkRows` rows at a time as the result is stepped through, the
    // last chunk smaller or empty; `take` answering false stops the read.
    static void readInChunks(const QList<GridColumn> &columns, Database &db, const QString &sql,
                             const Binds &binds, qsizetype chunkRows,
                             const std::function<bool(ReadRows)> &take);
    void show(ReadRows rows);
    // No rows, as before the first read.
    void clear();
    // Shows the rows and puts the view's cursor on the first.
    void showAndSelectFirst(QTableView *view, ReadRows rows);
    // A view read a batch at a time: the next batch's rows, read after the last row shown;
    // nothing when the user stopped the read.
    using NextBatch = std::function<std::optional<ReadRows>(const QSqlRecord &last)>;
    // Shows the first batch; when the grid is scrolled to its end the next batch is read and
    // appended, until a batch comes empty (an empty `next`: the rows are the whole view). A
    // failing read is shown and ends the batches. While `next` reads no more is asked for; a
    // stopped read leaves the rows shown, asks for no more by itself and still has the rest
    // to give (hasMoreBatches).
    void showBatched(QTableView *view, ReadRows first, NextBatch next); // selects the first row
    bool hasMoreBatches() const;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Opens the query and puts the view's cursor on the first row; a failing query is
    // shown to the user and keeps the old rows. Returns whether it opened.
    bool openAndSelectFirst(QTableView *view, Database &db, const QString &sql, const Binds &binds);
    // Counts the rows and reads the page around the row of aroundKey (the first page when it
    // is empty or not among the rows); on an error the old rows stay. A new order of the
    // same rows keeps the count it had (recount false).
    void openPaged(Database &db, PagedQuery query, const QString &aroundKey = {},
                   bool recount = true);
    // Counts the rows and reads the last page alone, in one statement: what a list that
    // opens on its last row shows first.
    void openPagedAtEnd(Database &db, PagedQuery query);
    bool openPagedAndSelectFirst(QTableView *view, Database &db, PagedQuery query);
    // The row of the key in a paged grid, as of its last opening; -1 when not among the rows.
    int rowOfKey(const QString &key) const;
    // Every row in the grid's order, read anew for a paged grid: what printouts and exports
    // read; the rows shown are shared, not copied.
    RowStore allRows() const;
    // A paged grid holds a page or two: its other rows are read for a printout or an export.
    bool isPaged() const { return m_paged.has_value(); }
    // What allRows() gives, read apart from the model on another connection (beside the
    // window), telling how far it is and ending early once told to stop.
    using AllRowsRead = std::function<RowStore(Database &db, WorkProgress &progress)>;
    AllRowsRead allRowsRead() const;
    // How many rows work over a grid's rows handles between telling how far it is.
    static constexpr qint64 StepRows = 1000;
    // The same as records, for a small printout.
    QList<QSqlRecord> allRecords() const;
    // The paged query's total as of its last count.
    const QVariant &total() const { return m_totalValue; }

    QVariant value(int row, const QString &field) const;
    QString text(int row, const QString &field) const;
    // The query's fields, in its order, also when it gave no rows.
    const QSqlRecord &fields() const { return m_fields; }
    // Every field of the row, in the query's order.
    QSqlRecord record(int row) const;
    const QList<GridColumn> &columns() const { return m_columns; }

    bool isChecked(int row) const;
    void toggleChecked(int row);
    void clearChecks();
    // Ticks exactly the rows of these keys, as a window that keeps the ticks stored says.
    void setCheckedKeys(QSet<QString> keys);
    void setBoldTitle(int viewColumn);
    // Each row's background, chosen from its fields; an invalid colour keeps the view's.
    void setRowColour(std::function<QColor(const QSqlRecord &)> colour);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString display(const QVariant &value, CellFormat format) const;
    struct DateField {
        int index;
        CellFormat format;
    };
    // The fields of the date columns among the query's fields, found once per query.
    static QList<DateField> dateFields(const QList<GridColumn> &columns, const QSqlRecord &fields);
    // The rows' amounts as Money and their date columns as dates, each distinct stored value
    // read once.
    static void readExactly(const Dialect &dialect, const QList<bool> &decimals,
                            const QList<DateField> &dates, RowStore &rows);
    bool tryOpen(QTableView *view, const std::function<void()> &open);
    void selectFirst(QTableView *view);

    void setFields(QSqlRecord fields);

    // Paging: the loaded rows are rows m_first .. m_first + m_rows.size() - 1 of m_total.
    // The row's index among the loaded rows, loading its page; -1 when it cannot be read.
    qsizetype loadedRow(int row) const;
    bool load(int row) const;
    RowStore readPage(const QString &sql, const Binds &binds, QList<PageAnchor> *anchors,
                      QSqlRecord *fields = nullptr) const;
    // A page's statement read on db; step, when given, hears every StepRows rows read and
    // stops the read by giving false.
    static RowStore readPageRows(Database &db, const QList<GridColumn> &columns,
                                 const QString &keyField, const std::pair<QString, Binds> &page,
                                 QList<PageAnchor> *anchors, QSqlRecord *fields,
                                 const std::function<bool(qint64 rows)> &step);
    PageAnchor anchorOf(int loadedIndex, bool including) const;
    void loadAround(const QString &key);
    void loadLast();
    void reopenPaged(Database &db, PagedQuery query, bool recount,
                     const std::function<void(SqlGridModel &)> &load);

    QList<GridColumn> m_columns;
    QSqlRecord m_fields;
    QList<int> m_columnFields; // the field of each declared column, -1 when the query has none
    mutable RowStore m_rows;
    Database *m_db = nullptr;
    std::optional<PagedQuery> m_paged;
    NextBatch m_nextBatch;   // empty when no batch is left
    bool m_fetching = false; // a batch is being read
    bool m_batchStopped = false; // the user stopped a batch's read: no more by itself
    int m_total = 0;
    QVariant m_totalValue;
    mutable int m_first = 0;
    mutable QList<PageAnchor> m_anchors; // the order value and key of each loaded row
    QString m_keyField;
    QSet<QString> m_checked;
    int m_boldTitle = -1;
    std::function<QColor(const QSqlRecord &)> m_rowColour;
};
