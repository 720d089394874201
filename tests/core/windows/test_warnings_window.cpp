#include "FailedRows.h"
#include "LocaleScope.h"
#include "ModalScript.h"
#include "ReadBack.h"
#include "RemoteQueue.h"
#include "StationTest.h"
#include "SyncStation.h"
#include "UUtama.h"
#include "UserAccounts.h"
#include "uperingatan.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QDateTime Refused(QDate(2026, 12, 14), QTime(9, 0));

// The warnings window over a queue that stands at a write the central database refused,
// and a row an earlier version set aside.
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
        state.QueueRemoteSql(u"delete from tsawal where id=1"_qs);
        holdQueueRow(db(), db().scalar(u"select min(id) from tantrian"_qs).toLongLong(),
                     u"IDTRX = 0000000001 => Execution failed: ERROR 1146: no table"_qs, Refused);
        db().execute(u"insert into tantriangagal(idtrx,teks,alasan,tgl) values('0000000009',:t,"
                     "'ERROR 1452',:d)"_qs,
                     {{u":t"_qs, syncRequestUrl(state.BaseUrl, u"update lama set y=2"_qs,
                                                u"exec"_qs, u"0000000009"_qs)},
                      {u":d"_qs, db().dialect().dateTime(Refused)}});
    }
};

// The held row first, red, with its error and what to do; then the row set aside. Another
// level sees only that sending stopped: the statements carry password hashes and members'
// data.
TEST_P(FailedRowsTab, OnlyALevelOneUserActsOnARefusedRow)
{
    const QString stopped =
        u"Pengiriman ke database pusat berhenti. Hubungi pemilik (user level 1)."_qs;
    for (const QString &level : {u"2"_qs, u"1"_qs}) {
        SCOPED_TRACE(level.toStdString());
        const bool owner = level == u"1";
        state.UserLevel = level;
        TFPeringatan window;
        ASSERT_EQ(window.DBGrid4->rowCount(), 2);
        EXPECT_EQ(window.DBGrid4->item(0, 0)->text(), u"0000000001"_qs);
        EXPECT_FALSE(window.DBGrid4->item(0, 1)->text().isEmpty());
        EXPECT_EQ(window.DBGrid4->item(0, 2)->text(),
                  owner ? u"update tidakada set x=1"_qs : stopped);
        EXPECT_EQ(window.DBGrid4->item(0, 3)->text().contains(u"--upgrade-central-database"_qs),
                  owner);
        EXPECT_EQ(window.DBGrid4->item(1, 2)->text(), owner ? u"update lama set y=2"_qs : stopped);
        for (int row = 0; !owner && row < 2; ++row) {
            for (int col = 0; col < 4; ++col)
                EXPECT_FALSE(window.DBGrid4->item(row, col)->text().contains(u"update"_qs))
                    << row << ',' << col;
        }
        for (QPushButton *button : {window.BtnKirimUlang, window.BtnBuang}) {
            EXPECT_EQ(button->isEnabled(), owner);
            EXPECT_EQ(button->toolTip(), owner ? QString() : u"Hanya user level 1"_qs);
        }
    }
    // A click that reaches the handler anyway does nothing for another level.
    state.UserLevel = u"2"_qs;
    TFPeringatan window;
    window.BtnKirimUlangClick();
    window.BtnBuangClick();
    EXPECT_TRUE(heldQueueRow(db()));
    EXPECT_EQ(window.DBGrid4->rowCount(), 2);
}

// The held row goes again in its own place, first; the row set aside goes after the newer
// writes, which the question says.
TEST_P(FailedRowsTab, ResendInPlaceAndAtTheEnd)
{
    state.UserLevel = u"1"_qs;
    TFPeringatan window;
    dialogs.answerYes();
    window.BtnKirimUlangClick();
    EXPECT_FALSE(heldQueueRow(db()));
    EXPECT_EQ(queuedStatements(db()),
              (QStringList{u"update tidakada set x=1"_qs, u"delete from tsawal where id=1"_qs}));
    ASSERT_EQ(window.DBGrid4->rowCount(), 1);
    window.DBGrid4->selectRow(0);
    dialogs.answerYes();
    window.BtnKirimUlangClick();
    EXPECT_TRUE(dialogs.last().contains(u"setelah data yang lebih baru"_qs));
    EXPECT_EQ(queuedStatements(db()).last(), u"update lama set y=2"_qs);
    EXPECT_EQ(window.DBGrid4->rowCount(), 0);
}

