#include "RowStore.h"

#include "Money.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace {

// The types kept once per column, compared exactly; a value of another type is kept once per
// cell, as QVariant's own == could take it for a different one.
bool keptOnce(int type, bool null)
{
    if (null)
        return true;
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return type == qMetaTypeId<Money>();
    }
}

// The value a variant of type T holds, not copied.
template <typename T> const T &held(const QVariant &value)
{
    return *static_cast<const T *>(value.constData());
}

// Two values of one kind, neither null, the same exactly.
bool sameHeld(int type, const QVariant &x, const QVariant &y)
{
    switch (type) {
    case QMetaType::QString:
        return held<QString>(x).isNull() == held<QString>(y).isNull()
               && held<QString>(x) == held<QString>(y);
    case QMetaType::QByteArray:
        return held<QByteArray>(x).isNull() == held<QByteArray>(y).isNull()
               && held<QByteArray>(x) == held<QByteArray>(y);
    // What a read gives most, compared without QVariant's generic ==.
    case QMetaType::LongLong:
        return held<qlonglong>(x) == held<qlonglong>(y);
    case QMetaType::Int:
        return held<int>(x) == held<int>(y);
    case QMetaType::Double:
        return std::bit_cast<quint64>(held<double>(x)) == std::bit_cast<quint64>(held<double>(y));
    case QMetaType::QDateTime: {
        const QDateTime &p = held<QDateTime>(x);
        const QDateTime &q = held<QDateTime>(y);
        if (p.timeSpec() != q.timeSpec() || p != q)
            return false;
        // One moment in the system's zone or in UTC has one offset. A local time asked for
        // its offset or zone looks the system's zone up again, for every cell of a read.
        switch (p.timeSpec()) {
        case Qt::OffsetFromUTC:
            return p.offsetFromUtc() == q.offsetFromUtc();
        case Qt::TimeZone:
            return p.timeZone() == q.timeZone();
        default:
            return true;
        }
    }
    default:
        if (type == qMetaTypeId<Money>())
            return held<Money>(x) == held<Money>(y);
        return x == y;
    }
}

size_t exactHash(int type, bool null, const QVariant &v, size_t seed)
{
    const size_t mark = ::qHash(type, seed) ^ size_t(null);
    if (null)
        return mark;
    switch (type) {
    case QMetaType::QString:
        return mark ^ ::qHash(held<QString>(v), seed);
    case QMetaType::QByteArray:
        return mark ^ ::qHash(held<QByteArray>(v), seed);
    case QMetaType::LongLong:
        return mark ^ ::qHash(held<qlonglong>(v), seed);
    case QMetaType::Double:
        return mark ^ ::qHash(std::bit_cast<quint64>(held<double>(v)), seed);
    case QMetaType::QDate:
        return mark ^ ::qHash(held<QDate>(v).toJulianDay(), seed);
    case QMetaType::QTime:
        return mark ^ ::qHash(held<QTime>(v).msecsSinceStartOfDay(), seed);
    case QMetaType::QDateTime: {
        // The time as shown, not the moment: a local time's moment asks the system's zone.
        const QDateTime &moment = held<QDateTime>(v);
        return mark
               ^ qHashMulti(seed, moment.date().toJulianDay(),
                            moment.time().msecsSinceStartOfDay());
    }
    default:
        if (type == qMetaTypeId<Money>())
            return mark ^ ::qHash(held<Money>(v).raw(), seed);
        return mark ^ ::qHash(v.toLongLong(), seed);
    }
}

} // namespace

struct RowStore::Data : QSharedData {
    // A value's type and whether it is null, asked of the variant once: both are calls into
    // QVariant, and a read asks for every cell.
    struct Kind {
        int type = QMetaType::UnknownType;
        bool null = true;
        Kind() = default;
        explicit Kind(const QVariant &value) : type(value.typeId()), null(value.isNull()) {}
        bool keptOnce() const { return ::keptOnce(type, null); }
        friend bool operator==(const Kind &, const Kind &) = default;
    };
    // A value compared and hashed by its exact type and content: QVariant's own == finds 1
    // and 1.0, or a null and an empty text, equal, and one would come out for the other.
    struct Exact {
        QVariant value;
        Kind kind{value};
        friend bool operator==(const Exact &a, const Exact &b)
        {
            return a.kind == b.kind && (a.kind.null || sameHeld(a.kind.type, a.value, b.value));
        }
        friend size_t qHash(const Exact &exact, size_t seed = 0)
        {
            return exactHash(exact.kind.type, exact.kind.null, exact.value, seed);
        }
    };
    struct Column {
        QList<QVariant> values;      // each distinct value once
        QHash<Exact, quint32> where; // the index of each value in values
        bool whereStale = false;     // values changed since where was made
        std::vector<quint32> cells;  // each row's value
        // A column whose values nearly all differ (a line's id, an amount) stops looking them
        // up once its first rows show it: a value is then kept as it comes, again when it
        // repeats, which takes little more than the lookup would.
        static constexpr size_t Sample = 1024;
        bool eachKept = false;
        // The value last found or added and its kind, so a repeat is known without asking.
        static constexpr quint32 None = std::numeric_limits<quint32>::max();
        quint32 last = None;
        Kind lastKind;

