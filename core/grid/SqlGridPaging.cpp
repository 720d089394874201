/*
 * Shows a large query result in the grid while holding only a window of its rows, read page by
 * page through keyset queries built by KeysetPage. m_first is the window's position in the whole
 * result, and m_rows holds its rows. m_anchors holds, index for index, each row's order value and
 * key, and the next page query starts after or before one of these. Opening counts the rows and
 * reads a first window into a spare model, then swaps it in under a model reset. After that,
 * loadedRow grows the window at either edge, or replaces it after a far jump, as the view asks for
 * rows.
 */
#include "SqlGridModel.h"

#include "DbError.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Rows read by one page query: a few screens, so scrolling asks the database rarely.
constexpr int PageRows = 200;

} // namespace

// Opens the query with its window around the row whose key is aroundKey, or at the top when the
// key is empty or matches no row. With recount false the previous total is kept, but only when a
// paged query was already open.
void SqlGridModel::openPaged(Database &db, PagedQuery query, const QString &aroundKey, bool recount)
{
    reopenPaged(db, std::move(query), recount,
                [&aroundKey](SqlGridModel &m) { m.loadAround(aroundKey); });
}

// Always recounts, because loadLast places the window against the total.
void SqlGridModel::openPagedAtEnd(Database &db, PagedQuery query)
{
    reopenPaged(db, std::move(query), true, [](SqlGridModel &m) { m.loadLast(); });
}

void SqlGridModel::reopenPaged(Database &db, PagedQuery query, bool recount,
                               const std::function<void(SqlGridModel &)> &load)
{
    // Counted and read into a copy first, so a failing query leaves the old rows.
    SqlGridModel fresh(m_columns);
    fresh.m_db = &db;
    fresh.m_paged = std::move(query);
    // The old total is carried over, so without a recount the new window is placed against the old
    // count.
    fresh.m_total = m_total;
    fresh.m_totalValue = m_totalValue;
    if (recount || !m_paged) {
        Binds binds;
        // With no anchor the count covers the whole result. The first column is the row total, and
        // a second column, when the statement returns one, is a total value for the grid.
        QSqlQuery counted = db.exec(KeysetPage::count(*fresh.m_paged, nullptr, binds), binds);
        if (counted.next()) {
            fresh.m_total = int(counted.value(0).toLongLong());
            // A count with no total beside it leaves none (MariaDB warns of the missing column).
            fresh.m_totalValue = counted.record().count() > 1 ? counted.value(1) : QVariant();
        }
    }
    load(fresh);

    // Everything moves across between beginResetModel and endResetModel, so attached views drop
    // their old rows and ask again.
    beginResetModel();
    m_db = &db;
    m_paged = std::move(fresh.m_paged);
    m_nextBatch = {};
    m_total = fresh.m_total;
    m_totalValue = fresh.m_totalValue;
    m_first = fresh.m_first;
    m_rows = std::move(fresh.m_rows);
    m_anchors = std::move(fresh.m_anchors);
    setFields(fresh.m_fields);
    endResetModel();
}

