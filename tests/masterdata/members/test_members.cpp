/*
 * Tests the member maintenance window TFDataMember over two sales people, two members, and the
 * walk-in member with id 1 that the database already holds. One panel serves both new entries and
 * edits: BitBtn4Click loads the current grid row and turns the save button into Update, and a save
 * turns it back to Simpan. Each write to tmember is also queued as a statement in tantrian, with
 * ids and sales codes prefixed B1-, unless OnlineSync is off. When queuing fails, nothing stays
 * written. Other tests cover deletion rules, search, sorting, export and keyboard flow.
 */
#include "MembersFixture.h"

#include "BusyMachine.h"
#include "FileReadBack.h"
#include "SqlGridModel.h"
#include "UnixTime.h"
#include "udatamember.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MembersWindow : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSales(u"S01"_qs, u"Budi"_qs);
        addSales(u"S02"_qs, u"Citra"_qs);
        addMember(u"M01"_qs, u"Ani"_qs, u"Jl. Anggrek 1"_qs, u"S01"_qs);
        addMember(u"M02"_qs, u"Bayu"_qs, u"Jl. Bougenville 2"_qs, u"S02"_qs);
        window = std::make_unique<TFDataMember>();
    }

    // Fills only the id, the name and the sales code; every other panel field keeps what the
    // window set.
    void typeNew(const QString &id, const QString &name, const QString &sales = u"S01"_qs)
    {
        window->EID->setText(id);
        window->eNama->setText(name);
        window->cbKodeSales->setEditText(sales);
    }

    // Moves the cursor to the row with that id and presses Edit. An id not in the grid leaves the
    // cursor unchanged before the press.
    void edit(const QString &id)
    {
        for (int r = 0; r < window->gridModel()->rowCount(); ++r) {
            if (window->gridModel()->text(r, u"idmember"_qs) == id)
                window->DBGrid1->setCurrentIndex(window->gridModel()->index(r, 0));
        }
        window->BitBtn4Click();
    }

    // The Yes answer is queued before the click because the save asks for confirmation.
    void save()
    {
        dialog().answerYes();
        window->BtnSimpanClick();
    }

    QString currentId() const
    {
        return window->gridModel()->text(window->DBGrid1->currentIndex().row(), u"idmember"_qs);
    }

    QStringList ids() { return column(db(), u"select idmember from tmember order by idmember"_qs); }

    // Inserts a sale with status Asli. A Tempo sale whose paid value is below its value counts as
    // open credit in the deletion test.
    void addSale(int number, const QString &member, const QString &payment, int value, int paid)
    {
        db().execute(u"insert into tjual_m(nojual,idmember,tipebayar,sts,nilaijual,nilaibayar) "
                     "values(:n,:m,:t,'Asli',:v,:p)"_qs,
                     {{u":n"_qs, number},
                      {u":m"_qs, member},
                      {u":t"_qs, payment},
                      {u":v"_qs, value},
                      {u":p"_qs, paid}});
    }

    std::unique_ptr<TFDataMember> window;
};

