/*
 * Tests importItemRow and updateItemCategoryRow through SheetImport on both database protocols,
 * and through the items window's import controls, which open a TFDialogImport log. Each import
 * returns its log lines. The tests then check the rows in tm_barang and the statements queued for
 * sync, where each new or updated item queues one copy whose codes carry a "B1-" prefix. The first
 * empty code ends the sheet. A row that is already stored, clashes with a barcode, holds a bad
 * number or date, or throws is logged and skipped, and the rows around it still go through.
 */
#include "ImportFixture.h"

#include "DbError.h"
#include "ItemImport.h"
#include "ShownWindows.h"
#include "udatabarang.h"
#include "udialogimport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Row 1 is the heading and is never imported, so the first data row is sheet row 2. A skipped row
// is logged by its sheet number, so the second data row appears as "Baris 3".
const QStringList Heading{u"Kode"_qs, u"Nama"_qs, u"Kategori"_qs};

// A full item row: code, name, category, sub-category, then columns 5..31.
FixtureRow itemRow(const FixtureCell &code, const QString &name,
                   const FixtureCell &expiry = QString(), const FixtureCell &price = 1500.0)
{
    // Columns 1 to 7 hold the code, name, category, sub-category, cost, level-1 price and level-1
    // unit, so a bad price is reported as column 6.
    FixtureRow row{code,   QString(name), QString(u"sabun"_qs), QString(u"mandi"_qs),
                   1000.0, price,         QString(u"PCS"_qs)};
    // Levels 2 to 5: price, unit, contents, from-quantity.
    row << 14000.0 << QString(u"LSN"_qs) << 12.0 << 2.0;
    // Levels 3 to 5 are left empty: no number, and an empty unit text.
    row << std::monostate{} << QString() << std::monostate{} << std::monostate{};
    row << std::monostate{} << QString() << std::monostate{} << std::monostate{};
    row << std::monostate{} << QString() << std::monostate{} << std::monostate{};
    // These are columns 24 to 31, so the expiry lands in column 31. The first test reads back 0.5,
    // 10, 250, 'M1', 'catatan' and 1 from diskon, stokmin, idbrg, kodemaster, keterangan and sj.
    row << 0.5 << 10.0 << 250.0 << QString(u"M1"_qs) << 0.0 << QString(u"catatan"_qs) << 1.0
        << expiry;
    return row;
}

class ItemImport : public ImportFixture {
protected:
    // Gives the first value of the query's column, or an empty string when the query returns no
    // row.
    QString text(const QString &sql) { return column(db(), sql).value(0); }
    QStringList codes()
    {
        return column(db(), u"select kodebrg from tm_barang order by kodebrg"_qs);
    }
};

