/*
 * A Qt table model over a grid query's rows, held in a RowStore. Every read goes through
 * readInChunks, which steps through a prepared statement, turns declared decimals and date columns
 * into exact values and hands the rows over. show() resets the model with a read result and clears
 * the paging and batch state. showBatched() and fetchMore() then append later batches. data() maps
 * a view column through columnAt() and m_columnFields to a stored field and formats it with
 * display(). An optional check column at view column 0 ticks rows by the text of their key field,
 * kept in m_checked.
 */
#include "SqlGridModel.h"

#include "DbError.h"
#include "DialogService.h"
#include "Money.h"
#include "NumberText.h"

#include <QDebug>
#include <QFont>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <limits>
#include <utility>

// These three formats are right-aligned in data().
bool isNumeric(CellFormat format)
{
    return format == CellFormat::Amount || format == CellFormat::Quantity
           || format == CellFormat::Number;
}

SqlGridModel::SqlGridModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void SqlGridModel::addCheckColumn(const QString &keyField)
{
    // A reset, because adding the check column shifts every view column by one.
    beginResetModel();
    m_keyField = keyField;
    endResetModel();
}

const GridColumn *SqlGridModel::columnAt(int viewColumn) const
{
    // With a check column, view column 1 gives m_columns[0] and view column 0 gives index -1, so
    // nullptr.
    const int index = viewColumn - (hasCheckColumn() ? 1 : 0);
    return index >= 0 && index < m_columns.size() ? &m_columns[index] : nullptr;
}

int SqlGridModel::viewColumnOf(const QString &title) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].title == title)
            return i + (hasCheckColumn() ? 1 : 0);
    }
    return -1;
}

void SqlGridModel::applyWidths(QTableView *view) const
{
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn *column = columnAt(c);
        // The check column is skipped because columnAt gives nullptr for it.
        if (column && column->width > 0)
            view->setColumnWidth(c, column->width);
    }
}

bool SqlGridModel::openAndSelectFirst(QTableView *view, Database &db, const QString &sql,
                                      const Binds &binds)
{
    // The opening is passed as a function so that tryOpen catches its DbError.
    return tryOpen(view, [&] { open(db, sql, binds); });
}

bool SqlGridModel::openPagedAndSelectFirst(QTableView *view, Database &db, PagedQuery query)
{
    return tryOpen(view, [&] { openPaged(db, std::move(query)); });
}

// Only DbError is caught; any other exception passes on. The open throws before show(), so a
// failure leaves the old rows, and the cursor moves only after a success.
bool SqlGridModel::tryOpen(QTableView *view, const std::function<void()> &open)
{
    try {
        open();
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    selectFirst(view);
    return true;
}

void SqlGridModel::selectFirst(QTableView *view)
{
    if (rowCount() > 0)
        view->setCurrentIndex(index(0, hasCheckColumn() ? 1 : 0));
}

void SqlGridModel::open(Database &db, const QString &sql, const Binds &binds)
{
    show(read(db, sql, binds));
}

SqlGridModel::ReadRows SqlGridModel::read(Database &db, const QString &sql,
                                          const Binds &binds) const
{
    return read(m_columns, db, sql, binds);
}

SqlGridModel::ReadRows SqlGridModel::read(const QList<GridColumn> &columns, Database &db,
                                          const QString &sql, const Binds &binds)
{
    ReadRows read;
    // A chunk of the largest size is never handed over mid-read, so take runs once, with the whole
    // result, from the final handOver.
    readInChunks(columns, db, sql, binds, std::numeric_limits<qsizetype>::max(),
                 [&read](ReadRows chunk) {
                     read = std::move(chunk);
                     return true;
                 });
    return read;
}

void SqlGridModel::readInChunks(const QList<GridColumn> &columns, Database &db, const QString &sql,
                                const Binds &binds, qsizetype chunkRows,
                                const std::function<bool(ReadRows)> &take)
{
    // Prepared once per connection: a window opened again (a report's "Tampil", a stock
    // card) would otherwise pay the statement's preparing, a round trip under MariaDB.
    QSqlQuery &query = db.execPrepared(sql, binds);
    // The result is released even when the read throws or take stops it.
    const auto release = qScopeGuard([&query] { query.finish(); });
    const QSqlRecord fields = query.record();
    const QList<bool> decimals = declaredDecimals(fields);
    const QList<DateField> dates = dateFields(columns, fields);
    const int count = fields.count();
    ReadRows chunk{fields, RowStore(fields)};
    // Converts the chunk, then hands it over and puts in its place a fresh chunk on `next`; take's
    // answer tells whether to go on.
    const auto handOver = [&](RowStore next) {
        readExactly(db.dialect(), decimals, dates, chunk.rows);
        return take(std::exchange(chunk, ReadRows{fields, std::move(next)}));
    };
    // The values alone, not query.record(): MySQL's driver describes every field anew for
    // each row, and a record copies each value on the way in and out.
    QList<QVariant> row(count);
    while (query.next()) {
        for (int f = 0; f < count; ++f)
            row[f] = query.value(f);
        chunk.rows.take(row);
        // E.g. chunkRows 1000 and 2500 rows give chunks of 1000, 1000 and 500. Exactly 2000 rows
        // give an empty last chunk. A false answer returns before the final handover.
        if (chunk.rows.size() >= chunkRows && !handOver(chunk.rows.emptyLike()))
            return;
    }
    // The last chunk; take's answer no longer matters.
    handOver({});
}

void SqlGridModel::show(ReadRows rows)
{
    // Any earlier paging, batches and anchors end here. The ticked keys in m_checked are kept.
    beginResetModel();
    setFields(std::move(rows.fields));
    m_rows = std::move(rows.rows);
    m_paged.reset();
    m_nextBatch = {};
    m_batchStopped = false;
    m_anchors.clear();
    m_first = 0;
    m_total = int(m_rows.size());
    endResetModel();
}

void SqlGridModel::clear()
{
    show({});
}

void SqlGridModel::showAndSelectFirst(QTableView *view, ReadRows rows)
{
    show(std::move(rows));
    selectFirst(view);
}

void SqlGridModel::showBatched(QTableView *view, ReadRows first, NextBatch next)
{
    show(std::move(first));
    // With no first rows there is no last row to read after, so no further batch.
    if (!m_rows.isEmpty())
        m_nextBatch = std::move(next);
    selectFirst(view);
}

bool SqlGridModel::hasMoreBatches() const
{
    return bool(m_nextBatch);
}

bool SqlGridModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the top level. Not while a batch is read, because painting during the read asks again.
    // Not after the user stopped.
    return !parent.isValid() && hasMoreBatches() && !m_fetching && !m_batchStopped;
}

void SqlGridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    std::optional<ReadRows> read;
    try {
        // A batch read beside the window lets it paint meanwhile, and painting asks for more.
        m_fetching = true;
        // Cleared on every way out, including a throw.
        const auto fetched = qScopeGuard([this] { m_fetching = false; });
        // The next batch starts after the record of the last row shown.
        read = m_nextBatch(m_rows.last());
    } catch (const DbError &e) {
        // Ended before the box shows: its event loop must not ask for the batch again.
        m_nextBatch = {};
        dialogs().error(e.message());
        return;
    }
    // The user stopped: m_nextBatch stays, so hasMoreBatches() is still true while canFetchMore()
    // answers false.
    if (!read) {
        m_batchStopped = true;
        return;
    }
    ReadRows &batch = *read;
    if (batch.rows.isEmpty()) {
        m_nextBatch = {};
        return;
    }
    // E.g. 200 rows shown and a batch of 100 insert rows 200 to 299. m_total equals m_rows.size()
    // here because show() set m_first to 0.
    beginInsertRows({}, m_total, m_total + int(batch.rows.size()) - 1);
    m_rows += batch.rows;
    m_total = int(m_rows.size());
    endInsertRows();
}

QList<SqlGridModel::DateField> SqlGridModel::dateFields(const QList<GridColumn> &columns,
                                                        const QSqlRecord &fields)
{
    QList<DateField> dates;
    for (const GridColumn &column : columns) {
        // A column whose field the query lacks gets no date conversion.
        const int index = fields.indexOf(column.field);
        if (index >= 0
            && (column.format == CellFormat::Date || column.format == CellFormat::DateTime
                || column.format == CellFormat::Time))
            dates.append({index, column.format});
    }
    return dates;
}