TEST_P(MembersWindow, AddsAMemberWithItsNoteAndCentralCopyThenShowsIt)
{
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 3"_qs); // with the walk-in member
    EXPECT_EQ(window->cbKodeSales->currentText(), u"1"_qs);
    // The apostrophe in the name checks quoting in the queued SQL. Typing S01 looks the code up
    // and shows its sales name.
    typeNew(u"M10"_qs, u"Dewi O'Hara"_qs);
    EXPECT_EQ(window->LblNamaSales->text(), u"Budi"_qs);
    // A two-line note is stored with its first line quoted and the lines joined by a comma.
    window->egol->setPlainText(u"Jl. Mawar 1\nPagi"_qs);
    window->CbKategori->setCurrentText(u"Harga 2"_qs);
    window->EKel->setText(u"5000"_qs);
    window->CheckBox1->setChecked(true);
    save();

    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Simpan Data Pelanggan : M10/Dewi O'Hara?"_qs});
    EXPECT_EQ(column(db(), u"select kodepos from tmember where idmember='M10'"_qs),
              QStringList{u"\"Jl. Mawar 1\",Pagi"_qs});
    EXPECT_EQ(memberField(u"M10"_qs, u"kategori"_qs), u"Harga 2"_qs);
    EXPECT_EQ(memberField(u"M10"_qs, u"hadiah"_qs), u"1"_qs);
    EXPECT_EQ(memberField(u"M10"_qs, u"poin"_qs), u"0"_qs);
    EXPECT_EQ(memberField(u"M10"_qs, u"urut"_qs), u"0"_qs);
    EXPECT_TRUE(db().scalar(u"select tgllahir from tmember where idmember='M10'"_qs).isNull());
    // The queued copy lists every column. Ids and the sales code carry the B1- prefix, kodecabang
    // is B1 and the apostrophe is doubled. The note's quotes are backslash-escaped, untouched text
    // fields default to -, and the birth date is null.
    EXPECT_EQ(
        queuedStatements(),
        QStringList{u"insert into tmember(email,idmember,hadiah,namamember,alamat,kota,"
                    "kodepos,telp,kategori,kodecabang,kelpoin,nik,tgllahir,kodesales) "
                    "values('0','B1-M10','1','Dewi O''Hara','-','-',"
                    "'\\\"Jl. Mawar 1\\\",Pagi','-','Harga 2','B1','5000','',null,'B1-S01')"_qs});
    // The new member becomes the current grid row.
    EXPECT_EQ(currentId(), u"M10"_qs);
    // The panel starts afresh.
    EXPECT_TRUE(window->EID->text().isEmpty());
    EXPECT_EQ(window->Ealamat->text(), u"-"_qs);
    EXPECT_EQ(window->egol->toPlainText(), u"-"_qs);
    EXPECT_EQ(window->EKel->text(), u"0"_qs);
    EXPECT_EQ(window->cbKodeSales->currentText(), u"1"_qs);
    EXPECT_FALSE(window->CheckBox1->isChecked());
}

TEST_P(MembersWindow, AnEmptyIdBecomesTheUnixSecondsAndStaysWhenTheAnswerIsNo)
{
    // With no id typed, EID gets the Unix time in seconds before the question. The answer No keeps
    // that id in the box and stores nothing.
    typeNew(QString(), u"Eka"_qs);
    dialog().answerNo();
    window->BtnSimpanClick();
    const QString expected =
        QString::number(toUnixTime(QDateTime(QDate(2026, 3, 10), QTime(3, 0))));
    EXPECT_EQ(window->EID->text(), expected);
    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Simpan Data Pelanggan : "_qs + expected + u"/Eka?"_qs);
    EXPECT_EQ(ids().size(), 3);
}

TEST_P(MembersWindow, RefusesIncompleteEntriesUnknownSalesAndTakenIds)
{
    // Each case fails one check, and the id M20 is free, so only the stated fault is reported.
    // None of the cases writes a row or queues a statement.
    struct Case {
        const char *id, *name, *spend, *sales, *message;
    } cases[] = {
        {"M20", "", "0", "S01", "info: Data Anda belum lengkap!\nNama belum diisi."},
        {"M20", "Eka", "", "S01", "info: Data Anda belum lengkap!\nKelipatan Poin belum diisi."},
        {"M20", "Eka", "0", "", "info: Data Anda belum lengkap!\nKode Sales belum diisi."},
        {"M20", "Eka", "0", "S99", "info: Kode Sales: S99 Tidak Ditemukan!"},
        {"M01", "Eka", "0", "S01", "info: ID Member M01 sudah ada!"},
    };
    for (const Case &c : cases) {
        dialog().clear();
        typeNew(QString::fromLatin1(c.id), QString::fromLatin1(c.name),
                QString::fromLatin1(c.sales));
        window->EKel->setText(QString::fromLatin1(c.spend));
        window->BtnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.message)}) << c.message;
    }
    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M01"_qs, u"M02"_qs}));
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(MembersWindow, ANewShopSavesAMemberWithTheWindowsDefaults)
{
    // With just a name typed, the id is generated and the sales code keeps its default 1. On
    // failure, the messages shown are printed.
    window->eNama->setText(u"Eka"_qs);
    save();
    EXPECT_EQ(column(db(), u"select kodesales from tmember where namamember='Eka'"_qs),
              QStringList{u"1"_qs})
        << dialog().shown().join(u'|').toStdString();
}

