/*
 * Exercises RowStore, a row container built on a QSqlRecord's fields. Each value must come back
 * with the exact type, nullness, and for date-times the spec, offset and zone it went in with,
 * even where QVariant's == would call two values equal. The tests also cover appending stores and
 * single rows, copies that stay apart after the original grows, reverse and truncate, and change()
 * rewriting each distinct value of a column once. They cover emptyLike() starting a new chunk, and
 * values read from a real query under both protocols. expectSame is the strict comparison every
 * test leans on.
 */
#include "Money.h"
#include "RowStore.h"
#include "TestDatabase.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Every field is declared as a string, yet the tests put ints, amounts and dates into them, so the
// store is expected to keep each value's own type rather than the declared one.
QSqlRecord fieldsOf(const QStringList &names)
{
    QSqlRecord record;
    for (const QString &name : names)
        record.append(QSqlField(name, QMetaType(QMetaType::QString)));
    return record;
}

// Values are matched to the fields by position.
QSqlRecord rowOf(const QSqlRecord &fields, const QVariantList &values)
{
    QSqlRecord row = fields;
    for (int i = 0; i < values.size(); ++i)
        row.setValue(i, values[i]);
    return row;
}

// Equal as the one value, not merely by QVariant's ==, which finds 1 and 1.0 equal.
void expectSame(const QVariant &actual, const QVariant &expected, const std::string &where)
{
    EXPECT_EQ(actual.metaType(), expected.metaType()) << where;
    EXPECT_EQ(actual.isNull(), expected.isNull()) << where;
    EXPECT_EQ(actual, expected) << where;
    // A null QString and an empty one compare equal under ==, so their nullness is checked apart.
    if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(actual.toString().isNull(), expected.toString().isNull()) << where;
    }
    // Two date-times at one instant compare equal, for example 02:30 UTC and 09:30 at +7. Because
    // of that, spec, offset and zone are each checked.
    if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(actual.toDateTime().timeSpec(), expected.toDateTime().timeSpec()) << where;
        EXPECT_EQ(actual.toDateTime().offsetFromUtc(), expected.toDateTime().offsetFromUtc())
            << where;
        EXPECT_EQ(actual.toDateTime().timeZone(), expected.toDateTime().timeZone()) << where;
    }
    // Doubles are also compared by their text, which sets apart values == finds equal, such as
    // -0.0 against 0.0.
    if (expected.typeId() == QMetaType::Double) {
        EXPECT_EQ(actual.toString(), expected.toString()) << where;
    }
}

// Values a column could mix that QVariant's == takes for one another; each twice, so each
// second one is found among the values kept.
TEST(RowStore, KeepsTypeAndValueOfValuesThatCompareEqual)
{
    const QDate day(2026, 12, 15);
    // Groups that == would merge. The value 1 appears as int, long long, double and Money. The
    // string appears as null, empty and typed null, beside an invalid QVariant. One instant
    // appears as UTC 02:30, +7 09:30 and +8 10:30, and one local time in two zones of equal
    // offset.
    const QVariant values[] = {
        QVariant(1),
        QVariant(qlonglong(1)),
        QVariant(1.0),
        QVariant(-0.0),
        QVariant(0.0),
        QVariant::fromValue(Money(1)),
        QVariant(u"1"_qs),
        QVariant(QString()),
        QVariant(u""_qs),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(QMetaType(QMetaType::LongLong)),
        QVariant(),
        QVariant(QByteArray("1")),
        QVariant(true),
        QVariant(day),
        QVariant(QTime(9, 30)),
        QVariant(QDateTime(day, QTime(9, 30))),
        QVariant(QDateTime(day, QTime(2, 30), Qt::UTC)),
        QVariant(QDateTime(day, QTime(9, 30), Qt::OffsetFromUTC, 7 * 3600)),
        QVariant(QDateTime(day, QTime(10, 30), Qt::OffsetFromUTC, 8 * 3600)),
        // One moment at one offset, in two zones.
        QVariant(QDateTime(day, QTime(9, 30), QTimeZone("Asia/Jakarta"))),
        QVariant(QDateTime(day, QTime(9, 30), QTimeZone("Asia/Bangkok"))),
        QVariant::fromValue(Money::fromRaw(-12345)),
    };
    const QSqlRecord fields = fieldsOf({u"v"_qs});
    RowStore store(fields);
    // In the second round each value meets an equal-comparing one already kept, so a store sharing
    // values by == alone would hand back the wrong type here.
    for (int round = 0; round < 2; ++round) {
        for (const QVariant &value : values)
            store << rowOf(fields, {value});
    }
    const qsizetype count = std::size(values);
    ASSERT_EQ(store.size(), 2 * count);
    for (qsizetype r = 0; r < store.size(); ++r) {
        // Both rounds add the array in order, so row r holds values[r % count]. With 23 values,
        // row 25 holds values[2], the double 1.0.
        const QVariant &expected = values[r % count];
        const std::string where = "row " + std::to_string(r) + ": "
                                  + (expected.isValid() ? expected.typeName() : "invalid");
        expectSame(store.value(r, 0), expected, where);
        // The single-cell read and the whole-record read must both give the value exactly.
        expectSame(store.record(r).value(0), expected, where);
    }
    // A row or a column out of range gives an invalid QVariant.
    EXPECT_FALSE(store.value(count * 2, 0).isValid());
    EXPECT_FALSE(store.value(0, 1).isValid());
}

