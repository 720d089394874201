/*
 * Tests importSupplierRow and importMemberRow through ImportFixture, and the supplier and member
 * windows' import buttons. A supplier row without a code is passed over silently and reading
 * continues. A row with an empty name is still imported and then ends the sheet, whereas members
 * end at the first empty id. The checks cover the log lines, the stored rows and the copies queued
 * for sync, whose codes get the "B1-" prefix.
 */
#include "ImportFixture.h"

#include "PartnerImport.h"
#include "udatamember.h"
#include "udatasupplier.h"
#include "udialogimport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PartnerImport : public ImportFixture {
protected:
    // Clicks the window's import button on the sheet and waits for the import to end.
    QString importThroughWindow(QPushButton *button, const QList<FixtureRow> &rows)
    {
        dialog().answerFile(sheet(rows));
        button->click();
        // Looks for the visible TFDialogImport among the top-level widgets, waits until its stop
        // button hides, then takes its text and closes it. With no such window, a non-fatal
        // failure is recorded and empty text is returned.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *log = qobject_cast<TFDialogImport *>(w); log && log->isVisible()) {
                while (log->BtnStop->isVisible())
                    QCoreApplication::processEvents();
                const QString text = log->Memo1->toPlainText();
                log->close();
                return text;
            }
        }
        ADD_FAILURE() << "no log window";
        return {};
    }
};

TEST_P(PartnerImport, SuppliersPassOverRowsWithoutCodeAndEndAfterAnEmptyName)
{
    addSupplier(u"S01"_qs, u"Toko Lama"_qs, u"Jl. Lama"_qs);
    const QStringList log =
        import({textRow({u"Kode"_qs, u"Nama"_qs, u"Alamat"_qs, u"Telp"_qs}),
                textRow({u"S01"_qs, u"Toko Baru"_qs, u"Jl. Baru"_qs}),
                textRow({QString(), u"Tanpa Kode"_qs, u"Jl. X"_qs}),
                {QString(u"S03"_qs), QString(u"Toko O'Neil"_qs), QString(u"Jl. C"_qs), 62811.0},
                textRow({u"S04"_qs, QString(), u"Jl. D"_qs}),
                textRow({u"S05"_qs, u"Tidak Dibaca"_qs, u"Jl. E"_qs})},
               importSupplierRow);
    // A stored supplier is logged by its code, and new ones by their name. S04 has an empty name,
    // so its line has nothing between the colon and "berhasil". S05 after it is never read.
    EXPECT_EQ(log, (QStringList{u"Kode Supplier : S01 Sudah ada!"_qs,
                                u"Nama Supplier : Toko O'Neil berhasil diimport!"_qs,
                                u"Nama Supplier :  berhasil diimport!"_qs}));
    EXPECT_EQ(column(db(), u"select kodesupplier from tsupplier order by kodesupplier"_qs),
              (QStringList{u"S01"_qs, u"S03"_qs, u"S04"_qs}));
    // The existing supplier keeps its stored name.
    EXPECT_EQ(column(db(), u"select namasupplier from tsupplier where kodesupplier='S01'"_qs),
              QStringList{u"Toko Lama"_qs});
    // The numeric phone 62811.0 is stored as "62811".
    EXPECT_EQ(column(db(), u"select telp from tsupplier where kodesupplier='S03'"_qs),
              QStringList{u"62811"_qs});
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 2);
    // The apostrophe is doubled inside the queued SQL text. Two copies are queued, for S03 and
    // S04.
    EXPECT_EQ(queued[0], u"insert into tsupplier(kodesupplier,namasupplier,alamat,kodecabang,telp) "
                         "values('B1-S03','Toko O''Neil','Jl. C','B1','62811')"_qs);
}