TEST_P(MembersWindow, AnUpdateWritesOnlyWhatChangedInTheLoadedMember)
{
    // Loading M01 records it as the member being edited, and its loaded values are what the update
    // compares against.
    edit(u"M01"_qs);
    EXPECT_EQ(window->EditedId(), u"M01"_qs);
    EXPECT_EQ(window->BtnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(window->eNama->text(), u"Ani"_qs);
    // Meanwhile the sales window stores a messaging number and a note, and the cursor moves.
    db().execDirect(u"update tmember set telp='0812',kodepos='baru' where idmember='M01'"_qs);
    // Moving the cursor to row 2, M02, does not change which member is saved.
    window->DBGrid1->setCurrentIndex(window->gridModel()->index(2, 0));
    window->eNama->setText(u"Ani Lestari"_qs);
    window->cbKodeSales->setEditText(u"S02"_qs);
    save();

    EXPECT_EQ(dialog().last(), u"confirm: Yakin Update Data Pelanggan : M01/Ani Lestari?"_qs);
    EXPECT_EQ(memberField(u"M01"_qs, u"namamember"_qs), u"Ani Lestari"_qs);
    EXPECT_EQ(memberField(u"M01"_qs, u"telp"_qs), u"0812"_qs);
    EXPECT_EQ(memberField(u"M01"_qs, u"kodepos"_qs), u"baru"_qs);
    EXPECT_EQ(memberField(u"M02"_qs, u"namamember"_qs), u"Bayu"_qs);
    // Only the name and the sales code differ from the loaded values. So telp and kodepos, changed
    // elsewhere, survive, and the queued update sets just those two.
    EXPECT_EQ(queuedStatements(),
              QStringList{u"update tmember set namamember='Ani Lestari',kodesales='B1-S02' "
                          "where idmember='B1-M01'"_qs});
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
}

TEST_P(MembersWindow, ANewIdIsCarriedToEveryTableThatNamesTheMember)
{
    // M01 is named in a sale, a deposit history row and a point exchange before its id is changed
    // to M11.
    addSale(7, u"M01"_qs, u"Lunas"_qs, 1000, 1000);
    db().execute(u"insert into thistorydep(id,idmember,masuk) values(1,'M01',500)"_qs);
    db().execute(u"insert into ttukarpoin(id,idmember,awal) values(1,'M01',10)"_qs);
    edit(u"M01"_qs);
    window->EID->setText(u"M11"_qs);
    save();

    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M02"_qs, u"M11"_qs}));
    for (const char *table : {"tjual_m", "thistorydep", "ttukarpoin"})
        EXPECT_EQ(column(db(), u"select idmember from "_qs + QLatin1StringView(table)),
                  QStringList{u"M11"_qs})
            << table;
    const QStringList queued = queuedStatements();
    ASSERT_FALSE(queued.isEmpty());
    // The tmember rename is queued first; the other renames are checked only for presence.
    EXPECT_EQ(queued[0], u"update tmember set idmember='B1-M11' where idmember='B1-M01'"_qs);
    EXPECT_TRUE(
        queued.contains(u"update tjual_m set idmember='B1-M11' where idmember='B1-M01'"_qs));
    EXPECT_TRUE(
        queued.contains(u"update thistorydep set idmember='B1-M11' where idmember='B1-M01'"_qs));
    // The point exchanges have no central copy.
    for (const QString &statement : queued)
        EXPECT_FALSE(statement.contains(u"ttukarpoin"_qs)) << statement.toStdString();
}

TEST_P(MembersWindow, AFailedCentralCopyLeavesNothingWritten)
{
    addSale(7, u"M01"_qs, u"Lunas"_qs, 1000, 1000);
    // Dropping the queue table makes every queued write fail.
    db().execDirect(u"drop table tantrian"_qs);
    typeNew(u"M10"_qs, u"Eka"_qs);
    save();
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs));
    EXPECT_EQ(window->EID->text(), u"M10"_qs); // kept for another try
    edit(u"M01"_qs);
    window->EID->setText(u"M11"_qs);
    save();
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs));
    // Neither the new M10 nor the rename to M11 stays. The sale still names M01, and the window is
    // still in Update mode.
    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M01"_qs, u"M02"_qs}));
    EXPECT_EQ(column(db(), u"select idmember from tjual_m"_qs), QStringList{u"M01"_qs});
    EXPECT_EQ(window->BtnSimpan->text(), u"Update"_qs);
}