TEST_P(FailedRowsTab, DropKeepsTheRecordAndLetsTheRestGo)
{
    state.UserLevel = u"1"_qs;
    TFPeringatan window;
    dialogs.answerNo();
    window.BtnBuangClick();
    EXPECT_EQ(window.DBGrid4->rowCount(), 2) << "dropped without the user's yes";
    EXPECT_TRUE(dialogs.last().contains(u"database pusat tidak memilikinya"_qs));
    dialogs.answerYes();
    window.BtnBuangClick();
    EXPECT_EQ(window.DBGrid4->rowCount(), 1);
    EXPECT_EQ(queuedStatements(db()), QStringList{u"delete from tsawal where id=1"_qs});
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal where tindakan<>''"_qs),
              QStringList{u"buang"_qs});
    EXPECT_EQ(column(db(), u"select userid from tantriangagal where tindakan<>''"_qs),
              QStringList{u"admin"_qs});
}

// A held row whose earlier send may have run (its reply never came) may be held centrally
// already: "Buang" says so instead of saying central does not have it.
TEST_P(FailedRowsTab, DropSaysWhetherTheCentralDatabaseMayHoldTheRow)
{
    const struct {
        const char *name;
        bool mayHaveRun;
        QString said;
        QString notSaid;
    } cases[] = {
        {"never run", false, u"database pusat tidak memilikinya"_qs,
         u"mungkin sudah dijalankan"_qs},
        {"may have run", true,
         u"Data ini mungkin sudah dijalankan di database pusat pada pengiriman sebelumnya"_qs,
         u"tidak memilikinya"_qs},
    };
    state.UserLevel = u"1"_qs;
    const qint64 held = db().scalar(u"select min(id) from tantrian"_qs).toLongLong();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        holdQueueRow(db(), held, u"IDTRX = 0000000001 => Execution failed: ditolak"_qs, Refused,
                     c.mayHaveRun);
        TFPeringatan window;
        dialogs.answerNo();
        window.BtnBuangClick();
        EXPECT_TRUE(dialogs.last().contains(c.said)) << dialogs.last().toStdString();
        EXPECT_FALSE(dialogs.last().contains(c.notSaid)) << dialogs.last().toStdString();
        EXPECT_TRUE(heldQueueRow(db()));
    }
}

// The window over a station whose link to the central endpoint runs, with a level-1 user:
// the program opens it itself when a row is first held.
class HeldWhileOpen : public SyncStation {
protected:
    void SetUp() override
    {
        SyncStation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLocalTables(
            {u"tm_barang"_qs, u"tjual_m"_qs, u"tmember"_qs, u"tbeli_m"_qs, u"tsupplier"_qs});
        station().UserLevel = u"1"_qs;
        station().UserId = u"admin"_qs;
    }

    ScriptedDialogs dialogs;
};

// Filled when the row was held, the window outlives a try of it whose reply never came, so
// central may hold it now: "Buang" asks about the row as it is when pressed.
TEST_P(HeldWhileOpen, DropAsksAboutTheRowAsItIsWhenPressed)
{
    using Fault = CentralEndpoint::Fault;
    endpoint().misbehave({Fault::Failed, u"1054"_qs}); // a central database behind: tried again
    endpoint().misbehave({Fault::Hang});
    station().QueueRemoteSql(u"update tsupplier set alamat='Jalan'"_qs);
    auto sync = makeSync(Patient); // a reply slowed by a busy machine is not taken as lost
    sync->Timer3->start();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    TFPeringatan window;
    ASSERT_EQ(window.DBGrid4->rowCount(), 1);
    ASSERT_TRUE(waitFor([&] { return endpoint().received().size() == 2; }))
        << "the row was not tried again";
    sync.reset(); // the try is out, its reply never comes
    dialogs.answerNo();
    window.BtnBuangClick();
    EXPECT_TRUE(dialogs.last().contains(u"mungkin sudah dijalankan di database pusat"_qs))
        << dialogs.last().toStdString();
    EXPECT_TRUE(heldQueueRow(db()));
}

class WarningsWindow : public StationTest {};

