#include "BackgroundGuard.h"
#include "BusyMachine.h"
#include "Clock.h"
#include "DbError.h"
#include "MainState.h"
#include "ProgressStrip.h"
#include "ReadBack.h"
#include "RibbonWiring.h"
#include "SaveRun.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "UUtama.h"
#include "WindowOpener.h"
#include "upotongdata.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <sys/stat.h>

namespace {

// A minute for what a busy machine still does in a moment.
constexpr int Deadline = BusyMachineMs;

// Holds the window's purge open once it has deleted the first document of a group, its
// transaction under way, until the test lets it go: a minute at most, so a purge that ran on
// the window's own thread would still end (and the test fail).
class HeldPurge {
public:
    explicit HeldPurge(std::optional<PurgeGroup> at = std::nullopt) : m(std::make_shared<State>())
    {
        m->at = at;
    }
    ~HeldPurge() { release(); }
    HeldPurge(const HeldPurge &) = delete;
    HeldPurge &operator=(const HeldPurge &) = delete;

    TFPotongData::PurgeWork work() const
    {
        return [m = m](Database &own, const PurgeRequest &request, const CentralCopy &queue,
                       const PurgeProgress &progress) {
            purgeData(own, request, queue, [&](PurgeGroup group, qint64 done, qint64 total) {
                const bool goOn = progress(group, done, total);
                if (done > 0 && (!m->at || group == *m->at) && !m->reached.exchange(true))
                    m->release.tryAcquire(1, Deadline);
                return goOn;
            });
        };
    }
    bool reached() const { return m->reached; }
    void release() { m->release.release(); }

private:
    struct State {
        std::optional<PurgeGroup> at;
        std::atomic<bool> reached{false};
        QSemaphore release;
    };
    std::shared_ptr<State> m;
};

ProgressStrip *stripOf(const QWidget &window)
{
    return window.findChild<ProgressStrip *>();
}

QString stripCaption(const QWidget &window)
{
    for (const QLabel *label : stripOf(window)->findChildren<QLabel *>())
        return label->text();
    return {};
}

// The purge window over a ready database with one sale and one expense on each side of
// the first of the month.
class PotongData : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::setFixed(QDateTime(QDate(2031, 6, 17), QTime(9, 0)));
        state.Protocol = Dialect::name(protocol());
        state.BranchCode = u"B01"_qs;
        state.CN1.open(settings());
        const Dialect &d = db().dialect();
        for (const auto &[no, day] :
             {std::pair{1, QDate(2031, 5, 31)}, std::pair{2, QDate(2031, 6, 1)}}) {
            db().execute(u"insert into tjual_m (nojual, tgljual) values (:n, :d)"_qs,
                         {{u":n"_qs, no}, {u":d"_qs, d.date(day)}});
            db().execute(u"insert into tjual_d (nojual) values (:n)"_qs, {{u":n"_qs, no}});
            db().execute(u"insert into tpengeluaran (id, tanggal) values (:n, :d)"_qs,
                         {{u":n"_qs, no}, {u":d"_qs, d.date(day)}});
        }
    }
    void TearDown() override
    {
        Clock::reset();
        SchemaDatabase::TearDown();
    }

    // Start answered Yes, the purge then let run to its end.
    void purgeToItsEnd(TFPotongData &window)
    {
        dialogs.answerYes();
        window.BitBtn1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPurging(); }, Deadline));
    }

    // The owner at the station: he may take a backup.
    void levelOneLoggedIn()
    {
        state.UserId = u"admin"_qs;
        state.UserLevel = u"1"_qs;
    }

    void syncOnline()
    {
        state.OnlineSync = true;
        state.BaseUrl = u"http://pusat.test/sync.php?query="_qs;
    }

    QString left(const char *table, const char *number)
    {
        return column(db(), u"select %1 from %2 order by %1"_qs.arg(QString::fromLatin1(number),
                                                                    QString::fromLatin1(table)))
            .join(u',');
    }

    MainState state;
    ScriptedDialogs dialogs;
};

TEST_P(PotongData, OpensOnTheFirstOfTheMonthWithNothingTicked)
{
    TFPotongData window;
    EXPECT_EQ(window.windowTitle(), u"Pemotongan Database"_qs);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.tgl2->date(), QDate(2031, 6, 1));
    const auto boxes = window.findChildren<QCheckBox *>();
    EXPECT_EQ(boxes.size(), 10);
    for (const QCheckBox *box : boxes)
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