// Fills the window with up to PageRows/2 rows before the key's row and up to PageRows rows from it
// on. With 500 rows counted before the key and 100 read backward, m_first is 400, and the key's
// row is grid row 500, at index 100 of the window.
void SqlGridModel::loadAround(const QString &key)
{
    m_first = 0;
    m_rows = {};
    m_anchors.clear();
    Binds binds;
    // Invalid when the key is among no rows; a null order value is valid.
    QVariant orderValue;
    // An empty key skips the lookup, so the window opens at the top.
    if (!key.isEmpty())
        orderValue = m_db->scalar(KeysetPage::orderValueOf(*m_paged, key, binds), binds);
    if (!orderValue.isValid()) {
        m_rows = readPage(KeysetPage::forward(*m_paged, nullptr, PageRows, binds), binds,
                          &m_anchors, &m_fields);
        return;
    }
    const PageAnchor anchor{orderValue, key, true};
    // Same position, but excluding the key's own row: it counts and reads only the rows strictly
    // before the key. anchor, which includes the row, starts the forward read at the key's row
    // itself.
    const PageAnchor beforeAnchor{orderValue, key, false};
    const int before =
        int(m_db->scalar(KeysetPage::count(*m_paged, &beforeAnchor, binds), binds).toLongLong());
    QList<PageAnchor> anchorsBefore;
    RowStore rows = readPage(KeysetPage::backward(*m_paged, beforeAnchor, PageRows / 2, binds),
                             binds, &anchorsBefore);
    // Backward reads arrive nearest row first; reversing both lists puts rows and anchors back in
    // grid order.
    rows.reverse();
    std::reverse(anchorsBefore.begin(), anchorsBefore.end());
    m_first = std::max(0, before - int(rows.size()));
    rows += readPage(KeysetPage::forward(*m_paged, &anchor, PageRows, binds), binds, &m_anchors,
                     &m_fields);
    m_rows = std::move(rows);
    // The earlier anchors go first, so m_anchors stays index for index with m_rows.
    m_anchors = anchorsBefore + m_anchors;
}

// Flipping the sort order makes the last PageRows rows the first page. With 1050 rows in all and
// 200 read, m_first is 850; when the result has fewer rows than a page, it is 0.
void SqlGridModel::loadLast()
{
    // The last page in one statement: the rows in reverse order, turned round.
    PagedQuery reversed = *m_paged;
    reversed.descending = !reversed.descending;
    Binds binds;
    m_rows = readPage(KeysetPage::forward(reversed, nullptr, PageRows, binds), binds, &m_anchors,
                      &m_fields);
    m_rows.reverse();
    std::reverse(m_anchors.begin(), m_anchors.end());
    m_first = std::max(0, m_total - int(m_rows.size()));
}

// A key outside the loaded window gives -1 even when the row exists in the result; the search is a
// linear scan of the window.
int SqlGridModel::rowOfKey(const QString &key) const
{
    for (int i = 0; i < m_anchors.size(); ++i) {
        if (m_anchors[i].key == key)
            return m_first + i;
    }
    return -1;
}

RowStore SqlGridModel::readPage(const QString &sql, const Binds &binds, QList<PageAnchor> *anchors,
                                QSqlRecord *fields) const
{
    return readPageRows(*m_db, m_columns, m_paged->keyField, {sql, binds}, anchors, fields, {});
}

// Runs one page statement and returns its rows without KeysetPage::OrderField, the column the
// keyset query adds for ordering. Before that column is dropped, each row's order value and
// keyField text go to anchors when anchors is given. step, when set, is called every StepRows rows
// with the count so far; a false answer ends the read early and keeps the rows already read.
RowStore SqlGridModel::readPageRows(Database &db, const QList<GridColumn> &columns,
                                    const QString &keyField, const std::pair<QString, Binds> &page,
                                    QList<PageAnchor> *anchors, QSqlRecord *fields,
                                    const std::function<bool(qint64 rows)> &step)
{
    QSqlQuery query = db.exec(page.first, page.second);
    QSqlRecord pageFields = query.record();
    const int orderField = pageFields.indexOf(KeysetPage::OrderField);
    pageFields.remove(orderField);
    // Date and decimal columns are found in the layout after the order column is removed, so their
    // indexes match the stored rows.
    const QList<DateField> dates = dateFields(columns, pageFields);
    const QList<bool> decimals = declaredDecimals(pageFields);
    RowStore rows(pageFields);
    while (query.next()) {
        QSqlRecord row = query.record();
        if (anchors)
            anchors->append({row.value(orderField), row.value(keyField).toString()});
        row.remove(orderField);
        rows.append(row);
        if (step && rows.size() % StepRows == 0 && !step(rows.size()))
            break;
    }
    // Amounts as exact as in a grid read whole.
    readExactly(db.dialect(), decimals, dates, rows);
    if (fields)
        *fields = pageFields;
    return rows;
}