TEST_P(MembersWindow, TheWalkInMemberKeepsItsIdAndIsNeverDeleted)
{
    // Changing the walk-in member's id to 2 is refused with a message and no question. Setting it
    // back to 1 lets the name change save.
    edit(u"1"_qs);
    window->EID->setText(u"2"_qs);
    window->BtnSimpanClick();
    window->EID->setText(u"1"_qs);
    window->eNama->setText(u"Umum"_qs);
    save();
    window->DBGrid1->setCurrentIndex(window->gridModel()->index(0, 0));
    ASSERT_EQ(currentId(), u"1"_qs);
    // Deleting the walk-in member is refused too; the three messages appear in this order.
    window->BtnHapusClick();

    EXPECT_EQ(dialog().shown(),
              (QStringList{u"info: ID Member 1 (pelanggan umum) tidak dapat diganti!"_qs,
                           u"confirm: Yakin Update Data Pelanggan : 1/Umum?"_qs,
                           u"info: ID Member 1 adalah pelanggan umum, tidak dapat dihapus!"_qs}));
    EXPECT_EQ(memberField(u"1"_qs, u"namamember"_qs), u"Umum"_qs);
    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M01"_qs, u"M02"_qs}));
}

TEST_P(MembersWindow, AMemberWithMoneyOrBusinessOpenIsNotDeleted)
{
    struct Case {
        const char *setup, *message;
    } cases[] = {
        {"update tmember set email=25000 where idmember='M02'",
         "info: Member : Bayu masih memiliki saldo deposit atau poin, tidak dapat dihapus!"},
        {"update tmember set poin=3 where idmember='M02'",
         "info: Member : Bayu masih memiliki saldo deposit atau poin, tidak dapat dihapus!"},
        {"insert into tjual_m(nojual,idmember,tipebayar,sts,nilaijual,nilaibayar) "
         "values(8,'M02','Tempo','Asli',5000,1000)",
         "info: Member : Bayu masih memiliki piutang, tidak dapat dihapus!"},
        {"insert into tpending_m(nojual,idmember) values(9,'M02')",
         "info: Member : Bayu masih memiliki penjualan pending, tidak dapat dihapus!"},
    };
    // Each pass resets balances, sales and pending sales, then applies one case. It refreshes the
    // grid with BitBtn3Click and selects row 2, which is M02, after the walk-in member and M01.
    for (const Case &c : cases) {
        db().execDirect(u"update tmember set email=0,poin=0"_qs);
        db().execDirect(u"delete from tjual_m"_qs);
        db().execDirect(u"delete from tpending_m"_qs);
        db().execDirect(QString::fromLatin1(c.setup));
        window->BitBtn3Click();
        window->DBGrid1->setCurrentIndex(window->gridModel()->index(2, 0));
        dialog().clear();
        window->BtnHapusClick();
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.message)}) << c.setup;
    }
    // A paid credit sale and a cancelled one owe nothing: the member goes, its sales stay.
    db().execDirect(u"delete from tpending_m"_qs);
    // Here the paid sale owes 0, and the cancelled sale's open 5000 is not counted.
    addSale(10, u"M02"_qs, u"Tempo"_qs, 5000, 5000);
    addSale(11, u"M02"_qs, u"Tempo"_qs, 5000, 0);
    db().execDirect(u"update tjual_m set sts='Dibatalkan' where nojual=11"_qs);
    dialog().clear();
    dialog().answerYes();
    window->BtnHapusClick();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Hapus Data Member : Bayu?"_qs});
    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M01"_qs}));
    EXPECT_EQ(queuedStatements(), QStringList{u"delete from tmember where idmember='B1-M02'"_qs});
    EXPECT_EQ(column(db(), u"select count(*) from tjual_m"_qs), QStringList{u"2"_qs});
}