TEST(RowStore, AppendsBatchesTurnsRoundAndKeepsCopiesApart)
{
    const QSqlRecord fields = fieldsOf({u"kode"_qs, u"jumlah"_qs});
    // Each batch is a store of its own, where kode cycles K0, K1, K2 by n % 3 and jumlah is n.
    const auto batch = [&](int from, int to) {
        RowStore rows(fields);
        for (int n = from; n <= to; ++n)
            rows << rowOf(fields, {u"K%1"_qs.arg(n % 3), n});
        return rows;
    };
    const auto numbers = [](const RowStore &rows) {
        QList<int> shown;
        for (qsizetype r = 0; r < rows.size(); ++r)
            shown << rows.value(r, 1).toInt();
        return shown;
    };
    RowStore rows = batch(1, 4);
    const RowStore shared = rows; // as a template holds a grid's rows
    // The copy taken before += still shows four rows: growing one store must not show in the
    // other.
    rows += batch(5, 7);
    EXPECT_EQ(numbers(rows), QList<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numbers(shared), QList<int>({1, 2, 3, 4}));
    // Row 6 holds n = 7, and 7 % 3 = 1, hence K1.
    EXPECT_EQ(rows.value(6, 0), QVariant(u"K1"_qs));
    EXPECT_EQ(rows.last().value(u"jumlah"_qs), QVariant(7));
    EXPECT_EQ(rows.last().fieldName(1), u"jumlah"_qs);

    RowStore before = batch(1, 2);
    // Reversing batch(1, 2) gives 2, 1, and appending the seven rows after it gives the nine
    // below.
    before.reverse();
    before += rows;
    EXPECT_EQ(numbers(before), QList<int>({2, 1, 1, 2, 3, 4, 5, 6, 7}));
    before.truncate(3);
    EXPECT_EQ(numbers(before), QList<int>({2, 1, 1}));
    // Cutting the store that rows was appended to leaves rows with its seven.
    EXPECT_EQ(numbers(rows).size(), 7);

    // A store given no fields takes them from its first row.
    RowStore unnamed;
    unnamed << rowOf(fields, {u"A"_qs, 1});
    EXPECT_EQ(unnamed.columnCount(), 2);
    EXPECT_EQ(unnamed.record(0), rowOf(fields, {u"A"_qs, 1}));
}

// A column's values changed as a read makes stored texts into amounts: each distinct value
// is changed once, two stored forms of one amount become one, and rows added afterwards
// find the changed values.
TEST(RowStore, ChangesEachDistinctValueOnceAndAddsLaterRowsToTheChangedValues)
{
    const QSqlRecord fields = fieldsOf({u"harga"_qs, u"nama"_qs});
    RowStore rows(fields);
    for (const char *stored : {"1500", "1500.00", "1500", "", "250"})
        rows << rowOf(fields, {QString::fromLatin1(stored), u"x"_qs});
    int calls = 0;
    // The callback runs once per distinct stored value, not once per row: the two "1500" rows
    // share a call, so five rows give four calls.
    rows.change(0, [&calls](QVariant &stored) {
        ++calls;
        const QString text = stored.toString();
        stored = text.isEmpty() ? QVariant() : QVariant::fromValue(*Money::parse(text));
    });
    EXPECT_EQ(calls, 4); // "1500", "1500.00", "", "250"
    // "1500" and "1500.00" both become the one amount 1500, and the empty text becomes an invalid
    // QVariant.
    const QVariantList expected{QVariant::fromValue(Money::fromWhole(1500)),
                                QVariant::fromValue(Money::fromWhole(1500)),
                                QVariant::fromValue(Money::fromWhole(1500)), QVariant(),
                                QVariant::fromValue(Money::fromWhole(250))};
    for (int r = 0; r < expected.size(); ++r) {
        expectSame(rows.value(r, 0), expected[r], "row " + std::to_string(r));
        expectSame(rows.value(r, 1), u"x"_qs, "row " + std::to_string(r));
    }

    // Rows added after the change carry values equal to changed ones, by += and by <<, and must
    // read back exactly as those.
    RowStore later(fields);
    later << rowOf(fields, {QVariant::fromValue(Money::fromWhole(250)), u"y"_qs});
    rows += later;
    rows << rowOf(fields, {QVariant::fromValue(Money::fromWhole(1500)), u"z"_qs});
    // Row 5 is the later store's 250, and row 6 is the 1500 added by <<.
    expectSame(rows.value(5, 0), expected[4], "row 5");
    expectSame(rows.value(6, 0), expected[0], "row 6");
    expectSame(rows.value(6, 1), u"z"_qs, "row 6");
}

