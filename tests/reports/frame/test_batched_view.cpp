#include "ReportWidgets.h"
#include "ReportsFixture.h"

#include <QApplication>
#include <QTableView>
#include <QThread>

#include <atomic>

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

TEST_P(BatchedView, AFailingOpenKeepsTheRowsAndBatchesShownBefore)
{
    grid.setModel(&model);
    const QList<int> whole = wholeIds();
    ASSERT_TRUE(openBatched(&model, &grid, twoLinesAtATime()));
    BatchedQuery failingFooter = twoLinesAtATime();
    EXPECT_FALSE(openBatched(&model, &grid, failingFooter,
                             [](Database &own) { own.exec(u"select nothing from nowhere"_qs); }));
    EXPECT_TRUE(dialog().last().startsWith(u"error:"_qs));
    EXPECT_EQ(shownIds(), whole.mid(0, 2));

    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(shownIds(), whole);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BatchedView);

} // namespace