        // Taken by value: a caller done with its value moves it in, and a value seen before
        // is then never copied.
        quint32 indexOf(QVariant value)
        {
            if (eachKept)
                return keep(std::move(value));
            const Kind kind(value);
            if (!kind.keptOnce())
                return keep(std::move(value));
            // The lines of one document follow each other and repeat its number and date.
            if (!cells.empty() && cells.back() == last && kind == lastKind
                && (kind.null || sameHeld(kind.type, values[last], value)))
                return last;
            lastKind = kind;
            if (whereStale)
                findValues();
            Exact exact{std::move(value), kind};
            const auto found = where.constFind(exact);
            if (found != where.constEnd())
                return last = *found;
            const auto index = quint32(values.size());
            values.append(exact.value);
            where.insert(std::move(exact), index);
            last = index;
            if (cells.size() + 1 == Sample && size_t(values.size()) * 8 > Sample * 7) {
                eachKept = true;
                where = {};
            }
            return index;
        }

        quint32 keep(QVariant value)
        {
            values.append(std::move(value));
            return quint32(values.size() - 1);
        }

        // Two values may have become one: rows appended later take the first.
        void findValues()
        {
            whereStale = false;
            if (eachKept)
                return;
            where.clear();
            for (qsizetype v = 0; v < values.size(); ++v) {
                Exact exact{values[v]};
                if (exact.kind.keptOnce() && !where.contains(exact))
                    where.insert(std::move(exact), quint32(v));
            }
        }
    };
    QSqlRecord fields; // values cleared
    QList<Column> columns;
    qsizetype rows = 0;

    void setFields(const QSqlRecord &record)
    {
        fields = record;
        fields.clearValues();
        columns.resize(fields.count());
    }
};

RowStore::RowStore() : d(new Data) {}

RowStore::RowStore(const QSqlRecord &fields) : d(new Data)
{
    d->setFields(fields);
}

RowStore::RowStore(const RowStore &other) = default;
RowStore::RowStore(RowStore &&other) noexcept = default;
RowStore &RowStore::operator=(const RowStore &other) = default;
RowStore &RowStore::operator=(RowStore &&other) noexcept = default;
RowStore::~RowStore() = default;

RowStore RowStore::emptyLike() const
{
    RowStore next(d->fields);
    for (qsizetype c = 0; c < d->columns.size(); ++c) {
        const Data::Column &column = d->columns[c];
        Data::Column &like = next.d->columns[c];
        like.eachKept = column.eachKept;
        like.cells.reserve(size_t(d->rows));
        if (column.eachKept)
            like.values.reserve(d->rows);
    }
    return next;
}

qsizetype RowStore::size() const
{
    return d->rows;
}

int RowStore::columnCount() const
{
    return int(d->columns.size());
}

const QSqlRecord &RowStore::fields() const
{
    return d->fields;
}

void RowStore::append(const QSqlRecord &row)
{
    if (d->columns.isEmpty() && d->rows == 0)
        d->setFields(row);
    Data &data = *d;
    for (int c = 0; c < data.columns.size(); ++c) {
        Data::Column &column = data.columns[c];
        column.cells.push_back(column.indexOf(c < row.count() ? row.value(c) : QVariant()));
    }
    ++data.rows;
}

void RowStore::take(QList<QVariant> &values)
{
    Data &data = *d;
    for (int c = 0; c < data.columns.size(); ++c) {
        Data::Column &column = data.columns[c];
        column.cells.push_back(
            column.indexOf(c < values.size() ? std::move(values[c]) : QVariant()));
    }
    ++data.rows;
}

RowStore &RowStore::operator<<(const QSqlRecord &row)
{
    append(row);
    return *this;
}

RowStore &RowStore::operator+=(const RowStore &rows)
{
    if (rows.isEmpty())
        return *this;
    if (isEmpty()) {
        *this = rows;
        return *this;
    }
    Data &data = *d;
    for (int c = 0; c < data.columns.size(); ++c) {
        Data::Column &column = data.columns[c];
        if (c >= rows.d->columns.size()) {
            column.cells.insert(column.cells.end(), size_t(rows.size()),
                                column.indexOf(QVariant()));
            continue;
        }
        const Data::Column &added = rows.d->columns[c];
        std::vector<quint32> moved(size_t(added.values.size()));
        for (qsizetype v = 0; v < added.values.size(); ++v)
            moved[size_t(v)] = column.indexOf(added.values[v]);
        for (const quint32 cell : added.cells)
            column.cells.push_back(moved[cell]);
    }
    data.rows += rows.size();
    return *this;
}

void RowStore::truncate(qsizetype count)
{
    if (count >= size())
        return;
    Data &data = *d;
    for (Data::Column &column : data.columns)
        column.cells.resize(size_t(std::max<qsizetype>(count, 0)));
    data.rows = std::max<qsizetype>(count, 0);
}

void RowStore::reverse()
{
    if (size() < 2)
        return;
    for (Data::Column &column : d->columns)
        std::reverse(column.cells.begin(), column.cells.end());
}

void RowStore::change(int column, const std::function<void(QVariant &)> &change)
{
    if (column < 0 || column >= d->columns.size())
        return;
    Data::Column &values = d->columns[column];
    for (QVariant &value : values.values)
        change(value);
    // Found again only when more rows come.
    values.where.clear();
    values.whereStale = true;
    values.last = Data::Column::None;
}

QVariant RowStore::value(qsizetype row, int column) const
{
    if (row < 0 || row >= d->rows || column < 0 || column >= d->columns.size())
        return {};
    const Data::Column &values = d->columns[column];
    return values.values[values.cells[size_t(row)]];
}

QSqlRecord RowStore::record(qsizetype row) const
{
    if (row < 0 || row >= d->rows)
        return {};
    QSqlRecord record = d->fields;
    for (int c = 0; c < d->columns.size(); ++c)
        record.setValue(c, value(row, c));
    return record;
}

QList<QSqlRecord> RowStore::records() const
{
    QList<QSqlRecord> all;
    all.reserve(size());
    for (qsizetype r = 0; r < size(); ++r)
        all.append(record(r));
    return all;
}
