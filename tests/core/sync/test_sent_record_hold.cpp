#include "FileSizeLimit.h"
#include "SentBeside.h"
#include "SentRecord.h"
#include "SyncStation.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

class SentRecordHold : public CashStation {
protected:
    qlonglong sends()
    {
        const auto &all = endpoint().received();
        return std::count_if(all.begin(), all.end(), [](const CentralEndpoint::Received &r) {
            return r.request == u"exec"_qs;
        });
    }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
};

// A copy put back trusts the record of sends, so no request goes that it does not hold first:
// with the record's path unwritable (a folder in its place, which fails even for root) the
// queue holds, unsent and not marked as may have run, with the reason on the station and
// logged once; writable again, the queue drains and the record holds the last row sent. Under
// SQLite the record beside the database file holds it as much as the station's own.
TEST_P(SentRecordHold, NoRequestLeavesBeforeItsRecordIsWritten)
{
    struct Blocked {
        const char *name;
        QString path;
    };
    QList<Blocked> cases{
        {"the station's Terkirim.ini", QDir(station().WorkFolder).filePath(u"Terkirim.ini"_qs)}};
    if (GetParam() == Protocol::Sqlite)
        cases.append(
            {"the record beside the database file", sentBesidePath(localSettings().database)});
    int n = 0;
    for (const Blocked &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(c.path);
        ASSERT_TRUE(QDir().mkdir(c.path));
        const qlonglong sentBefore = sends();
        queueCash(u"k"_qs + QString::number(++n), 10);
        const QString last = queueCash(u"k"_qs + QString::number(++n), 20);
        auto sync = makeSync();
        sync->Timer3->start();
        ASSERT_TRUE(waitFor([&] { return station().SendHeldReason.contains(c.path); }))
            << log().join(u'\n').toStdString();
        settle(200); // the held row is tried again meanwhile
        EXPECT_EQ(sends(), sentBefore) << "a request left without its record";
        EXPECT_EQ(queueLength(), 2);
        EXPECT_EQ(count(u"select max(terkirim) from tantrian"_qs), 0);
        EXPECT_EQ(log().filter(u"Antrian berhenti, catatan kiriman tidak dapat ditulis"_qs).size(),
                  n / 2);

        ASSERT_TRUE(QDir().rmdir(c.path));
        ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }));
        EXPECT_TRUE(station().SendHeldReason.isEmpty());
        EXPECT_EQ(sends(), sentBefore + 2);
        EXPECT_EQ(highestSent(station().WorkFolder, station().SourceId), last.toLongLong());
    }
    EXPECT_EQ(centralCount(u"select count(*) from tsawal"_qs), n);
}

// A record the system refuses to write (a full disk, here a size limit) holds the queue as a
// folder in its place does, and leaves the records of what went before byte for byte, so a
// copy put back later is still known by them.
TEST_P(SentRecordHold, ARecordTheSystemRefusesHoldsTheQueueAndStaysWhole)
{
    const QString first = queueCash(u"k1"_qs, 10);
    auto sync = makeSync();
    sync->Timer3->start();
    ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }));
    sync.reset();
    QStringList records{QDir(station().WorkFolder).filePath(u"Terkirim.ini"_qs)};
    if (GetParam() == Protocol::Sqlite)
        records << sentBesidePath(localSettings().database);
    const auto contents = [&records] {
        QList<QByteArray> all;
        for (const QString &path : records) {
            QFile file(path);
            all << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return all;
    };
    const QList<QByteArray> before = contents();
    ASSERT_FALSE(before.contains(QByteArray()));
    const qlonglong sentBefore = sends();
    queueCash(u"k2"_qs, 20);
    const QString last = queueCash(u"k3"_qs, 30);

    sync = makeSync();
    {
        const FileSizeLimit limit(16);
        sync->Timer3->start();
        ASSERT_TRUE(waitFor([&] { return station().SendHeldReason.contains(records[0]); }))
            << log().join(u'\n').toStdString();
        settle(200); // the held row is tried again meanwhile
        EXPECT_EQ(sends(), sentBefore) << "a request left without its record";
        EXPECT_EQ(contents(), before);
    }
    EXPECT_EQ(queueLength(), 2);
    EXPECT_EQ(highestSent(station().WorkFolder, station().SourceId), first.toLongLong());

    ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }));
    EXPECT_EQ(sends(), sentBefore + 2);
    EXPECT_EQ(highestSent(station().WorkFolder, station().SourceId), last.toLongLong());
    EXPECT_EQ(centralCount(u"select count(*) from tsawal"_qs), 3);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SentRecordHold);

} // namespace
