#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QSqlRecord>
#include <QVariant>

#include <functional>

// The rows of one query kept column by column: each distinct value of a column once, each
// cell a small index to it, so a month of report lines takes a few bytes a cell instead of a
// record a row. Values come out as they went in, type and value; a record is made only when
// asked for. Copies share the rows until one of them changes (safe across threads).
class RowStore {
public:
    RowStore();
    // No rows yet, with the fields of the rows to come.
    explicit RowStore(const QSqlRecord &fields);
    RowStore(const RowStore &other);
    RowStore(RowStore &&other) noexcept;
    RowStore &operator=(const RowStore &other);
    RowStore &operator=(RowStore &&other) noexcept;
    ~RowStore();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    int columnCount() const;
    // The rows' fields, values cleared; none before the first row of a store made without.
    const QSqlRecord &fields() const;
    // No rows, the same fields, and room for as many rows as this one has, each column keeping
    // its values the way this one's rows showed it best: the next chunk of the same read.
    RowStore emptyLike() const;

    // Appends the values of a row of the same fields (the first row names them when the
    // store has none).
    void append(const QSqlRecord &row);
    // The same for a row's values in the order of the store's fields, which it has: the
    // values are moved in, leaving the list's entries empty for the next row.
    void take(QList<QVariant> &values);
    RowStore &operator<<(const QSqlRecord &row);
    // Appends the rows of another store of the same fields.
    RowStore &operator+=(const RowStore &rows);
    // Keeps the first count rows.
    void truncate(qsizetype count);
    // Turns the rows round: what a page read backwards needs.
    void reverse();
    // Changes every value of the column in place; change is called once for each distinct
    // value, however many rows hold it, and leaves a value it need not change as it is.
    void change(int column, const std::function<void(QVariant &)> &change);

    // The value as it was appended; an invalid QVariant outside the rows or fields.
    QVariant value(qsizetype row, int column) const;
    // The row as a record of the store's fields.
    QSqlRecord record(qsizetype row) const;
    QSqlRecord last() const { return record(size() - 1); }
    QList<QSqlRecord> records() const;

private:
    struct Data;
    QSharedDataPointer<Data> d;
};