TEST(RowStore, ManyRowsOfRepeatedAndDistinctValues)
{
    const QSqlRecord fields = fieldsOf({u"nojual"_qs, u"kasir"_qs, u"total"_qs});
    // nojual repeats each value four times (n / 4), kasir is null on every seventh row, and total
    // differs on every row.
    constexpr int Rows = 60000;
    RowStore rows(fields);
    for (int n = 0; n < Rows; ++n) {
        rows << rowOf(fields, {u"J%1"_qs.arg(n / 4), n % 7 == 0 ? QVariant() : QVariant(u"ani"_qs),
                               QVariant::fromValue(Money::fromRaw(n * 2500))});
    }
    ASSERT_EQ(rows.size(), Rows);
    // Rows picked across the range. For example, 4097 gives J1024 (4097 / 4) and a non-null kasir,
    // since 4097 % 7 = 2.
    for (int n : {0, 1, 7, 4097, 32768, Rows - 1}) {
        EXPECT_EQ(rows.value(n, 0), QVariant(u"J%1"_qs.arg(n / 4))) << n;
        EXPECT_EQ(rows.value(n, 1).isNull(), n % 7 == 0) << n;
        EXPECT_EQ(rows.value(n, 2).value<Money>(), Money::fromRaw(n * 2500)) << n;
    }

    // The distinct amounts changed, then repeated by rows taken and by another store's.
    rows.change(2, [](QVariant &stored) {
        stored = QVariant::fromValue(stored.value<Money>() + Money::fromRaw(1));
    });
    // take() appends a row from a plain list of values, here equal to row 1's after the change.
    QList<QVariant> taken{u"J0"_qs, u"ani"_qs, QVariant::fromValue(Money::fromRaw(2501))};
    rows.take(taken);
    RowStore more(fields);
    more << rowOf(fields, {u"J1"_qs, QVariant(), QVariant::fromValue(Money::fromRaw(2500))});
    rows += more;
    ASSERT_EQ(rows.size(), Rows + 2);
    EXPECT_EQ(rows.value(1, 2).value<Money>(), Money::fromRaw(2501));
    // Row Rows is the one from take(), and row Rows + 1 the one from the other store.
    EXPECT_EQ(rows.record(Rows), rowOf(fields, {u"J0"_qs, u"ani"_qs,
                                                QVariant::fromValue(Money::fromRaw(2501))}));
    EXPECT_EQ(rows.value(Rows + 1, 2).value<Money>(), Money::fromRaw(2500));
    EXPECT_TRUE(rows.value(Rows + 1, 1).isNull());
}