// Returns a copy of a loaded row's anchor. With including false, the next read starts just past
// that row, so the row is not read twice.
PageAnchor SqlGridModel::anchorOf(int loadedIndex, bool including) const
{
    PageAnchor anchor = m_anchors.at(loadedIndex);
    anchor.including = including;
    return anchor;
}

// Brings row into the window. A row within PageRows past the end appends the next page after the
// last anchor. A row within PageRows before m_first prepends the page before the first anchor and
// moves m_first back. Any other row, or any row while the window is empty, replaces the window by
// offset. With m_first 400 and 300 rows loaded: row 750 appends, row 350 prepends, row 950 reads
// from 850. Returns whether the row is now loaded.
bool SqlGridModel::load(int row) const
{
    Binds binds;
    const int end = m_first + int(m_rows.size());
    if (!m_rows.isEmpty() && row >= end && row < end + PageRows) {
        QList<PageAnchor> anchors;
        const PageAnchor last = anchorOf(int(m_rows.size()) - 1, false);
        m_rows += readPage(KeysetPage::forward(*m_paged, &last, PageRows, binds), binds, &anchors);
        m_anchors += anchors;
    } else if (!m_rows.isEmpty() && row < m_first && row >= m_first - PageRows) {
        QList<PageAnchor> anchors;
        RowStore rows = readPage(
            KeysetPage::backward(*m_paged, anchorOf(0, false), PageRows, binds), binds, &anchors);
        rows.reverse();
        std::reverse(anchors.begin(), anchors.end());
        m_first -= int(rows.size());
        rows += m_rows;
        m_rows = std::move(rows);
        m_anchors = anchors + m_anchors;
    } else {
        // A jump of the scroll bar: the page around the row, found by its position.
        const int start = std::max(0, row - PageRows / 2);
        QList<PageAnchor> anchors;
        m_rows = readPage(KeysetPage::atOffset(*m_paged, start, PageRows, binds), binds, &anchors);
        m_anchors = anchors;
        m_first = start;
    }
    return row >= m_first && row < m_first + m_rows.size();
}

// Maps a grid row to its index in m_rows, reading pages as needed. Returns -1 for a row outside 0
// to m_total-1, for an unloaded row of an unpaged model, when the read falls short of the row, or
// on a DbError.
qsizetype SqlGridModel::loadedRow(int row) const
{
    if (row < 0 || row >= m_total)
        return -1;
    if (row < m_first || row >= m_first + m_rows.size()) {
        if (!m_paged)
            return -1;
        try {
            if (!load(row))
                return -1;
        } catch (const DbError &) {
            return -1; // drawn empty; the next refresh shows the error
        }
    }
    return row - m_first;
}

RowStore SqlGridModel::allRows() const
{
    // An unpaged model's window is its whole result.
    if (!m_paged)
        return m_rows;
    // Reads the full query at once with the query's own binds and keeps no anchors.
    return readPage(KeysetPage::all(*m_paged), m_paged->binds, nullptr);
}

// The callable holds copies of the query, the columns and the total, so it can run later on
// whatever Database it is handed. Progress reports the rows read against the total counted at
// opening.
SqlGridModel::AllRowsRead SqlGridModel::allRowsRead() const
{
    if (!m_paged)
        return [rows = m_rows](Database &, WorkProgress &) { return rows; };
    return [paged = *m_paged, columns = m_columns, total = qint64(m_total)](
               Database &db, WorkProgress &progress) {
        return readPageRows(db, columns, paged.keyField, {KeysetPage::all(paged), paged.binds},
                            nullptr, nullptr,
                            [&progress, total](qint64 rows) { return progress.step(rows, total); });
    };
}

QList<QSqlRecord> SqlGridModel::allRecords() const
{
    return allRows().records();
}
