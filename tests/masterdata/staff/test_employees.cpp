/*
 * Drives the employee master window against a database seeded with P01 Budi (Kasir) and P02 Sari
 * (Gudang). It checks what a save does to the local tpegawai table, to the statements queued for
 * the central copy, to the confirmation and info dialogs, and to the window's title list, count
 * label and edits. Each test either fills the edits through type or loads a grid row with
 * BitBtn4Click. It then scripts the next confirmation answer through dialog() and calls the
 * window's slot directly, so no event loop or visible window is needed.
 */
#include "MasterDataFixture.h"

#include "udatapegawai.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EmployeesWindow : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Seeding only runs when the base setup neither skipped the test nor failed fatally, so
        // nothing touches db() after the fixture gave up.
        if (IsSkipped() || HasFatalFailure())
            return;
        addEmployee(u"P01"_qs, u"Budi"_qs, u"Kasir"_qs);
        addEmployee(u"P02"_qs, u"Sari"_qs, u"Gudang"_qs);
        // The window is built after the inserts, so its grid, its count label ("Jumlah Data = 2")
        // and its title list start from the two seeded employees.
        window = std::make_unique<TFDataPegawai>();
    }

    void addEmployee(const QString &code, const QString &name, const QString &title)
    {
        // Address and phone are fixed at 'Jl. A' and empty; the rename test expects exactly these
        // loaded values back in its queued update.
        db().execute(u"insert into tpegawai(kodepegawai,namapegawai,alamat,telp,jabatan) "
                     "values(:k,:n,'Jl. A','',:j)"_qs,
                     {{u":k"_qs, code}, {u":n"_qs, name}, {u":j"_qs, title}});
    }

    // Address and phone are always the same here, so tests vary only code, name and title;
    // setEditText lets the title be one the combo does not list yet.
    void type(const QString &code, const QString &name, const QString &title)
    {
        window->EKode->setText(code);
        window->eNama->setText(name);
        window->Ealamat->setText(u"Jl. Baru"_qs);
        window->Etelp->setText(u"0812"_qs);
        window->cbJabatan->setEditText(title);
    }

    // Reads the combo's items in order; the expected lists are alphabetical, e.g. Gudang before
    // Kasir before Sopir.
    QStringList titles() const
    {
        QStringList items;
        for (int i = 0; i < window->cbJabatan->count(); ++i)
            items << window->cbJabatan->itemText(i);
        return items;
    }

    // Rebuilt for every test by SetUp, so no edit or mode carries over between tests.
    std::unique_ptr<TFDataPegawai> window;
};

TEST_P(EmployeesWindow, AddsAnEmployeeWhoseTitleJoinsTheList)
{
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(titles(), (QStringList{u"Gudang"_qs, u"Kasir"_qs}));
    EXPECT_TRUE(window->cbJabatan->currentText().isEmpty());

    type(u"P03"_qs, u"Tono"_qs, u"Sopir"_qs);
    // The answer must be scripted before the click, because the save asks for confirmation before
    // it writes anything.
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Pegawai : Tono?"_qs});
    EXPECT_EQ(column(db(), u"select jabatan from tpegawai where kodepegawai='P03'"_qs),
              QStringList{u"Sopir"_qs});
    // The queued copy prefixes the code with 'B1-' and writes the same 'B1' to kodecabang, while
    // the local row keeps the plain P03.
    EXPECT_EQ(queuedStatements(),
              QStringList{u"insert into tpegawai(kodepegawai,namapegawai,alamat,kodecabang,"
                          "jabatan,telp) values('B1-P03','Tono','Jl. Baru','B1','Sopir','0812')"_qs});
    // A saved title that was not listed joins the combo, and the combo's edit text is cleared
    // afterwards.
    EXPECT_EQ(titles(), (QStringList{u"Gudang"_qs, u"Kasir"_qs, u"Sopir"_qs}));
    EXPECT_TRUE(window->cbJabatan->currentText().isEmpty());
    EXPECT_TRUE(window->EKode->text().isEmpty());
    // After the save the form is emptied and the count label is refreshed from 2 to 3.
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 3"_qs);
}

