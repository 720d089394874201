#include "CentralNumbers.h"
#include "NumberFloors.h"
#include "Schema.h"
#include "ScriptedDialogs.h"
#include "SentRecord.h"
#include "SourceId.h"
#include "Startup.h"
#include "SyncStation.h"

#include <QElapsedTimer>

namespace {

// The central database of the chain, every table in it; the station's protocol plays no part.
class CentralNumbersRead : public SyncStation {
protected:
    void SetUp() override
    {
        m_centralTables.clear();
        SyncStation::SetUp();
    }
};

// The highest number of this branch under each key, read as a number ("B01-23" above
// "B01-7"), and none of another branch whose code begins the same way or differs only
// where this one holds a wildcard.
TEST_P(CentralNumbersRead, GivesTheBranchsHighestNumberOfEachKey)
{
    Database &central = endpoint().central();
    for (const char *number : {"B01-7", "B01-23", "B02-99", "B011-50"})
        central.execute(u"insert into tjual_m(nojual) values(:n)"_qs,
                        {{u":n"_qs, QString::fromLatin1(number)}});
    central.execute(u"insert into tbayarjual(id,nojual) values('B01-4','B01-23')"_qs);
    central.execute(u"insert into tpenggajian_m(notrx) values('B01-12')"_qs);

    const std::optional<CentralNumbers> read =
        askCentralNumbers(station().WebUrl, Branch, BusyMachineMs);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (CentralNumbers{{u"tjual_m.nojual"_qs, 23},
                                     {u"tbayarjual.id"_qs, 4},
                                     {u"tpenggajian_m.notrx"_qs, 12}}));

    // A code holding a wildcard of the match reads its own keys alone.
    for (const char *number : {"B_1-3", "BX1-9"})
        central.execute(u"insert into tjual_m(nojual) values(:n)"_qs,
                        {{u":n"_qs, QString::fromLatin1(number)}});
    EXPECT_EQ(askCentralNumbers(station().WebUrl, u"B_1"_qs, BusyMachineMs),
              (CentralNumbers{{u"tjual_m.nojual"_qs, 3}}));

    endpoint().misbehave({CentralEndpoint::Fault::Hang});
    EXPECT_FALSE(askCentralNumbers(station().WebUrl, Branch, 300).has_value()) << "no reply";
    endpoint().misbehave({CentralEndpoint::Fault::Failed, u"1146"_qs});
    EXPECT_FALSE(askCentralNumbers(station().WebUrl, Branch, BusyMachineMs).has_value())
        << "an error";
    endpoint().stop();
    EXPECT_FALSE(askCentralNumbers(station().WebUrl, Branch, BusyMachineMs).has_value())
        << "no endpoint";
}

// A copy put back by hand, found at start-up: documents made after it went to central, so
// the new ones go on above the numbers central holds; without a reply the warning says
// that they may collide.
TEST_P(CentralNumbersRead, ACopyPutBackGoesOnAboveTheNumbersCentralHolds)
{
    createLocalTables({u"tjual_m"_qs});
    endpoint().central().execute(u"insert into tjual_m(nojual) values('B01-23')"_qs);
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "central read" : "central unreachable");
        ScriptedDialogs dialogs;
        db().execute(u"delete from topsi"_qs);
        renewSourceId(db());
        recordSent(station().WorkFolder, readSourceId(db()), 99);
        if (!reachable)
            endpoint().stop();
        QStringList log;
        takeOverCopiedBack(station(), station().WorkFolder, log);
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.first().contains(u"bertabrakan"_qs), !reachable) << log.first().toStdString();
        EXPECT_EQ(aboveFloor(db(), u"tjual_m"_qs, u"nojual"_qs, 0), reachable ? 23 : 0);
    }
}

// The start waits for central's numbers with input held, so no reply holds it past its
// deadline (TimeoutWeb): one without end is cut at its cap, one dripped ends at the deadline,
// each with the warning that numbers may collide, and the reply after interim ones is read.
TEST_P(CentralNumbersRead, NoReplyHoldsTheStartPastItsDeadline)
{
    createLocalTables({u"tjual_m"_qs});
    endpoint().central().execute(u"insert into tjual_m(nojual) values('B01-23')"_qs);
    for (const HostileReply &c : hostileReplies()) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        db().execute(u"delete from topsi"_qs);
        renewSourceId(db());
        recordSent(station().WorkFolder, readSourceId(db()), 99);
        station().WebTimeoutSeconds = c.timeoutSeconds;
        endpoint().misbehave(c.reply);
        QElapsedTimer waited;
        waited.start();
        QStringList log;
        takeOverCopiedBack(station(), station().WorkFolder, log);
        EXPECT_LT(waited.elapsed(), 60000);
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.first().contains(u"bertabrakan"_qs), !c.answered)
            << log.first().toStdString();
        EXPECT_EQ(aboveFloor(db(), u"tjual_m"_qs, u"nojual"_qs, 0), c.answered ? 23 : 0);
    }
}

// Every number the branch gives itself and sends as a central key goes on above central's
// after a restore: each prefixed whole-number key of the schema has a floor, or is a line
// keyed centrally by its document's number (which has one) and its position.
TEST(NumberFloors, EverySelfGivenPrefixedKeyHasAFloor)
{
    const QHash<QString, QString> linesOfDocuments{
        {u"tjual_d"_qs, u"tjual_m.nojual"_qs},
        {u"tpending_d"_qs, u"tpending_m.nojual"_qs},
        {u"tbeli_d"_qs, u"tbeli_m.nobeli"_qs},
        {u"treturn_beli_d"_qs, u"treturn_beli_m.noreturn"_qs},
        {u"treturn_jual_d"_qs, u"treturn_jual_m.noreturn"_qs},
        {u"tbuang_d"_qs, u"tbuang_m.nobuang"_qs},
        {u"topname_d"_qs, u"topname_m.notrx"_qs},
        {u"tpindah_d"_qs, u"tpindah_m.nojual"_qs},
    };
    QStringList floored;
    for (const NumberedKey &key : selfNumberedKeys()) {
        floored << numberedKeyName(key);
        const Table *table = findTable(QString::fromLatin1(key.table));
        const Column *column = table ? table->column(QString::fromLatin1(key.column)) : nullptr;
        EXPECT_TRUE(column && column->branchPrefixed) << numberedKeyName(key).toStdString();
    }
    for (const Table &table : schemaTables()) {
        if (table.scope == Scope::CentralOnly || table.primaryKey.size() != 1)
            continue;
        const Column *key = table.column(QString::fromLatin1(table.primaryKey.front()));
        if (!key->branchPrefixed || key->type != ColumnType::Integer)
            continue;
        const QString name = QLatin1StringView(table.name) + u'.' + QLatin1StringView(key->name);
        const QString document = linesOfDocuments.value(QLatin1StringView(table.name));
        EXPECT_TRUE(floored.contains(document.isEmpty() ? name : document))
            << name.toStdString() << " has no floor";
    }
}

INSTANTIATE_TEST_SUITE_P(, CentralNumbersRead, ::testing::Values(Protocol::Sqlite), protocolName);

} // namespace
