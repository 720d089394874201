#include "FailedRows.h"
#include "ReadBack.h"
#include "StationTest.h"
#include "uperingatan.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The warnings window over a database with one write the central database refused.
class FailedRowsTab : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.OnlineSync = true;
        state.BaseUrl = u"http://pusat.example/sinkron.php?query="_qs;
        state.UserId = u"admin"_qs;
        state.QueueRemoteSql(u"update tidakada set x=1"_qs);
        moveToFailedRows(db(), db().scalar(u"select id from tantrian"_qs).toLongLong(),
                         u"ERROR 1146"_qs, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    }
};

TEST_P(FailedRowsTab, OnlyALevelOneUserActsOnAFailedRow)
{
    for (const QString level : {u"2"_qs, u"1"_qs}) {
        SCOPED_TRACE(level.toStdString());
        state.UserLevel = level;
        TFPeringatan window;
        ASSERT_EQ(window.DBGrid4->rowCount(), 1);
        EXPECT_EQ(window.DBGrid4->item(0, 2)->text(), u"update tidakada set x=1"_qs);
        EXPECT_EQ(window.BtnKirimUlang->isEnabled(), level == u"1");
        EXPECT_EQ(window.BtnBuang->isEnabled(), level == u"1");
    }
    // A click that reaches the handler anyway does nothing for another level.
    state.UserLevel = u"2"_qs;
    TFPeringatan window;
    window.BtnKirimUlangClick();
    window.BtnBuangClick();
    EXPECT_TRUE(queuedStatements(db()).isEmpty());
    EXPECT_EQ(window.DBGrid4->rowCount(), 1);
}

TEST_P(FailedRowsTab, ResendQueuesItAgainAtTheEnd)
{
    state.UserLevel = u"1"_qs;
    state.QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    TFPeringatan window;
    dialogs.answerYes();
    window.BtnKirimUlangClick();
    EXPECT_EQ(queuedStatements(db()),
              (QStringList{u"delete from tsawal where id=1"_qs, u"update tidakada set x=1"_qs}));
    EXPECT_EQ(window.DBGrid4->rowCount(), 0);
}

TEST_P(FailedRowsTab, DropKeepsTheRecordAndNeverSends)
{
    state.UserLevel = u"1"_qs;
    TFPeringatan window;
    dialogs.answerNo();
    window.BtnBuangClick();
    EXPECT_EQ(window.DBGrid4->rowCount(), 1) << "dropped without the user's yes";
    dialogs.answerYes();
    window.BtnBuangClick();
    EXPECT_EQ(window.DBGrid4->rowCount(), 0);
    EXPECT_TRUE(queuedStatements(db()).isEmpty());
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal"_qs), QStringList{u"buang"_qs});
    EXPECT_EQ(column(db(), u"select userid from tantriangagal"_qs), QStringList{u"admin"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(FailedRowsTab);

} // namespace