TEST_P(MembersWindow, NothingIsQueuedWithTheOnlineSyncOff)
{
    // With OnlineSync off, the add, the rename and the delete still change the table but leave
    // tantrian empty.
    state().OnlineSync = false;
    typeNew(u"M10"_qs, u"Eka"_qs);
    save();
    edit(u"M10"_qs);
    window->EID->setText(u"M12"_qs);
    save();
    edit(u"M12"_qs);
    window->BtnHapusClick(); // "Batal" first
    // Row 3 is M12, after 1, M01 and M02.
    window->DBGrid1->setCurrentIndex(window->gridModel()->index(3, 0));
    ASSERT_EQ(currentId(), u"M12"_qs);
    dialog().answerYes();
    window->BtnHapusClick();
    EXPECT_EQ(ids(), (QStringList{u"1"_qs, u"M01"_qs, u"M02"_qs}));
    EXPECT_EQ(column(db(), u"select count(*) from tantrian"_qs), QStringList{u"0"_qs});
}

TEST_P(MembersWindow, TheBirthDateIsKeptUnderMysqlOnlyAndAnEmptyOneIsNull)
{
    // Under other dialects the box and the grid's column 10 are hidden, and nothing more is
    // checked.
    if (!db().dialect().isMySql()) {
        EXPECT_TRUE(window->ctlahir->isHidden());
        EXPECT_TRUE(window->DBGrid1->isColumnHidden(10));
        return;
    }
    edit(u"M01"_qs);
    // Checking the box enables the date editor. The date is stored and loads back checked, and
    // unchecking the box stores null.
    window->ctlahir->setChecked(true);
    EXPECT_TRUE(window->TLahir->isEnabled());
    window->TLahir->setDate(QDate(1990, 5, 17));
    save();
    EXPECT_EQ(db().scalar(u"select tgllahir from tmember where idmember='M01'"_qs).toDate(),
              QDate(1990, 5, 17));

    edit(u"M01"_qs);
    EXPECT_TRUE(window->ctlahir->isChecked());
    EXPECT_EQ(window->TLahir->date(), QDate(1990, 5, 17));
    window->ctlahir->setChecked(false);
    save();
    EXPECT_TRUE(db().scalar(u"select tgllahir from tmember where idmember='M01'"_qs).isNull());
    // Queued dates use year/month/day with slashes, and an unchecked box queues null.
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tmember set tgllahir='1990/05/17' where idmember='B1-M01'"_qs,
                           u"update tmember set tgllahir=null where idmember='B1-M01'"_qs}));
}

TEST_P(MembersWindow, SearchesTheChosenColumnAndSorts)
{
    db().execDirect(u"update tmember set nik='3201' where idmember='M02'"_qs);
    // Returns the ids of the shown grid rows in display order.
    const auto shown = [&] {
        QStringList found;
        for (int r = 0; r < window->gridModel()->rowCount(); ++r)
            found << window->gridModel()->text(r, u"idmember"_qs);
        return found;
    };
    struct Case {
        const char *entry, *typed;
        QStringList expected;
    } cases[] = {
        {"Nama Pelanggan", "ayu", {u"M02"_qs}},       {"Alamat", "Anggrek", {u"M01"_qs}},
        {"Nama Sales", "Citra", {u"M02"_qs}},         {"NIK", "320", {u"M02"_qs}},
        {"Kode Sales", "S0", {u"M01"_qs, u"M02"_qs}},
    };
    // cbCari picks the column the typed text is matched in. ayu matches inside Bayu, 320 inside
    // the NIK 3201, and S0 matches both sales codes but not the walk-in member.
    for (const Case &c : cases) {
        window->eCari->clear();
        window->cbCari->setCurrentText(QString::fromLatin1(c.entry));
        QTest::keyClicks(window->eCari, QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(), c.expected) << c.entry;
    }
    // The search for S0 stays in force. With SortAscending set, clicking title 2 sorts by name
    // descending, so Bayu's M02 comes before Ani's M01.
    state().SortAscending = true;
    window->DBGrid1TitleClick(2); // by name, now descending
    EXPECT_EQ(shown(), (QStringList{u"M02"_qs, u"M01"_qs}));
    // BitBtn3Click clears the search and lists all three members again.
    window->BitBtn3Click();
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 3"_qs);
    EXPECT_TRUE(window->eCari->text().isEmpty());
}

