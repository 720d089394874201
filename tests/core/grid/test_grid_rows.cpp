#include "Money.h"
#include "SqlGridModel.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A grid's rows read whole, each kind of column under each protocol: what the grid shows and
// hands on is the value the query gave, dates read as days and moments of the protocol.
class GridRows : public BothProtocols {};

TEST_P(GridRows, ShowEachKindOfValueAsRead)
{
    db().exec(u"create table t (id integer, teks varchar(20), n integer, harga decimal(15,4), "
              u"tgl date, waktu datetime, jam time)"_qs);
    const QDate day(2026, 12, 15);
    struct Line {
        QVariant teks, n, harga, tgl, waktu, jam;
        QStringList shown; // the grid's texts of tgl, waktu, jam
    };
    const Line lines[] = {
        {u"Kopi"_qs,
         5,
         QVariant::fromValue(Money::fromRaw(12505000)),
         day,
         QDateTime(day, QTime(9, 30, 5)),
         QTime(9, 30, 5),
         {u"15/12/2026"_qs, u"15-12-2026 09:30:05"_qs, u"09:30:05"_qs}},
        {u""_qs,
         0,
         QVariant::fromValue(Money::fromRaw(1)),
         QDate(2026, 1, 1),
         QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
         QTime(0, 0),
         {u"01/01/2026"_qs, u"01-01-2026 00:00:00"_qs, u"00:00:00"_qs}},
        {{}, {}, {}, {}, {}, {}, {QString(), QString(), QString()}},
    };
    int id = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Line &line : lines) {
            // Written as the protocol stores each kind.
            const auto stored = [this, day](const QVariant &value) {
                const Dialect &dialect = db().dialect();
                if (value.typeId() == QMetaType::QDate)
                    return dialect.date(value.toDate());
                if (value.typeId() == QMetaType::QDateTime)
                    return dialect.dateTime(value.toDateTime());
                if (value.typeId() == QMetaType::QTime)
                    return dialect.timeOfDay(QDateTime(day, value.toTime()));
                if (value.isValid() && value.typeId() == qMetaTypeId<Money>())
                    return QVariant(value.value<Money>().toSqlText());
                return value;
            };
            db().exec(u"insert into t values (:id, :teks, :n, :harga, :tgl, :waktu, :jam)"_qs,
                      {{u":id"_qs, ++id},
                       {u":teks"_qs, line.teks},
                       {u":n"_qs, line.n},
                       {u":harga"_qs, stored(line.harga)},
                       {u":tgl"_qs, stored(line.tgl)},
                       {u":waktu"_qs, stored(line.waktu)},
                       {u":jam"_qs, stored(line.jam)}});
        }
    }
    SqlGridModel model({{u"Tanggal"_qs, u"tgl"_qs, 0, CellFormat::Date},
                        {u"Waktu"_qs, u"waktu"_qs, 0, CellFormat::DateTime},
                        {u"Jam"_qs, u"jam"_qs, 0, CellFormat::Time},
                        {u"Harga"_qs, u"harga"_qs, 0, CellFormat::Amount}});
    model.open(db(), u"select * from t order by id"_qs, {});
    ASSERT_EQ(model.rowCount(), 6);
    const QStringList fields = {u"teks"_qs, u"n"_qs,     u"harga"_qs,
                                u"tgl"_qs,  u"waktu"_qs, u"jam"_qs};
    for (int r = 0; r < model.rowCount(); ++r) {
        const Line &line = lines[r % std::size(lines)];
        const QVariant expected[] = {line.teks, line.n, line.harga, line.tgl, line.waktu, line.jam};
        const QSqlRecord record = model.record(r);
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant value = model.value(r, fields[f]);
            const std::string where = "row " + std::to_string(r) + " " + fields[f].toStdString();
            EXPECT_EQ(value.isNull(), expected[f].isNull()) << where;
            EXPECT_EQ(record.value(fields[f]), value) << where;
            if (expected[f].isNull())
                continue;
            if (f == 1) { // the protocols differ in the integer's width
                EXPECT_EQ(value.toLongLong(), expected[f].toLongLong()) << where;
                continue;
            }
            EXPECT_EQ(value, expected[f]) << where;
            EXPECT_EQ(value.metaType(), expected[f].metaType()) << where;
        }
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(model.data(model.index(r, c), Qt::DisplayRole).toString(), line.shown[c]);
        EXPECT_EQ(model.data(model.index(r, 3), Qt::EditRole), model.value(r, u"harga"_qs));
    }
    // A template or an export takes the same rows, not a copy of them.
    const RowStore rows = model.allRows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.record(4), model.record(4));

    // Read a chunk at a time, the same rows as they come; a take answering false stops it.
    for (const bool stopAfterFirst : {false, true}) {
        QList<qsizetype> sizes;
        QList<QSqlRecord> records;
        SqlGridModel::readInChunks(model.columns(), db(), u"select * from t order by id"_qs, {}, 4,
                                   [&](SqlGridModel::ReadRows chunk) {
                                       sizes << chunk.rows.size();
                                       for (qsizetype r = 0; r < chunk.rows.size(); ++r)
                                           records << chunk.rows.record(r);
                                       return !stopAfterFirst;
                                   });
        const QList<qsizetype> expected =
            stopAfterFirst ? QList<qsizetype>{4} : QList<qsizetype>{4, 2};
        EXPECT_EQ(sizes, expected);
        for (qsizetype r = 0; r < records.size(); ++r)
            EXPECT_EQ(records[r], model.record(int(r))) << r;
    }
}

// The read's statement is kept on the connection between readings: each reading gives the
// rows of its own values, and a reading stopped early leaves no result open, so the next
// statement on the connection runs (MariaDB refuses one while a result is unread).
TEST_P(GridRows, ReadAgainWithOtherValuesAfterAStoppedRead)
{
    db().exec(u"create table t (id integer, teks varchar(20))"_qs);
    for (int id = 1; id <= 6; ++id)
        db().exec(u"insert into t values (:id, :teks)"_qs,
                  {{u":id"_qs, id}, {u":teks"_qs, u"baris %1"_qs.arg(id)}});
    const QString sql = u"select id, teks from t where id>=:dari order by id"_qs;
    const struct {
        int from;
        bool stopAfterFirst;
        QList<int> ids;
    } readings[] = {{1, true, {1, 2}}, {3, false, {3, 4, 5, 6}}, {5, true, {5, 6}},
                    {2, false, {2, 3, 4, 5, 6}}};
    for (const auto &reading : readings) {
        QList<int> ids;
        SqlGridModel::readInChunks({}, db(), sql, {{u":dari"_qs, reading.from}}, 2,
                                   [&](SqlGridModel::ReadRows chunk) {
                                       for (qsizetype r = 0; r < chunk.rows.size(); ++r)
                                           ids << chunk.rows.record(r).value(0).toInt();
                                       return !reading.stopAfterFirst;
                                   });
        EXPECT_EQ(ids, reading.ids) << reading.from;
        EXPECT_EQ(db().scalar(u"select count(*) from t"_qs).toInt(), 6) << reading.from;
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(GridRows);

} // namespace