TEST_P(PotongData, StartAsksThenPurgesOnlyTheTickedGroups)
{
    TFPotongData window;
    window.cjual->setChecked(true);
    dialogs.answerNo();
    window.BitBtn1->click();
    EXPECT_EQ(dialogs.last(), u"confirm: Yakin Hapus Data Sebelum Tanggal = 01 Jun 2031?"_qs);
    EXPECT_EQ(left("tjual_m", "nojual"), u"1,2"_qs);

    purgeToItsEnd(window);
    EXPECT_EQ(left("tjual_m", "nojual"), u"2"_qs);
    EXPECT_EQ(left("tjual_d", "nojual"), u"2"_qs);
    EXPECT_EQ(left("tpengeluaran", "id"), u"1,2"_qs);
    EXPECT_EQ(dialogs.shown().size(), 2) << "a purge says nothing when it succeeds";
    EXPECT_TRUE(window.cjual->isChecked());
}

TEST_P(PotongData, TheCentralDeletionsAreQueuedOnlyWithSynchronisationOn)
{
    const auto queued = [this] { return queuedStatements(db()); };
    TFPotongData window;
    window.ckeluar->setChecked(true);
    purgeToItsEnd(window);
    EXPECT_EQ(left("tpengeluaran", "id"), u"2"_qs);
    EXPECT_TRUE(queued().isEmpty());

    syncOnline();
    window.cjual->setChecked(true);
    purgeToItsEnd(window);
    EXPECT_EQ(left("tjual_m", "nojual"), u"2"_qs);
    const QStringList statements = queued();
    ASSERT_EQ(statements.size(), 6) << statements.join(u'\n').toStdString();
    EXPECT_EQ(statements[4].toStdString(),
              "delete from tjual_m where kodecabang ='B01' and tgljual < '2031/06/01'");
    EXPECT_EQ(statements[5].toStdString(),
              "delete from tpengeluaran where kodecabang ='B01' and tanggal < '2031/06/01'");
}

// The sales and expenses deleted and queued before the failing group go back with it: the
// queue rows are written in the purge's own transaction.
TEST_P(PotongData, AFailureIsShownAndChangesNothing)
{
    db().execDirect(u"drop table tpecahbarang"_qs);
    syncOnline();
    TFPotongData window;
    window.cjual->setChecked(true);
    window.ckeluar->setChecked(true);
    window.cpecah->setChecked(true);
    purgeToItsEnd(window);
    EXPECT_TRUE(dialogs.last().startsWith(u"error: "_qs)) << dialogs.last().toStdString();
    EXPECT_EQ(left("tjual_m", "nojual"), u"1,2"_qs);
    EXPECT_EQ(left("tpengeluaran", "id"), u"1,2"_qs);
    EXPECT_TRUE(queuedStatements(db()).isEmpty());
    EXPECT_TRUE(window.BitBtn1->isEnabled());
}

TEST_P(PotongData, ThePurgeRunsBesideTheWindowWhichKeepsAnswering)
{
    syncOnline();
    HeldPurge hold;
    TFPotongData window;
    window.purgeWork = hold.work();
    window.cjual->setChecked(true);
    dialogs.answerYes();
    window.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, Deadline));

    // Held in the middle of its transaction, the purge leaves the window's thread turning and
    // its connection free: a timer fires, and the window's connection reads.
    bool fired = false;
    QTimer::singleShot(0, &window, [&fired] { fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, Deadline));
    EXPECT_TRUE(window.isPurging());
    EXPECT_FALSE(state.CN1.inTransaction());
    EXPECT_EQ(state.CN1.scalar(u"select count(*) from tjual_m"_qs).toInt(), 2);
    EXPECT_EQ(left("tjual_m", "nojual"), u"1,2"_qs) << "nothing is seen before the commit";
    EXPECT_TRUE(queuedStatements(db()).isEmpty());

    // It shows its group and how far, and nothing starts it again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stripCaption(window) == u"Menghapus Data Penjualan"_qs; }, Deadline))
        << stripCaption(window).toStdString();
    EXPECT_FALSE(stripOf(window)->isHidden());
    const auto *bar = stripOf(window)->findChild<QProgressBar *>(u"pb"_qs);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the one sale before the day is deleted";
    for (const QWidget *input :
         std::initializer_list<const QWidget *>{window.BitBtn1, window.BitBtn3, window.tgl2,
                                                window.cso, window.cjual, window.cmanualrj})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    window.BitBtn1Click();
    EXPECT_EQ(dialogs.shown().size(), 1) << "a second start asks nothing";

    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPurging(); }, Deadline));
    EXPECT_EQ(left("tjual_m", "nojual"), u"2"_qs);
    EXPECT_EQ(left("tjual_d", "nojual"), u"2"_qs);
    const QStringList queued = queuedStatements(db());
    ASSERT_EQ(queued.size(), 5) << queued.join(u'\n').toStdString();
    EXPECT_EQ(queued.last(),
              u"delete from tjual_m where kodecabang ='B01' and tgljual < '2031/06/01'"_qs);
    EXPECT_EQ(dialogs.shown().size(), 1) << "a purge says nothing when it succeeds";
    EXPECT_TRUE(stripOf(window)->isHidden());
    EXPECT_TRUE(window.BitBtn1->isEnabled());
    EXPECT_TRUE(window.cjual->isEnabled());
}