// What stops the link to the central endpoint shows above the refused rows, to every level,
// and nothing shows while nothing stops it.
TEST_P(WarningsWindow, WhatStopsTheCentralLinkShowsAboveTheRefusedRows)
{
    const QString record = u"catatan kiriman tidak dapat ditulis: Tidak dapat menulis X"_qs;
    const QString poll = u"Perintah pusat terlalu besar: balasannya lebih dari 10 MB"_qs;
    const struct {
        const char *name;
        QString sendHeld, pollRefused, shown;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"the record of sends", record, {}, record},
        {"both", record, poll, record + u'\n' + poll},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.SendHeldReason = c.sendHeld;
        state.PollRefusedReason = c.pollRefused;
        TFPeringatan window;
        EXPECT_EQ(window.lblSinkron->isHidden(), c.shown.isEmpty());
        EXPECT_EQ(window.lblSinkron->text(), c.shown);
    }
}

// A stock below its minimum reads as the desktop writes numbers.
TEST_P(WarningsWindow, TheStockLimitShowsNumbersInTheDesktopsForm)
{
    db().execute(u"insert into tm_barang(kodebrg,namabrg,stokakhir,stokmin,satuan) "
                 "values('KOPI','KOPI SACHET',1.5,2.5,'PCS')"_qs);
    const LocaleScope desktop(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    TFPeringatan window;
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), u"1,5"_qs);
    EXPECT_EQ(window.DBGrid1->item(0, 3)->text(), u"2,5"_qs);
}

// The main window of a Server station with online sync, a level-1 user at it.
class HeldOnTheMainWindow : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        {
            auto ini = writeConnectionIni(work.path());
            ini->setValue(u"Koneksi"_qs, u"KonekDBweb"_qs, u"Yes"_qs);
            ini->setValue(u"Koneksi"_qs, u"Urlweb"_qs, u"http://127.0.0.1:9/sinkron.php"_qs);
            ini->setValue(u"Koneksi"_qs, u"KDCabang"_qs, u"B01"_qs);
            ini->setValue(u"Binding"_qs, u"sts"_qs, u"Server"_qs);
        }
        window = std::make_unique<TFutama>(work.path());
        ASSERT_TRUE(window->DbReady);
        ASSERT_TRUE(window->Sync);
        window->UserId = u"admin"_qs;
        window->UserLevel = u"1"_qs;
    }

    QTemporaryDir work;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFutama> window;
};

// Central refuses the copy of a new user: the box and the refused rows' grid quote the
// statement with the password hash masked and the rest readable; the queue keeps the hash.
TEST_P(HeldOnTheMainWindow, ARefusedNewUserShowsNoPasswordHash)
{
    Database &db = window->CN1;
    ASSERT_EQ(addUser(db, {u"kasir"_qs, u"Kasir Pagi"_qs, u"rahasia"_qs, u"2"_qs},
                      window->BranchCode, requestQueue()),
              UserSave::Saved);
    const QString hash =
        db.scalar(u"select password from tuser where userid='kasir'"_qs).toString();
    ASSERT_TRUE(hash.startsWith(u"$argon2"_qs)) << hash.toStdString();
    ASSERT_EQ(queuedStatements(db).size(), 1);
    ASSERT_TRUE(queuedStatements(db).first().contains(hash));
    holdQueueRow(db, db.scalar(u"select min(id) from tantrian"_qs).toLongLong(),
                 u"IDTRX = 0000000001 => Execution failed: ERROR 1062: Duplicate entry"_qs,
                 Refused);

    QString inGrid;
    {
        ModalScript modals;
        modals.then(u"FPeringatan"_qs, [&](QWidget *shown) {
            auto *warnings = static_cast<TFPeringatan *>(shown);
            inGrid = warnings->DBGrid4->item(0, 2)->text();
            warnings->reject();
        });
        Q_EMIT window->Sync->queueHeld();
        QCoreApplication::processEvents();
    }
    const QString statement =
        u"insert into tuser (userid,username,password,kodecabang,"
        "userlevel) values ('B01-kasir','Kasir Pagi','********','B01','2')"_qs;
    EXPECT_EQ(inGrid.toStdString(), statement.toStdString());
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().join(u'\n').toStdString();
    const QString box = dialogs.last();
    EXPECT_TRUE(box.startsWith(u"warning: Database pusat menolak data ini"_qs))
        << box.toStdString();
    EXPECT_TRUE(box.contains(statement)) << box.toStdString();
    EXPECT_FALSE(box.contains(hash)) << box.toStdString();
    EXPECT_TRUE(queuedStatements(db).first().contains(hash));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(HeldOnTheMainWindow);
INSTANTIATE_FOR_BOTH_PROTOCOLS(FailedRowsTab);
INSTANTIATE_FOR_BOTH_PROTOCOLS(WarningsWindow);
INSTANTIATE_FOR_BOTH_PROTOCOLS(HeldWhileOpen);

} // namespace