namespace {

QVariant readDate(const Dialect &dialect, CellFormat format, const QVariant &stored)
{
    // Null stays null; a stored value the protocol cannot read also becomes null.
    if (stored.isNull())
        return stored;
    if (format == CellFormat::Date) {
        const QDate day = dialect.readDate(stored);
        return day.isValid() ? QVariant(day) : QVariant();
    }
    if (format == CellFormat::Time) {
        const QTime time = dialect.readTimeOfDay(stored);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    // Every other format here is DateTime.
    const QDateTime moment = dialect.readDateTime(stored);
    return moment.isValid() ? QVariant(moment) : QVariant();
}

} // namespace

void SqlGridModel::readExactly(const Dialect &dialect, const QList<bool> &decimals,
                               const QList<DateField> &dates, RowStore &rows)
{
    for (int c = 0; c < rows.columnCount(); ++c) {
        const auto date = std::find_if(dates.cbegin(), dates.cend(),
                                       [c](const DateField &field) { return field.index == c; });
        const bool decimal = decimals.value(c);
        rows.change(c, [&](QVariant &value) {
            // Most values are neither amounts nor dates: left as they are, not copied.
            if (date == dates.cend() && !decimal && value.typeId() != QMetaType::Double)
                return;
            QVariant exact = exactNumber(value, decimal);
            value =
                date == dates.cend() ? std::move(exact) : readDate(dialect, date->format, exact);
        });
    }
}

void SqlGridModel::setFields(QSqlRecord fields)
{
    m_fields = std::move(fields);
    m_columnFields.clear();
    for (const GridColumn &column : m_columns)
        m_columnFields << m_fields.indexOf(column.field);
}

QVariant SqlGridModel::value(int row, const QString &field) const
{
    const qsizetype loaded = loadedRow(row);
    // loadedRow may read the row's page first. An unreadable row gives a null value.
    return loaded < 0 ? QVariant() : m_rows.value(loaded, m_fields.indexOf(field));
}

QSqlRecord SqlGridModel::record(int row) const
{
    const qsizetype loaded = loadedRow(row);
    return loaded < 0 ? QSqlRecord() : m_rows.record(loaded);
}

QString SqlGridModel::text(int row, const QString &field) const
{
    return value(row, field).toString();
}

bool SqlGridModel::isChecked(int row) const
{
    // By key text: rows sharing a key are ticked together, and a tick outlives a reload that keeps
    // the key.
    return m_checked.contains(text(row, m_keyField));
}

void SqlGridModel::toggleChecked(int row)
{
    // Without a check column, or for a row out of range, nothing changes.
    if (!hasCheckColumn() || row < 0 || row >= m_total)
        return;
    const QString key = text(row, m_keyField);
    // remove() answers false when the key was not ticked; then it is ticked. So the call toggles.
    if (!m_checked.remove(key))
        m_checked.insert(key);
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}

void SqlGridModel::setCheckedKeys(QSet<QString> keys)
{
    m_checked = std::move(keys);
    if (hasCheckColumn() && m_total > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void SqlGridModel::clearChecks()
{
    m_checked.clear();
    if (hasCheckColumn() && m_total > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void SqlGridModel::setBoldTitle(int viewColumn)
{
    m_boldTitle = viewColumn;
    // Every title is signalled, because the previously bold one changes too.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SqlGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_total;
}

int SqlGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + (hasCheckColumn() ? 1 : 0);
}

QVariant SqlGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn *column = columnAt(index.column());
    if (!column) {
        if (role == Qt::CheckStateRole)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // Read by position: a grid paints every visible cell.
    const qsizetype loaded = loadedRow(index.row());
    // The field behind the declared column, or -1.
    const int field = m_columnFields.value(index.column() - (hasCheckColumn() ? 1 : 0), -1);
    const QVariant stored = loaded < 0 ? QVariant() : m_rows.value(loaded, field);
    switch (role) {
    case Qt::BackgroundRole:
        if (m_rowColour && loaded >= 0) {
            // The colour function gets the whole row, on each paint of each cell.
            const QColor colour = m_rowColour(m_rows.record(loaded));
            if (colour.isValid())
                return colour;
        }
        return {};
    case Qt::ForegroundRole:
        // Text is forced black whenever a colour function is set, even for rows it leaves
        // uncoloured.
        return m_rowColour ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::DisplayRole:
        // A grid repaints all the time: a value it cannot show (beyond Money's range)
        // shows empty and is logged, never thrown out of the paint.
        try {
            return display(stored, column->format);
        } catch (const std::exception &e) {
            qWarning("Nilai %s baris %d tidak dapat ditampilkan: %s", qUtf8Printable(column->field),
                     index.row(), e.what());
            return {};
        }
    case Qt::EditRole:
        // The stored value, unformatted.
        return stored;
    case Qt::TextAlignmentRole:
        if (isNumeric(column->format))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

void SqlGridModel::setRowColour(std::function<QColor(const QSqlRecord &)> colour)
{
    m_rowColour = std::move(colour);
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const GridColumn *column = columnAt(section);
        return column ? column->title : QString();
    }
    // Only the chosen title is bold; -1 means none.
    if (role == Qt::FontRole && section == m_boldTitle) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QString SqlGridModel::display(const QVariant &value, CellFormat format) const
{
    // Null shows as empty text in every format.
    if (value.isNull())
        return {};
    try {
        switch (format) {
        case CellFormat::Amount:
            // Amounts with 0 decimals, quantities with 2.
            return Money::fromVariant(value).toDisplay(0);
        case CellFormat::Quantity:
            return Money::fromVariant(value).toDisplay(2);
        case CellFormat::Number:
            return plainNumberText(Money::fromVariant(value));
        case CellFormat::Date:
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case CellFormat::DateTime:
            return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
        case CellFormat::Time:
            return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        case CellFormat::Text:
            break;
        }
    } catch (const DbError &e) {
        // Painting must go on; the cell stays empty.
        qWarning().noquote() << e.message();
        return {};
    }
    // Text, and any format not handled above.
    return value.toString();
}