TEST_P(ItemImport, NewItemsTakeTheirColumnsAndCentralCopies)
{
    // The three rows mix the cell kinds: the code as lower-case text, as a number and as plain
    // text; the expiry as dd/mm/yyyy text, as a date cell and empty; and one price as a cell
    // formatted with "Rp".
    const QStringList log =
        import({textRow(Heading),
                itemRow(QString(u"brg-1"_qs), u"sabun wangi"_qs, QString(u"31/12/2027"_qs),
                        FixtureFormatted{15000, u"\"Rp\" #,##0"_qs}),
                itemRow(8991234567890.0, u"kopi"_qs, QDate(2028, 1, 5)),
                itemRow(QString(u"B3"_qs), u"teh"_qs)},
               importItemRow);
    // Codes are logged upper-cased (brg-1 becomes BRG-1). The numeric code is logged without a
    // decimal part, and each expiry appears as yyyy-MM-dd. The row with no expiry logs 2036-03-10.
    EXPECT_EQ(log, (QStringList{u"Kode Barang : BRG-1 berhasil diimport! 2027-12-31"_qs,
                                u"Kode Barang : 8991234567890 berhasil diimport! 2028-01-05"_qs,
                                u"Kode Barang : B3 berhasil diimport! 2036-03-10"_qs}));
    // Ordered by kodebrg, so the all-digit code comes before the letter codes.
    EXPECT_EQ(codes(), (QStringList{u"8991234567890"_qs, u"B3"_qs, u"BRG-1"_qs}));
    EXPECT_EQ(text(u"select namabrg from tm_barang where kodebrg='BRG-1'"_qs), u"SABUN WANGI"_qs);
    const QSqlQuery row = [&] {
        QSqlQuery q =
            db().exec(u"select kategori,subkat,satuan2,stsjual,pkp,kodemaster,sj,hargajual,"
                      "hargajual2,isi2,s2,diskon,stokmin,idbrg,keterangan from tm_barang "
                      "where kodebrg='BRG-1'"_qs);
        q.next();
        return q;
    }();
    // The category and sub-category are stored upper-cased, and satuan2 takes the level-2 unit
    // LSN.
    EXPECT_EQ(row.value(0).toString(), u"SABUN"_qs);
    EXPECT_EQ(row.value(1).toString(), u"MANDI"_qs);
    EXPECT_EQ(row.value(2).toString(), u"LSN"_qs);
    EXPECT_EQ(row.value(3).toString(), u"Standar"_qs);
    EXPECT_EQ(row.value(4).toString(), u"TIDAK"_qs);
    EXPECT_EQ(row.value(5).toString(), u"M1"_qs);
    EXPECT_EQ(row.value(6).toInt(), 1);
    // hargajual is 15000, the formatted cell's value, not its displayed text.
    EXPECT_EQ(Money::fromVariant(row.value(7)), Money(15000));
    EXPECT_EQ(Money::fromVariant(row.value(8)), Money(14000));
    EXPECT_EQ(Money::fromVariant(row.value(9)), Money(12));
    EXPECT_EQ(Money::fromVariant(row.value(10)), Money(2));
    EXPECT_EQ(Money::fromVariant(row.value(11)), *Money::parse(u"0.5"));
    EXPECT_EQ(Money::fromVariant(row.value(12)), Money(10));
    EXPECT_EQ(Money::fromVariant(row.value(13)), Money(250));
    EXPECT_EQ(row.value(14).toString(), u"catatan"_qs);
    // The edit time is compared through the dialect, so the expected text matches whichever
    // protocol stored it.
    EXPECT_EQ(text(u"select tgledit from tm_barang where kodebrg='B3'"_qs),
              db().dialect().dateTime(QDateTime(QDate(2026, 3, 10), QTime(3, 0))).toString());

    // One queued insert per new item (three in all). The copy's kodebrg and kodemaster both get
    // the "B1-" prefix, and its kodecabang is 'B1'.
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 3);
    EXPECT_TRUE(queued[0].startsWith(u"insert into tm_barang(kodebrg,kodecabang,namabrg"_qs));
    EXPECT_TRUE(queued[0].contains(u"'B1-BRG-1','B1','SABUN WANGI'"_qs)) << queued[0].toStdString();
    EXPECT_TRUE(queued[0].contains(u"'B1-M1'"_qs));
}