// Stopped while the last group goes, every ticked group deleted and queued, the purge takes
// back all of it before its commit.
TEST_P(PotongData, BatalUndoesTheWholePurge)
{
    syncOnline();
    HeldPurge hold(PurgeGroup::Expenses);
    TFPotongData window;
    window.purgeWork = hold.work();
    window.cjual->setChecked(true);
    window.ckeluar->setChecked(true);
    dialogs.answerYes();
    window.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, Deadline));
    stripOf(window)->findChild<QPushButton *>(u"BtnBatalProses"_qs)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stripCaption(window).startsWith(u"Membatalkan"_qs); },
                                Deadline));
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPurging(); }, Deadline));
    EXPECT_EQ(dialogs.last(), u"info: Pemotongan data dibatalkan, tidak ada data yang dihapus."_qs);
    EXPECT_EQ(left("tjual_m", "nojual"), u"1,2"_qs);
    EXPECT_EQ(left("tjual_d", "nojual"), u"1,2"_qs);
    EXPECT_EQ(left("tpengeluaran", "id"), u"1,2"_qs);
    EXPECT_TRUE(queuedStatements(db()).isEmpty());
    EXPECT_TRUE(window.BitBtn1->isEnabled());
}

// Under SQLite the purge keeps the file's one writer to its commit: a save on the station's
// own connection is refused at once with the reason, and the sender and the poll skip their
// turns, rather than each waiting out the busy time-out on the window's thread. Under MariaDB
// the timers go on beside it (a save waits for the rows the purge holds, as any save does).
TEST_P(PotongData, WhileItRunsUnderSqliteTheStationsSavesAndTimersDoNotWaitOnIt)
{
    HeldPurge hold;
    TFPotongData window;
    window.purgeWork = hold.work();
    window.cjual->setChecked(true);
    dialogs.answerYes();
    window.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, Deadline));

    const bool sqlite = !db().dialect().isMySql();
    const auto saveExpense = [this](int id) {
        runSave(state.CN1, [&] {
            state.CN1.execute(u"insert into tpengeluaran (id, tanggal) values (:n, :d)"_qs,
                              {{u":n"_qs, id}, {u":d"_qs, db().dialect().date(Clock::today())}});
        });
    };
    EXPECT_EQ(queueSqlAllowed(state.CN1), !sqlite);
    EXPECT_EQ(backgroundSqlAllowed(state.CN1), !sqlite);
    if (sqlite) {
        try {
            saveExpense(3);
            ADD_FAILURE() << "saved while the purge holds the writer";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(u"Pemotongan data sedang berjalan"_qs)) << e.what();
        }
    }

    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPurging(); }, Deadline));
    EXPECT_TRUE(queueSqlAllowed(state.CN1));
    saveExpense(4);
    EXPECT_EQ(left("tpengeluaran", "id"), u"1,2,4"_qs);
}