// A read's next chunk starts like the last: a column whose values nearly all differed keeps
// each value as it comes from its first row on, and still gives back every value exactly,
// repeats and values QVariant's == takes for one another included; a repeating column still
// finds its values.
TEST(RowStore, TheNextChunkKeepsItsValuesAsTheLastOneShowedBest)
{
    const QSqlRecord fields = fieldsOf({u"id"_qs, u"kasir"_qs});
    RowStore first(fields);
    // Distinct ids beside one repeated name give the first chunk a column whose values nearly all
    // differ and one that repeats.
    for (int n = 0; n < 3000; ++n) {
        QList<QVariant> values{qlonglong(n), u"ani"_qs};
        first.take(values);
    }
    // The new chunk starts empty with the same fields.
    RowStore next = first.emptyLike();
    EXPECT_EQ(next.size(), 0);
    EXPECT_EQ(next.fields(), first.fields());
    // Ids that == takes for one another, a repeat, nulls both invalid and typed, an amount and a
    // text: each must come back as it went in.
    const QVariantList ids{qlonglong(1),
                           qlonglong(1),
                           QVariant(1.0),
                           QVariant(1),
                           QVariant(),
                           QVariant(QMetaType(QMetaType::LongLong)),
                           QVariant::fromValue(Money::fromWhole(1)),
                           u"1"_qs};
    for (const QVariant &id : ids) {
        QList<QVariant> values{id, id.isNull() ? QVariant() : QVariant(u"ani"_qs)};
        next.take(values);
    }
    ASSERT_EQ(next.size(), ids.size());
    for (qsizetype r = 0; r < next.size(); ++r) {
        expectSame(next.value(r, 0), ids[r], "row " + std::to_string(r));
        expectSame(next.value(r, 1), ids[r].isNull() ? QVariant() : QVariant(u"ani"_qs),
                   "row " + std::to_string(r));
    }
    // Only the double 1.0 at row 2 becomes Money; the int 1 at row 3 stays, though == finds the
    // two equal.
    next.change(0, [](QVariant &id) {
        if (id.typeId() == QMetaType::Double)
            id = QVariant::fromValue(Money::fromVariant(id));
    });
    expectSame(next.value(2, 0), QVariant::fromValue(Money::fromWhole(1)), "changed");
    expectSame(next.value(3, 0), QVariant(1), "left as it was");
    // Work on the next chunk leaves the first store as it was.
    EXPECT_EQ(first.size(), 3000);
    EXPECT_EQ(first.value(2999, 0), QVariant(qlonglong(2999)));
}

// What each protocol's driver gives for each kind of column comes out of the store as it went
// in.
class RowStoreRead : public BothProtocols {};

TEST_P(RowStoreRead, KeepsWhatTheQueryGave)
{
    // One column for each kind of value the drivers give: text, integer, a four-decimal amount,
    // date, date-time and time.
    db().exec(u"create table t (id integer, teks varchar(20), n integer, harga decimal(15,4), "
              u"tgl date, waktu datetime, jam time)"_qs);
    struct Line {
        QVariant teks, n, harga;
        const char *tgl, *waktu, *jam;
    };
    // Covers empty and null text, zero and negative numbers, amounts at the decimal(15,4)
    // extremes, and dates and times given as text.
    const Line lines[] = {
        {u"Kopi"_qs, 5, u"1250.5000"_qs, "2026-12-15", "2026-12-15 09:30:05", "09:30:05"},
        {u""_qs, 0, u"0.0001"_qs, "2026-01-01", "2026-01-01 00:00:00", "00:00:00"},
        {QVariant(), QVariant(), QVariant(), nullptr, nullptr, nullptr},
        {u"Kopi"_qs, -7, u"-99999999999.9999"_qs, "2026-12-15", "2026-12-15 09:30:05", "23:59:59"},
    };
    int id = 0;
    // Each line is inserted twice, so repeated values are met as well.
    for (int round = 0; round < 2; ++round) {
        for (const Line &line : lines) {
            const auto text = [](const char *s) {
                return s ? QVariant(QString::fromLatin1(s)) : QVariant();
            };
            db().exec(u"insert into t values (:id, :teks, :n, :harga, :tgl, :waktu, :jam)"_qs,
                      {{u":id"_qs, ++id},
                       {u":teks"_qs, line.teks},
                       {u":n"_qs, line.n},
                       {u":harga"_qs, line.harga},
                       {u":tgl"_qs, text(line.tgl)},
                       {u":waktu"_qs, text(line.waktu)},
                       {u":jam"_qs, text(line.jam)}});
        }
    }
    QSqlQuery query = db().exec(u"select * from t order by id"_qs, {});
    // The store takes its fields from the query's record before any row is read.
    RowStore store(query.record());
    QList<QSqlRecord> read;
    while (query.next()) {
        QSqlRecord row = query.record();
        // The same adjusted row goes to the store and to the list, so both are compared from one
        // source.
        readNumbersExactly(row);
        store << row;
        read << row;
    }
    // Four lines in two rounds give eight rows.
    ASSERT_EQ(store.size(), 2 * qsizetype(std::size(lines)));
    for (qsizetype r = 0; r < store.size(); ++r) {
        for (int c = 0; c < read[r].count(); ++c) {
            expectSame(store.value(r, c), read[r].value(c),
                       "row " + std::to_string(r) + " " + read[r].fieldName(c).toStdString());
        }
        EXPECT_EQ(store.record(r), read[r]);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RowStoreRead);

} // namespace