TEST_P(ItemImport, StoredCodesAreLeftAndTheSheetStopsAtAnEmptyCode)
{
    addItem(u"BRG-1"_qs, u"LAMA"_qs, QDate(2030, 1, 1));
    // A code the scanner would resolve to another item's barcode.
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('B9','BRG-1')"_qs);
    const QList<FixtureRow> rows{textRow(Heading),
                                 itemRow(QString(u"brg-1"_qs), u"baru"_qs),
                                 itemRow(QString(u"b9"_qs), u"sembilan"_qs),
                                 itemRow(QString(u"B2"_qs), u"dua"_qs),
                                 itemRow(QString(), u"kosong"_qs),
                                 itemRow(QString(u"B4"_qs), u"empat"_qs)};
    // An existing code is logged as typed (brg-1), while the barcode clash shows B9 upper-cased.
    // The empty code ends the sheet, so B4 is never read and logs nothing.
    EXPECT_EQ(
        import(rows, importItemRow),
        (QStringList{u"Kode Barang : brg-1 Sudah ada!"_qs,
                     u"Kode Barang : B9 sudah dipakai sebagai barcode atau SN barang BRG-1!"_qs,
                     u"Kode Barang : B2 berhasil diimport! 2036-03-10"_qs}));
    // The stored item keeps its name, and the sheet's "baru" is not written.
    EXPECT_EQ(text(u"select namabrg from tm_barang where kodebrg='BRG-1'"_qs), u"LAMA"_qs);
    EXPECT_EQ(codes(), (QStringList{u"B2"_qs, u"BRG-1"_qs}));
    // The same sheet again: every row is there already.
    EXPECT_EQ(
        import(rows, importItemRow),
        (QStringList{u"Kode Barang : brg-1 Sudah ada!"_qs,
                     u"Kode Barang : B9 sudah dipakai sebagai barcode atau SN barang BRG-1!"_qs,
                     u"Kode Barang : B2 Sudah ada!"_qs}));
    // The count covers both runs: only B2 from the first run was queued, and the second run queued
    // nothing.
    EXPECT_EQ(queuedStatements().size(), 1);
}

TEST_P(ItemImport, ARowWithABadNumberOrDateIsLoggedAndSkipped)
{
    // B2 has the price text "15.000", B3 the date text 31/02/2027, and B4 a price in words. B5 has
    // the text "2500.5", which is accepted.
    const QStringList log =
        import({textRow(Heading), itemRow(QString(u"B1"_qs), u"satu"_qs),
                itemRow(QString(u"B2"_qs), u"dua"_qs, QString(), QString(u"15.000"_qs)),
                itemRow(QString(u"B3"_qs), u"tiga"_qs, QString(u"31/02/2027"_qs)),
                itemRow(QString(u"B4"_qs), u"empat"_qs, QString(), QString(u"lima ribu"_qs)),
                itemRow(QString(u"B5"_qs), u"lima"_qs, QString(), QString(u"2500.5"_qs))},
               importItemRow);
    // One line per data row: B1 and B5 are imported, and B2, B3 and B4 are skipped with their
    // sheet rows 3, 4 and 5.
    ASSERT_EQ(log.size(), 5);
    // Only the start of the line is fixed here. The wording after the column number is not
    // checked.
    EXPECT_TRUE(log[1].startsWith(u"Baris 3 dilewati: Kode Barang : B2, Kolom 6"_qs))
        << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith(u"Baris 4 dilewati: Kode Barang : B3, Kolom 31"_qs))
        << log[2].toStdString();
    EXPECT_EQ(log[3], u"Baris 5 dilewati: Kode Barang : B4, Kolom 6 harus berupa angka!"_qs);
    EXPECT_EQ(codes(), (QStringList{u"B1"_qs, u"B5"_qs}));
    EXPECT_EQ(queuedStatements().size(), 2);
}

