#include "FailedRows.h"
#include "StationTest.h"
#include "uperingatan.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class RefusalExcerpt : public StationTest {};

// Central's refusal runs to tens of kilobytes: the warnings grid shows its start and
// its size, and still the advice the whole reason calls for.
TEST_P(RefusalExcerpt, ALongRefusalShowsAsAnExcerptWithItsAdvice)
{
    state.OnlineSync = true;
    state.BaseUrl = u"http://pusat.example/sinkron.php?query="_qs;
    state.UserLevel = u"1"_qs;
    state.QueueRemoteSql(u"update tidakada set x=1"_qs);
    const QString reason = u"IDTRX = 0000000001 => Execution failed: ERROR 1146: no table "_qs
                           + QString(60 * 1024 - 61, u'x');
    holdQueueRow(db(), db().scalar(u"select min(id) from tantrian"_qs).toLongLong(), reason,
                 QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    TFPeringatan window;
    ASSERT_EQ(window.DBGrid4->rowCount(), 1);
    const QString shown = window.DBGrid4->item(0, 3)->text();
    EXPECT_LT(shown.size(), 1000);
    EXPECT_TRUE(shown.startsWith(reason.left(300) + u"… (61.440 byte)\n"_qs))
        << shown.left(400).toStdString();
    EXPECT_EQ(shown.section(u'\n', 1), refusalAdvice(reason));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RefusalExcerpt);

} // namespace