// The program's close, logout and restore close their windows this way first.
TEST_P(PotongData, ClosingWhileItRunsAsksThenWaitsForItsEnd)
{
    QMdiArea panel;
    bool entryWindowOpened = false;
    WindowOpener opener(&panel, entryWindowOpened);
    HeldPurge hold;
    QPointer<TFPotongData> window = qobject_cast<TFPotongData *>(
        opener.open(u"BtnPotong"_qs, OpenWay::Plain, [] { return new TFPotongData; }));
    ASSERT_TRUE(window);
    window->purgeWork = hold.work();
    window->cjual->setChecked(true);
    dialogs.answerYes();
    window->BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, Deadline));

    const QString asked =
        u"confirm: Pemotongan data sedang berjalan. Tunggu sampai selesai, lalu tutup?"_qs;
    dialogs.answerNo();
    EXPECT_FALSE(opener.closeAll());
    EXPECT_EQ(dialogs.last(), asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isPurging());

    // Let go only once the close waits.
    dialogs.answerYes();
    QTimer::singleShot(0, [&hold] { hold.release(); });
    EXPECT_TRUE(opener.closeAll());
    EXPECT_EQ(dialogs.last(), asked);
    EXPECT_EQ(left("tjual_m", "nojual"), u"2"_qs) << "the whole purge ended before the close";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_P(PotongData, BackUpOffersTheMainWindowsBackupOrCopiesTheDatabaseFile)
{
    levelOneLoggedIn();
    TFPotongData window;
    if (protocol() == Protocol::MySql) {
        dialogs.answerFile(QString());
        window.BitBtn3->click();
        EXPECT_EQ(dialogs.shown(), QStringList{u"save: Simpan Backup Database"_qs});
        return;
    }
    QTemporaryDir folder;
    state.DbName = settings().database;
    const QString chosen = folder.filePath(u"sebelum-potong"_qs);
    dialogs.answerFile(chosen);
    window.BitBtn3->click();
    const QString suffix = QFileInfo(settings().database).suffix();
    const QString file = suffix.isEmpty() ? chosen : chosen + u'.' + suffix;
    EXPECT_EQ(dialogs.shown(), (QStringList{u"save: Simpan Backup Database"_qs,
                                            u"info: Data Berhasil di Backup !!\n"_qs + file}));
    Database backup(u"copy"_qs);
    backup.open({Protocol::Sqlite, {}, 0, {}, {}, file});
    EXPECT_EQ(backup.scalar(u"select count(*) from tjual_m"_qs).toInt(), 2);
}

// The right to purge does not give the whole shop, password hashes included: "Back Up" takes a
// backup for a level-1 user only, as the ribbon's "Backup" does.
TEST_P(PotongData, BackUpIsRefusedToAnyoneButLevelOne)
{
    const QString refused = u"warning: Maaf, Anda tidak mempunyai hak akses \"Level 1\"! Backup "
                            "berisi seluruh data toko, termasuk password semua pengguna."_qs;
    struct Case {
        const char *name;
        QString user;
        QString level;
        bool offered;
    } cases[] = {
        {"nobody logged in", QString(), QString(), false},
        {"level 2 with Potong Data", u"gudang"_qs, u"2"_qs, false},
        {"level 1", u"admin"_qs, u"1"_qs, true},
    };
    TFPotongData window;
    state.DbName = settings().database;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.UserId = c.user;
        state.UserLevel = c.level;
        dialogs.clear();
        // Offered, the file is not chosen.
        if (c.offered)
            dialogs.answerFile(QString());
        window.BitBtn3->click();
        EXPECT_EQ(dialogs.shown(), c.offered ? QStringList{u"save: Simpan Backup Database"_qs}
                                             : QStringList{refused});
    }
}

// The name chosen gets the database's suffix only afterwards: the name the copy would take is
// the one refused, and the live file stays the very file it was.
TEST_P(PotongData, ABackupNamedAsTheOpenDatabaseIsRefusedAndWritesNothing)
{
    if (protocol() == Protocol::MySql)
        GTEST_SKIP() << "only an SQLite database is a file the backup could name";
    levelOneLoggedIn();
    TFPotongData window;
    state.DbName = settings().database;
    const QFileInfo database(settings().database);
    const QDir folder = database.absoluteDir();
    const auto inode = [&] {
        struct stat file {};
        ::stat(QFile::encodeName(database.absoluteFilePath()).constData(), &file);
        return file.st_ino;
    };
    const auto before = inode();
    const QStringList files = folder.entryList(QDir::Files);
    dialogs.answerFile(folder.filePath(database.completeBaseName()));
    window.BitBtn3->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.last().startsWith(u"error: File "_qs + database.absoluteFilePath()
                                          + u" adalah database"_qs));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(folder.entryList(QDir::Files), files);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PotongData);

TEST(PotongDataRibbon, TheButtonsReachTheirHandlers)
{
    const auto &wiring = ribbonWiring();
    EXPECT_EQ(wiring.at(u"BtnBackup"_qs).action, &TFutama::BtnBackupClick);
    EXPECT_EQ(wiring.at(u"BtnRestore"_qs).action, &TFutama::BtnRestoreClick);
    const WiredButton &purge = wiring.at(u"BtnPotong"_qs);
    EXPECT_EQ(purge.way, OpenWay::Plain);
    MainState state;
    std::unique_ptr<QWidget> window(purge.create());
    EXPECT_TRUE(qobject_cast<TFPotongData *>(window.get()));
}

} // namespace