TEST_P(ItemImport, TheCategoryUpdateLogsOnlyStoredCodes)
{
    addItem(u"A1"_qs, u"SATU"_qs, QDate(2030, 1, 1));
    addItem(u"A2"_qs, u"DUA"_qs, QDate(2030, 1, 1));
    // A2 already holds the values the sheet gives it, yet it is still logged as updated, so the
    // log follows whether the code is stored, not whether anything changed.
    db().execute(u"update tm_barang set kategori='MINUMAN',subkat='DINGIN' where kodebrg='A2'"_qs);
    // A code typed in lower case is the stored item, under either database.
    const QStringList log = import(
        {textRow(Heading), textRow({u"a1"_qs, u"minuman"_qs, u"panas"_qs}),
         textRow({u"ZZ"_qs, u"x"_qs, u"y"_qs}), textRow({u"A2"_qs, u"MINUMAN"_qs, u"DINGIN"_qs}),
         textRow({}), textRow({u"A1"_qs, u"tidak"_qs, u"dibaca"_qs})},
        updateItemCategoryRow);
    // Lines show the code as typed (a1), and an unknown code such as ZZ is logged as well.
    EXPECT_EQ(log, (QStringList{u"Kode Barang : a1 berhasil diupdate!"_qs,
                                u"Kode Barang : ZZ tidak ditemukan!"_qs,
                                u"Kode Barang : A2 berhasil diupdate!"_qs}));
    EXPECT_EQ(column(db(), u"select kategori from tm_barang order by kodebrg"_qs),
              (QStringList{u"MINUMAN"_qs, u"MINUMAN"_qs}));
    EXPECT_EQ(column(db(), u"select subkat from tm_barang order by kodebrg"_qs),
              (QStringList{u"PANAS"_qs, u"DINGIN"_qs}));
    // The queued updates use the stored code with the "B1-" prefix (B1-A1 for the typed a1) and
    // carry the upper-cased values.
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{
            u"update tm_barang set kategori='MINUMAN',subkat='PANAS' where kodebrg='B1-A1'"_qs,
            u"update tm_barang set kategori='MINUMAN',subkat='DINGIN' where kodebrg='B1-A2'"_qs}));
}

TEST_P(ItemImport, WithoutSyncNothingIsQueued)
{
    // With sync off, both imports still write to tm_barang but queue nothing.
    state().OnlineSync = false;
    addItem(u"A1"_qs, u"SATU"_qs, QDate(2030, 1, 1));
    import({textRow(Heading), itemRow(QString(u"B1"_qs), u"satu"_qs)}, importItemRow);
    import({textRow(Heading), textRow({u"A1"_qs, u"x"_qs, u"y"_qs})}, updateItemCategoryRow);
    EXPECT_EQ(codes(), (QStringList{u"A1"_qs, u"B1"_qs}));
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(ItemImport, AFailingRowIsUndoneWithItsCopyWhileItsNeighboursStay)
{
    // The second row fails after its item and its copy were written.
    const RowHandler failing = [](Database &db, const Workbook &book, int row) {
        const RowOutcome outcome = importItemRow(db, book, row);
        if (row == 3)
            throw DbError(u"gagal"_qs);
        return outcome;
    };
    const QStringList log = import(
        sheet({textRow(Heading), itemRow(QString(u"B1"_qs), u"satu"_qs),
               itemRow(QString(u"B2"_qs), u"dua"_qs), itemRow(QString(u"B3"_qs), u"tiga"_qs)}),
        failing, 2);
    EXPECT_EQ(log.value(1), u"Baris 3 dilewati: gagal"_qs);
    EXPECT_EQ(codes(), (QStringList{u"B1"_qs, u"B3"_qs}));
    // Only the copies of B1 and B3 remain queued, because B2's copy was undone with it.
    EXPECT_EQ(queuedStatements().size(), 2);
}

TEST_P(ItemImport, AStoppedImportKeepsWhatItWrote)
{
    QList<FixtureRow> rows{textRow(Heading)};
    for (int i = 1; i <= 5; ++i)
        rows << itemRow(QString(u"B%1"_qs.arg(i)), u"barang"_qs);
    QStringList log;
    SheetImport run(
        state().CN1, Workbook::open(sheet(rows)), importItemRow,
        [&log](const QString &line) { log << line; }, 2);
    // With batches of 2, one step writes B1 and B2 and reports that there is more to do. After
    // stop, step returns false, and what was already written stays.
    EXPECT_TRUE(run.step());
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(codes(), (QStringList{u"B1"_qs, u"B2"_qs}));
    EXPECT_EQ(log.size(), 2);
}

class ItemImportWindow : public ItemImport {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base teardown runs.
        window.reset();
        ItemImport::TearDown();
    }
    // The log window the import opened, once its import is over.
    TFDialogImport *finishedLog()
    {
        // Returns nullptr when no log window is shown. Otherwise it runs the event loop until the
        // stop button hides, at which point the import is over.
        TFDialogImport *log = shownWindow<TFDialogImport>();
        if (!log)
            return nullptr;
        while (log->BtnStop->isVisible())
            QCoreApplication::processEvents();
        return log;
    }
    std::unique_ptr<TFDataBarang> window;
};