TEST_P(EmployeesWindow, DuplicatesAreFoundInTheWholeTable)
{
    // Filtering to Sari hides Budi, so the two refusals below prove duplicates are looked up in
    // the table and not in the shown rows.
    QTest::keyClicks(window->eCari, u"Sari"_qs);
    ASSERT_EQ(window->gridModel()->rowCount(), 1);

    type(u"P01"_qs, u"Lain"_qs, QString());
    // No answer is scripted: both refusals come before any confirmation, so dialog() holds only
    // the two info messages.
    window->BtnSimpanClick();
    type(u"P09"_qs, u"Budi"_qs, QString());
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(), (QStringList{u"info: Kode Pegawai : P01 sudah ada!"_qs,
                                             u"info: Nama Pegawai : Budi sudah ada!"_qs}));
    EXPECT_EQ(column(db(), u"select count(*) from tpegawai"_qs), QStringList{u"2"_qs});
}

TEST_P(EmployeesWindow, ARenamedCodeUpdatesTheLoadedRowAndFollowsToThePayrollLines)
{
    // Each employee gets a payroll line, so the rename must move only P01's line and leave P02's.
    db().execute(u"insert into tpenggajian_d(id,notrx,kodepegawai,gaji) values(1,1,'P01',100)"_qs);
    db().execute(u"insert into tpenggajian_d(id,notrx,kodepegawai,gaji) values(2,1,'P02',100)"_qs);
    window->DBGrid1->setCurrentIndex(window->gridModel()->index(0, 0)); // Budi
    // Loads the current row (Budi) into the edits and puts the window into update mode.
    window->BitBtn4Click();
    EXPECT_EQ(window->cbJabatan->currentText(), u"Kasir"_qs);
    QTest::keyClicks(window->eCari, u"Sari"_qs); // the cursor now sits on another employee

    window->EKode->setText(u"P10"_qs);
    window->eNama->setText(u"Budi S."_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Update Data Pegawai : Budi S.?"_qs});
    EXPECT_EQ(column(db(), u"select kodepegawai from tpegawai order by kodepegawai"_qs),
              (QStringList{u"P02"_qs, u"P10"_qs}));
    EXPECT_EQ(column(db(), u"select kodepegawai from tpenggajian_d order by id"_qs),
              (QStringList{u"P10"_qs, u"P02"_qs}));
    // Address, phone and title come from the loaded row. The second statement exists only because
    // the code changed, and both use the prefixed old code in their where clause.
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tpegawai set kodepegawai='B1-P10',namapegawai='Budi S.',"
                           "alamat='Jl. A',telp='',jabatan='Kasir' where kodepegawai='B1-P01'"_qs,
                           u"update tpenggajian_d set kodepegawai='B1-P10' "
                           "where kodepegawai='B1-P01'"_qs}));
    // The save button text returning to "Simpan" shows the window left update mode.
    EXPECT_EQ(window->BtnSimpan->text(), u"Simpan"_qs);
}

TEST_P(EmployeesWindow, AnUpdateKeepingTheCodeLeavesThePayrollAlone)
{
    window->DBGrid1->setCurrentIndex(window->gridModel()->index(1, 0)); // Sari
    window->BitBtn4Click();
    window->cbJabatan->setEditText(u"Kepala Gudang"_qs);
    dialog().answerYes();
    window->BtnSimpanClick();

    EXPECT_EQ(column(db(), u"select jabatan from tpegawai where kodepegawai='P02'"_qs),
              QStringList{u"Kepala Gudang"_qs});
    // The code is unchanged, so only the tpegawai update is queued and tpenggajian_d is not
    // rewritten.
    EXPECT_EQ(queuedStatements().size(), 1);
}

TEST_P(EmployeesWindow, EnterInTheTitleSaves)
{
    type(u"P03"_qs, u"Tono"_qs, u"Sopir"_qs);
    dialog().answerYes();
    // Return in the title combo's own line edit triggers the same save, confirmation included.
    QTest::keyClick(window->cbJabatan->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(column(db(), u"select namapegawai from tpegawai where kodepegawai='P03'"_qs),
              QStringList{u"Tono"_qs});
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(EmployeesWindow);