TEST_P(PartnerImport, MembersEndAtAnEmptyIdAndSkipABadSpendPerPoint)
{
    db().execute(u"insert into tmember(idmember,namamember) values('M1','Budi')"_qs);
    const QStringList log = import(
        {textRow({u"ID"_qs, u"Nama"_qs}), textRow({u"M1"_qs, u"Budi Baru"_qs}),
         textRow({u"M2"_qs, u"Sari"_qs, u"Jl. Mawar"_qs, u"Bandung"_qs, u"langganan, lama"_qs,
                  u"tidak dibaca"_qs, u"0812"_qs, u"Harga 2"_qs, u"S01"_qs, u"50000"_qs}),
         textRow({u"M3"_qs, u"Tono"_qs, QString(), QString(), QString(), QString(), QString(),
                  u"Harga 1"_qs, u"S01"_qs, u"lima"_qs}),
         textRow({QString(), u"Tanpa Id"_qs}), textRow({u"M5"_qs, u"Tidak Dibaca"_qs})},
        importMemberRow);
    // The existing M1 is logged with the name from the sheet, not the stored one. M3 is skipped as
    // sheet row 4 because its tenth cell is not a number.
    EXPECT_EQ(log, (QStringList{
                       u"Nama Member : Budi Baru sudah ada!"_qs,
                       u"Nama Member : Sari berhasil diimport!"_qs,
                       u"Baris 4 dilewati: Nama Member : Tono, Kolom 10 harus berupa angka!"_qs}));
    // WalkInMember is already stored before the import and sorts into this list. M3 was skipped,
    // and M5 lies past the empty id.
    EXPECT_EQ(column(db(), u"select idmember from tmember order by idmember"_qs),
              (QStringList{WalkInMember, u"M1"_qs, u"M2"_qs}));
    QSqlQuery row = db().exec(u"select alamat,kota,kodepos,telp,kategori,kodesales,kelpoin from "
                              "tmember where idmember='M2'"_qs);
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), u"Jl. Mawar"_qs);
    EXPECT_EQ(row.value(1).toString(), u"Bandung"_qs);
    // The cell with the comma is stored in kodepos, wrapped in double quotes.
    EXPECT_EQ(row.value(2).toString(), u"\"langganan, lama\""_qs);
    EXPECT_EQ(row.value(3).toString(), u"0812"_qs);
    EXPECT_EQ(row.value(4).toString(), u"Harga 2"_qs);
    EXPECT_EQ(row.value(5).toString(), u"S01"_qs);
    EXPECT_EQ(Money::fromVariant(row.value(6)), Money(50000));
    const QStringList queued = queuedStatements();
    // Only M2 is queued. The existing M1 and the skipped M3 add nothing.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith(u"insert into tmember("_qs));
    EXPECT_TRUE(queued[0].contains(u"'B1-M2'"_qs)) << queued[0].toStdString();
}

TEST_P(PartnerImport, TheWindowsImportThroughTheirButtons)
{
    TFDataSupplier suppliers;
    // The empty row ends the supplier sheet after S09.
    EXPECT_EQ(
        importThroughWindow(suppliers.BitBtn5,
                            {textRow({u"Kode"_qs}),
                             textRow({u"S09"_qs, u"Toko Sembilan"_qs, u"Jl. 9"_qs}), textRow({})}),
        u"Nama Supplier : Toko Sembilan berhasil diimport!"_qs);
    EXPECT_EQ(suppliers.lblJumlah->text(), u"Jumlah Data = 1"_qs);
    // After the import, the supplier window's count is refreshed and its name edit is empty.
    EXPECT_TRUE(suppliers.eNama->text().isEmpty());

    TFDataMember members;
    EXPECT_EQ(
        importThroughWindow(members.BitBtn5, {textRow({u"ID"_qs}), textRow({u"M9"_qs, u"Ani"_qs})}),
        u"Nama Member : Ani berhasil diimport!"_qs);
    // The walk-in customer and the new member.
    EXPECT_EQ(members.lblJumlah->text(), u"Jumlah Data = 2"_qs);
}

// Each test runs once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(PartnerImport);

} // namespace