TEST_P(ItemImportWindow, ImportExcelLogsTheRowsAndShowsTheNewItems)
{
    window = std::make_unique<TFDataBarang>();
    window->show();
    // The path given here is what the next file dialog returns, and the dialog's title is recorded
    // first.
    dialog().answerFile(sheet({textRow(Heading), itemRow(QString(u"b1"_qs), u"satu"_qs)}));
    window->BitBtn3->click();
    EXPECT_EQ(dialog().shown().value(0), u"open: Pilih File Import"_qs);
    TFDialogImport *log = finishedLog();
    ASSERT_NE(log, nullptr);
    // The sheet's b1 is logged as B1, and the window's count label is refreshed to the new total.
    EXPECT_EQ(log->Memo1->toPlainText(), u"Kode Barang : B1 berhasil diimport! 2036-03-10"_qs);
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 1"_qs);
    // Button1 copies the whole log text to the clipboard.
    log->Button1->click();
    EXPECT_EQ(QApplication::clipboard()->text(), log->Memo1->toPlainText());
    log->close();

    // F5 in the note edit updates the categories.
    dialog().answerFile(
        sheet({textRow(Heading), textRow({u"B1"_qs, u"rokok"_qs, u"filter"_qs})}, u"kat"_qs));
    // F5 in the EKet edit runs the category update on the chosen sheet, written as kat.xlsx.
    QTest::keyClick(window->EKet, Qt::Key_F5);
    log = finishedLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Memo1->toPlainText(), u"Kode Barang : B1 berhasil diupdate!"_qs);
    EXPECT_EQ(text(u"select kategori from tm_barang"_qs), u"ROKOK"_qs);
    log->close();
}

TEST_P(ItemImportWindow, TheStopButtonEndsTheImport)
{
    window = std::make_unique<TFDataBarang>();
    dialog().answerFile(sheet({textRow(Heading), itemRow(QString(u"B1"_qs), u"satu"_qs)}));
    window->BitBtn3->click();
    TFDialogImport *log = shownWindow<TFDialogImport>();
    ASSERT_NE(log, nullptr);
    // The stop comes before any batch has run, so no item is written, and the progress label
    // reports the stop.
    log->BtnStop->click(); // before the first batch
    EXPECT_EQ(finishedLog(), log);
    EXPECT_TRUE(log->lblProgress->text().startsWith(u"Import dihentikan"_qs))
        << log->lblProgress->text().toStdString();
    EXPECT_TRUE(codes().isEmpty());
    log->close();
}

TEST_P(ItemImportWindow, ADamagedWorkbookIsRefusedByNameAndWritesNothing)
{
    window = std::make_unique<TFDataBarang>();
    const QString path = QDir(workFolder()).filePath(u"rusak.xlsx"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is named .xlsx but its content is not a readable workbook.
    file.write("PK\x03\x04 damaged");
    file.close();
    dialog().answerFile(path);
    window->BitBtn3->click();
    // The error names only the file name, not its folder, and no log window opens.
    EXPECT_TRUE(dialog().last().startsWith(u"error: File rusak.xlsx tidak dapat dibaca"_qs))
        << dialog().last().toStdString();
    EXPECT_EQ(finishedLog(), nullptr);
    EXPECT_TRUE(codes().isEmpty());
}

// Each suite runs once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemImport);
INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemImportWindow);

} // namespace
