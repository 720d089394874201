/*
 * Checks that SqlGridModel shows a 25-row source in batches of ten. The fixture's first batch is
 * rows 1..10, and next() hands the model a reader that returns the rows after the last number
 * shown. That reader records each number it was asked to read after, and it can throw DbError on a
 * chosen call. The tests drive the reads through fetchMore and through scrolling a shown
 * QTableView. They check that an empty batch ends the reading, that a failure shows one dialog and
 * keeps the rows already read, and that show() or an empty first batch leaves nothing to fetch.
 */
#include "BusyMachine.h"
#include "DbError.h"
#include "ScriptedDialogs.h"
#include "SqlGridModel.h"

#include <QScrollBar>
#include <QSqlField>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int SourceRows = 25;
constexpr int BatchRows = 10;

// A source of numbered rows 1..25 handed out ten at a time after the last number shown,
// noting each number it was asked to read after.
class BatchedGrid : public ::testing::Test {
protected:
    // Returns the numbers from last+1 up to min(last+count, 25). For example, last 20 and count 10
    // give 21..25, and last 25 gives no rows.
    static SqlGridModel::ReadRows rowsAfter(int last, int count)
    {
        SqlGridModel::ReadRows read{fields(), {}};
        for (int n = last + 1; n <= std::min(last + count, SourceRows); ++n) {
            // Copying the field list gives each row the one "n" column to fill.
            QSqlRecord row = read.fields;
            row.setValue(0, n);
            read.rows << row;
        }
        return read;
    }

    static QSqlRecord fields()
    {
        QSqlRecord record;
        record.append(QSqlField(u"n"_qs, QMetaType(QMetaType::Int)));
        return record;
    }

    // The returned reader captures this and only counts the call before the check. So a failAt of
    // 2 throws on the second read, the one after 20, and a failAt of 0 never throws.
    SqlGridModel::NextBatch next()
    {
        return [this](const QSqlRecord &last) {
            asked << last.value(0).toInt();
            // A read beside the window lets the grid paint and ask for more meanwhile.
            offeredMoreWhileReading |= model.canFetchMore({});
            if (asked.size() == failAt)
                throw DbError(u"Lost connection to server"_qs);
            return rowsAfter(last.value(0).toInt(), BatchRows);
        };
    }

    QList<int> shown() const
    {
        QList<int> numbers;
        for (int r = 0; r < model.rowCount(); ++r)
            numbers << model.value(r, u"n"_qs).toInt();
        return numbers;
    }

    static QList<int> numbers(int from, int to)
    {
        QList<int> list;
        for (int n = from; n <= to; ++n)
            list << n;
        return list;
    }

    ScriptedDialogs dialogs;
    SqlGridModel model{{{u"N"_qs, u"n"_qs}}};
    QTableView grid;
    QList<int> asked;
    int failAt = 0; // the call of next() that fails; 0: none
    bool offeredMoreWhileReading = false;
};

TEST_F(BatchedGrid, FetchingMoreAppendsTheBatchAfterTheLastRowUntilOneComesEmpty)
{
    grid.setModel(&model);
    model.showBatched(&grid, rowsAfter(0, BatchRows), next());
    EXPECT_EQ(shown(), numbers(1, 10));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    ASSERT_TRUE(model.canFetchMore({}));

    model.fetchMore({});
    EXPECT_EQ(shown(), numbers(1, 20));
    model.fetchMore({});
    EXPECT_EQ(shown(), numbers(1, 25));
    // A short batch does not tell the end: only an empty one does.
    EXPECT_TRUE(model.hasMoreBatches());
    model.fetchMore({});
    EXPECT_EQ(shown(), numbers(1, 25));
    EXPECT_FALSE(model.hasMoreBatches());
    EXPECT_FALSE(model.canFetchMore({}));
    model.fetchMore({});
    // The third read, after 25, came back empty, and the fourth fetchMore found no more batches
    // and read nothing.
    EXPECT_EQ(asked, (QList<int>{10, 20, 25}));
    EXPECT_FALSE(offeredMoreWhileReading);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BatchedGrid, ScrollingTheGridToItsEndReadsTheNextBatches)
{
    grid.setModel(&model);
    // 150 pixels of height show fewer than ten rows, so the first batch fills the view without a
    // read.
    grid.resize(300, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, BusyMachineMs));
    model.showBatched(&grid, rowsAfter(0, BatchRows), next());
    QCoreApplication::processEvents();
    ASSERT_EQ(model.rowCount(), BatchRows) << "a screen of the grid holds fewer rows";

    // Three reads are needed, two batches and then an empty one. The bound of five keeps a grid
    // that never fetches from looping forever.
    for (int scroll = 0; scroll < 5 && model.hasMoreBatches(); ++scroll) {
        grid.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shown(), numbers(1, 25));
    EXPECT_FALSE(model.hasMoreBatches());
}

TEST_F(BatchedGrid, AFailingBatchIsShownAndEndsTheBatchesKeepingTheRows)
{
    failAt = 2;
    grid.setModel(&model);
    model.showBatched(&grid, rowsAfter(0, BatchRows), next());
    model.fetchMore({});
    model.fetchMore({});
    EXPECT_EQ(shown(), numbers(1, 20));
    // The dialog's text is the DbError message after "error: ".
    EXPECT_EQ(dialogs.shown(), QStringList{u"error: Lost connection to server"_qs});
    EXPECT_FALSE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(asked, (QList<int>{10, 20}));
    EXPECT_FALSE(offeredMoreWhileReading);
}

TEST_F(BatchedGrid, RowsShownWholeOrAnEmptyFirstBatchLeaveNoBatches)
{
    grid.setModel(&model);
    model.showBatched(&grid, rowsAfter(0, BatchRows), next());
    // Rows shown whole replace the batched rows and end the batches.
    model.show(rowsAfter(0, SourceRows));
    EXPECT_FALSE(model.hasMoreBatches());

    // A read after 25 gives an empty first batch, so the reader is never called.
    model.showBatched(&grid, rowsAfter(SourceRows, BatchRows), next());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