TEST_P(MembersWindow, ExportsEveryColumnOfTheShownRows)
{
    // The comma in the note must reach the cell unchanged, and the email value 25000 must show in
    // column 11.
    db().execDirect(u"update tmember set email=25000,kodepos='a,b' where idmember='M01'"_qs);
    window->BitBtn3Click();
    const QString path = workFolder() + u"/member.xlsx"_qs;
    // The save-file dialog is answered with this path ahead of the click.
    dialog().answerFile(path);
    window->BitBtn6Click();
    const WorkbookContents book = readWorkbook(path);

    EXPECT_EQ(book.sheetNames, QStringList{u"My Worksheet"_qs});
    // Row 0 holds the title in column 2, row 2 holds the headers, and the data starts at row 3.
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Member"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"No. Urut ID"_qs);
    EXPECT_EQ(book.cells.value({2, 15}), u"NIK"_qs);
    const int m01 = 4; // after the walk-in member
    EXPECT_EQ(book.cells.value({m01, 1}), u"M01"_qs);
    EXPECT_EQ(book.cells.value({m01, 6}), u"a,b"_qs);
    EXPECT_EQ(book.cells.value({m01, 9}), u"Budi"_qs);
    EXPECT_EQ(book.cells.value({m01, 11}), u"25000"_qs);
}

TEST_P(MembersWindow, EnterMovesThroughThePanelAndSavesInTheSalesCode)
{
    // Key clicks need an active window with focus, so the window is shown and waited for first.
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    window->EID->setFocus();
    QTest::keyClicks(window->EID, u"M30"_qs);
    QTest::keyClick(window->EID, Qt::Key_Return);
    QTest::keyClicks(window->eNama, u"Fajar"_qs);
    // Return moves from each field to the next, ending in EKel.
    for (QWidget *w :
         std::initializer_list<QWidget *>{window->eNama, window->Ealamat, window->EKota,
                                          window->Etelp, window->Enik, window->CbKategori})
        QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(window->EKel->hasFocus());
    EXPECT_EQ(window->EKel->selectedText(), u"0"_qs); // typing replaces the default
    QTest::keyClicks(window->EKel, u"abc750"_qs);     // only digits are taken
    EXPECT_EQ(window->EKel->text(), u"750"_qs);
    QTest::keyClick(window->EKel, Qt::Key_Return);
    EXPECT_TRUE(window->cbKodeSales->hasFocus());
    // Return in the sales combo's line edit saves after the Yes answer and puts the focus back on
    // EID.
    QTest::keyClicks(window->cbKodeSales->lineEdit(), u"S02"_qs);
    dialog().answerYes();
    QTest::keyClick(window->cbKodeSales->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(memberField(u"M30"_qs, u"kodesales"_qs), u"S02"_qs);
    // kelpoin is compared as a number, so its stored text form does not matter.
    EXPECT_EQ(memberField(u"M30"_qs, u"kelpoin"_qs).toDouble(), 750.0);
    EXPECT_TRUE(window->EID->hasFocus());
}

// Titles such as "No. Urut ID" and "Kelipatan Poin" are wider than the widths the grid
// declares: every column still shows its title whole.
TEST_P(MembersWindow, EveryColumnShowsItsTitleWhole)
{
    // Hidden columns are skipped; each visible one must be at least as wide as its header's size
    // hint.
    const QTableView *grid = window->DBGrid1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c)) {
            EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
                << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
    }
}

// Instantiates the parameterized MembersWindow tests.
INSTANTIATE_FOR_BOTH_PROTOCOLS(MembersWindow);

} // namespace
