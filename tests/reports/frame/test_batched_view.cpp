#include "ProgressStrip.h"
#include "ReportWidgets.h"
#include "ReportsFixture.h"
#include "StopBeside.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <future>

#include <gtest/gtest.h>

namespace {

const QString SaleLineIds = u"select id,nojual from tjual_d"_qs;

// The fixture's sale lines by id, two at a time, noting whether a next batch was asked for on
// the window's thread.
class BatchedView : public ReportsFixture {
protected:
    BatchedQuery twoLinesAtATime()
    {
        return {{SaleLineIds + u" order by id limit 2"_qs, {}}, [this](const QSqlRecord &last) {
                    if (QThread::currentThread() == qApp->thread())
                        askedOnWindowThread = true;
                    return ReportQuery{SaleLineIds + u" where id>:id order by id limit 2"_qs,
                                       {{u":id"_qs, last.value(u"id"_qs)}}};
                }};
    }

    QList<int> wholeIds() { return ids(db(), SaleLineIds + u" order by id"_qs); }

    static QList<int> ids(Database &db, const QString &sql)
    {
        QList<int> ids;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }

    QList<int> shownIds() const
    {
        QList<int> ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.value(r, u"id"_qs).toInt();
        return ids;
    }

    SqlGridModel model{{{u"ID"_qs, u"id"_qs, 0, CellFormat::Number},
                        {u"No. Jual"_qs, u"nojual"_qs, 0, CellFormat::Number}}};
    QTableView grid;
    std::atomic<bool> askedOnWindowThread = false;
};

TEST_P(BatchedView, OpensOnItsFirstBatchWithItsFooterAndReadsTheRestAsTheGridAsks)
{
    grid.setModel(&model);
    const QList<int> whole = wholeIds();
    ASSERT_GT(whole.size(), 4);
    int counted = 0;
    ASSERT_TRUE(openBatched(&model, &grid, twoLinesAtATime(), [&](Database &own) {
        counted = ids(own, u"select count(*) from tjual_d"_qs).value(0);
    }));
    EXPECT_EQ(counted, whole.size());
    EXPECT_EQ(shownIds(), whole.mid(0, 2));
    EXPECT_EQ(grid.currentIndex().row(), 0);

    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(shownIds(), whole);
    EXPECT_FALSE(askedOnWindowThread) << "a batch was read on the window's thread";
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(BatchedView, ReadingWholeFillsABatchedGridOnceAndKeepsItOnAnError)
{
    grid.setModel(&model);
    const QList<int> whole = wholeIds();
    const ReportQuery wholeQuery{SaleLineIds + u" order by id"_qs, {}};
    const ReportQuery broken{u"select nothing from nowhere"_qs, {}};
    ASSERT_TRUE(openBatched(&model, &grid, twoLinesAtATime()));

    EXPECT_FALSE(readWhole(&model, &grid, broken));
    EXPECT_TRUE(dialog().last().startsWith(u"error:"_qs));
    EXPECT_EQ(shownIds(), whole.mid(0, 2));
    EXPECT_TRUE(model.hasMoreBatches());

    ASSERT_TRUE(readWhole(&model, &grid, wholeQuery));
    EXPECT_EQ(shownIds(), whole);
    EXPECT_FALSE(model.hasMoreBatches());
    // Every row is held: nothing is read again.
    dialog().clear();
    EXPECT_TRUE(readWhole(&model, &grid, broken));
    EXPECT_EQ(shownIds(), whole);
    EXPECT_FALSE(askedOnWindowThread) << "a batch was read on the window's thread";
    EXPECT_TRUE(dialog().shown().isEmpty());
}

// The rows read before were read for other filters: a failing open shows none of them and
// reads no more of them.
TEST_P(BatchedView, AFailingOpenShowsNoRowsOfTheReadBefore)
{
    grid.setModel(&model);
    ASSERT_TRUE(openBatched(&model, &grid, twoLinesAtATime()));
    model.fetchMore({});
    BatchedQuery failingFooter = twoLinesAtATime();
    EXPECT_FALSE(openBatched(&model, &grid, failingFooter,
                             [](Database &own) { own.exec(u"select nothing from nowhere"_qs); }));
    EXPECT_TRUE(dialog().last().startsWith(u"error:"_qs));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_FALSE(model.hasMoreBatches());
}

// A report window's read stopped by "Batal" of its strip or Esc, its footer's read held open
// by the test: the grid shows no row, as before its first read, and the stopped read, once it
// ends, writes nothing into it. A stopped batch or whole read of the same rows keeps the rows
// shown and the rest for a print.
TEST_P(BatchedView, AStoppedReadShowsNoRowsButAStoppedBatchKeepsThem)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(&grid);
    addProgressStrip(window);
    const auto gridKept = qScopeGuard([this] { grid.setParent(nullptr); });
    window.show();
    grid.setModel(&model);
    const QList<int> whole = wholeIds();

    for (const auto &[name, by] : everyStop()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(openBatched(&model, &grid, twoLinesAtATime()));
        model.fetchMore({});
        ASSERT_EQ(shownIds(), whole.mid(0, 4));
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        const auto reader = std::make_shared<QString>();
        bool opened = true;
        {
            const StopWhenShown stop(by);
            opened = openBatched(&model, &grid, twoLinesAtATime(),
                                 [released, reader](Database &own) {
                                     *reader = own.connectionName();
                                     released.wait();
                                 });
        }
        EXPECT_FALSE(opened);
        release.set_value();
        EXPECT_TRUE(waitUntilClosed(*reader));
        EXPECT_EQ(shownIds(), QList<int>());
        EXPECT_FALSE(model.canFetchMore({}));
        EXPECT_TRUE(dialog().shown().isEmpty());
    }

    // The next batch's read stopped: no more is asked for by itself, a print still reads all.
    std::promise<void> release;
    BatchedQuery held = twoLinesAtATime();
    held.after = [after = held.after,
                  released = release.get_future().share()](const QSqlRecord &last) {
        released.wait();
        return after(last);
    };
    ASSERT_TRUE(openBatched(&model, &grid, held));
    {
        const StopWhenShown stop(StopBy::Esc);
        model.fetchMore({});
    }
    release.set_value();
    EXPECT_EQ(shownIds(), whole.mid(0, 2));
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(model.hasMoreBatches());
    const ReportQuery wholeQuery{SaleLineIds + u" order by id"_qs, {}};
    // A print's read of the whole view, stopped: the batch shown stays, as does the rest.
    whileAnotherReadRuns(&grid, db(), [&] { EXPECT_FALSE(readWhole(&model, &grid, wholeQuery)); });
    EXPECT_EQ(shownIds(), whole.mid(0, 2));
    EXPECT_TRUE(model.hasMoreBatches());
    ASSERT_TRUE(readWhole(&model, &grid, wholeQuery));
    EXPECT_EQ(shownIds(), whole);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BatchedView);

} // namespace
