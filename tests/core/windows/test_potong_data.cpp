#include "Clock.h"
#include "MainState.h"
#include "ReadBack.h"
#include "RibbonWiring.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "UUtama.h"
#include "upotongdata.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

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

    dialogs.answerYes();
    window.BitBtn1->click();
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
    dialogs.answerYes();
    window.BitBtn1->click();
    EXPECT_EQ(left("tpengeluaran", "id"), u"2"_qs);
    EXPECT_TRUE(queued().isEmpty());

    state.OnlineSync = true;
    state.BaseUrl = u"http://pusat.test/sync.php?query="_qs;
    window.cjual->setChecked(true);
    dialogs.answerYes();
    window.BitBtn1->click();
    EXPECT_EQ(left("tjual_m", "nojual"), u"2"_qs);
    const QStringList statements = queued();
    ASSERT_EQ(statements.size(), 6) << statements.join(u'\n').toStdString();
    EXPECT_EQ(statements[4].toStdString(),
              "delete from tjual_m where kodecabang ='B01' and tgljual < '2031/06/01'");
    EXPECT_EQ(statements[5].toStdString(),
              "delete from tpengeluaran where kodecabang ='B01' and tanggal < '2031/06/01'");
}

TEST_P(PotongData, AFailureIsShownAndChangesNothing)
{
    db().execDirect(u"drop table tpecahbarang"_qs);
    TFPotongData window;
    window.cjual->setChecked(true);
    window.ckeluar->setChecked(true);
    window.cpecah->setChecked(true);
    dialogs.answerYes();
    window.BitBtn1->click();
    EXPECT_TRUE(dialogs.last().startsWith(u"error: "_qs)) << dialogs.last().toStdString();
    EXPECT_EQ(left("tjual_m", "nojual"), u"1,2"_qs);
    EXPECT_EQ(left("tpengeluaran", "id"), u"1,2"_qs);
}

TEST_P(PotongData, BackUpOffersTheMainWindowsBackupOrCopiesTheDatabaseFile)
{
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

// The name chosen gets the database's suffix only afterwards: the name the copy would take is
// the one refused, and the live file stays the very file it was.
TEST_P(PotongData, ABackupNamedAsTheOpenDatabaseIsRefusedAndWritesNothing)
{
    if (protocol() == Protocol::MySql)
        GTEST_SKIP() << "only an SQLite database is a file the backup could name";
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
