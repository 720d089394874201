/*
 * Checks the TFDataOngkir rates window, which has one RateTab per courier over rows of tongkir.
 * Also checks importRateRow, which reads one row of a rate sheet for a given courier. The fixture
 * stores a Bandung row for both POS and JNE before creating the window. type fills a tab's six
 * edits in the order city, district, postal code and three rates, and editTexts reads them back in
 * that order. Saving, updating, deleting and emptying ask first, so an answer is queued before
 * each click, and after writes queuedStatements is expected to be empty.
 */
#include "ImportFixture.h"

#include "BusyMachine.h"
#include "RateTab.h"
#include "ShippingRates.h"
#include "ShownWindows.h"
#include "SqlGridModel.h"
#include "udataongkir.h"
#include "udialogimport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RatesWindow : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRate(
            db(), u"POS"_qs,
            {u"Bandung"_qs, u"Coblong"_qs, u"40132"_qs, u"9000"_qs, u"20000"_qs, u"6000"_qs});
        insertRate(
            db(), u"JNE"_qs,
            {u"Bandung"_qs, u"Coblong"_qs, u"40132"_qs, u"10000"_qs, u"8000"_qs, u"18000"_qs});
        window = std::make_unique<TFDataOngkir>();
    }

    static void type(RateTab *tab, const QStringList &texts)
    {
        QLineEdit *edits[] = {tab->EKota,     tab->EKec,      tab->Ekodepos,
                              tab->Etarif[0], tab->Etarif[1], tab->Etarif[2]};
        // texts must hold at least six entries, in the same order as edits.
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(texts[i]);
    }

    static QStringList editTexts(RateTab *tab)
    {
        return {tab->EKota->text(),     tab->EKec->text(),      tab->Ekodepos->text(),
                tab->Etarif[0]->text(), tab->Etarif[1]->text(), tab->Etarif[2]->text()};
    }

    // "city/postal code/rate 1/rate 2/rate 3" per row of the courier, in the order stored.
    QStringList rates(const QString &courier)
    {
        QSqlQuery q = db().exec(u"select kota,kodepos,tarif1,tarif2,tarif3 from tongkir "
                                "where expedisi=:e order by id"_qs,
                                {{u":e"_qs, courier}});
        QStringList rows;
        while (q.next()) {
            QStringList cells{q.value(0).toString(), q.value(1).toString()};
            for (int i = 2; i < 5; ++i)
                cells << Money::fromVariant(q.value(i)).toSqlText();
            rows << cells.join(u'/');
        }
        return rows;
    }

    std::unique_ptr<TFDataOngkir> window;
};

TEST_P(RatesWindow, SavesRatesAsTheirDigitsAndResetsTheEditsPerCourier)
{
    EXPECT_EQ(window->windowTitle(), u"Data Ongkir"_qs);
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabPos);
    RateTab *pos = window->TabPos;
    EXPECT_EQ(pos->lblJumlah->text(), u"Jumlah Data = 1"_qs);

    type(pos, {u"Bandung"_qs, u"Coblong"_qs, u"40132"_qs, u"12.500"_qs, QString(), u"7,000"_qs});
    EXPECT_EQ(pos->Etarif[0]->text(), u"12,500"_qs); // reformatted while typed
    dialog().answerYes();
    pos->BtnSimpanClick();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Ongkir ?"_qs});
    // After a save, POS resets its postal code to - and its rates to 0.
    EXPECT_EQ(editTexts(pos),
              (QStringList{QString(), QString(), u"-"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
    EXPECT_EQ(pos->lblJumlah->text(), u"Jumlah Data = 2"_qs);

    RateTab *jne = window->TabJne;
    type(jne, {u"Bogor"_qs, u"Tanah Sareal"_qs, u"16161"_qs, u"11000"_qs, u"9000"_qs, u"20000"_qs});
    dialog().answerYes();
    jne->BtnSimpanClick();
    // JNE's postal code resets to empty, unlike the - on POS.
    EXPECT_EQ(jne->Ekodepos->text(), QString());

    // No duplicate check: the same destination twice is kept twice; an empty rate is 0.
    EXPECT_EQ(rates(u"POS"_qs),
              (QStringList{u"Bandung/40132/9000/20000/6000"_qs, u"Bandung/40132/12500/0/7000"_qs}));
    EXPECT_EQ(rates(u"JNE"_qs), (QStringList{u"Bandung/40132/10000/8000/18000"_qs,
                                             u"Bogor/16161/11000/9000/20000"_qs}));
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(RatesWindow, IncompleteRowsAreRefused)
{
    RateTab *pos = window->TabPos;
    const QStringList captions{u"Kota"_qs, u"Kecamatan"_qs, u"Kode Pos"_qs};
    // Each pass empties one of city, district or postal code. The message names that field's
    // caption, nothing is stored, and POS keeps its one row.
    for (int missing = 0; missing < 3; ++missing) {
        dialog().clear();
        QStringList texts{u"Kota"_qs, u"Kec"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs};
        texts[missing].clear();
        type(pos, texts);
        pos->BtnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{u"info: Data Anda belum lengkap!\n"_qs
                                                + captions[missing] + u" belum diisi."_qs});
    }
    EXPECT_EQ(rates(u"POS"_qs).size(), 1);
}

TEST_P(RatesWindow, AnUpdateChangesTheLoadedRowAndKeepsItsCourier)
{
    insertRate(db(), u"POS"_qs,
               {u"Jakarta"_qs, u"Menteng"_qs, u"10310"_qs, u"8000"_qs, u"15000"_qs, u"5000"_qs});
    RateTab *pos = window->TabPos;
    // Reloads the grid, so Jakarta, stored after the window opened, becomes row 1.
    pos->BtnRefreshClick();
    pos->DBGrid->setCurrentIndex(pos->gridModel()->index(1, 0)); // Jakarta
    pos->BtnEditClick();
    EXPECT_EQ(editTexts(pos), (QStringList{u"Jakarta"_qs, u"Menteng"_qs, u"10310"_qs, u"8,000"_qs,
                                           u"15,000"_qs, u"5,000"_qs}));
    QTest::keyClicks(pos->eCariKota, u"Band"_qs); // the cursor moves to Bandung
    pos->Etarif[0]->setText(u"8500"_qs);
    dialog().answerYes();
    // The update goes to the row Edit loaded (Jakarta), not to Bandung where the search left the
    // cursor. Afterwards the button reads Simpan again.
    pos->BtnSimpanClick();

    EXPECT_EQ(dialog().last(), u"confirm: Yakin Update Data Ongkir ?"_qs);
    const QStringList stored = rates(u"POS"_qs);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].startsWith(u"Bandung/40132/9000"_qs)) << stored[0].toStdString();
    EXPECT_TRUE(stored[1].startsWith(u"Jakarta/10310/8500"_qs)) << stored[1].toStdString();
    EXPECT_EQ(rates(u"JNE"_qs).size(), 1);
    EXPECT_EQ(pos->BtnSimpan->text(), u"Simpan"_qs);
}

TEST_P(RatesWindow, DeleteAsksByIdAndBatalLeavesUpdateMode)
{
    RateTab *pos = window->TabPos;
    const QString id = pos->gridModel()->text(0, u"id"_qs);
    pos->BtnEditClick();
    // In update mode this click asks nothing. It leaves update mode, empties the edits with rates
    // 0 and resets the button to Hapus.
    pos->BtnHapusClick();
    EXPECT_EQ(pos->BtnHapus->text(), u"Hapus"_qs);
    EXPECT_EQ(editTexts(pos),
              (QStringList{QString(), QString(), QString(), u"0"_qs, u"0"_qs, u"0"_qs}));

    dialog().answerNo();
    pos->BtnHapusClick();
    EXPECT_EQ(rates(u"POS"_qs).size(), 1);
    dialog().answerYes();
    pos->BtnHapusClick();
    // The same confirm, naming the row's id, is shown for the No and for the Yes; only the Yes
    // deletes.
    EXPECT_EQ(dialog().shown(),
              QStringList(2, u"confirm: Yakin Hapus Data Ongkir ID: "_qs + id + u'?'));
    EXPECT_TRUE(rates(u"POS"_qs).isEmpty());
    pos->BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"info: Data Kosong!"_qs);
}

TEST_P(RatesWindow, OnlyLevelOneEmptiesACourier)
{
    // Below level 1, emptying a courier does nothing and shows nothing. At level 1 it asks, then
    // removes only that courier's rows.
    state().UserLevel = u"2"_qs;
    window->TabJne->BtnKosongkanClick();
    EXPECT_TRUE(dialog().shown().isEmpty());
    EXPECT_EQ(rates(u"JNE"_qs).size(), 1);

    state().UserLevel = u"1"_qs;
    dialog().answerYes();
    window->TabJne->BtnKosongkanClick();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Hapus Semua Data Ongkir JNE?"_qs});
    EXPECT_TRUE(rates(u"JNE"_qs).isEmpty());
    EXPECT_EQ(rates(u"POS"_qs).size(), 1);
    EXPECT_EQ(window->TabJne->lblJumlah->text(), u"Jumlah Data = 0"_qs);
}

TEST_P(RatesWindow, EnterMovesThroughTheEditsAndSavesInTheLastRate)
{
    RateTab *pos = window->TabPos;
    type(pos, {u"Depok"_qs, u"Beji"_qs, u"16421"_qs, u"1"_qs, u"2"_qs, u"3"_qs});
    // Return moves focus to the next edit with its text selected. Return in the last rate saves,
    // after the queued Yes.
    QTest::keyClick(pos->EKota, Qt::Key_Return);
    EXPECT_EQ(pos->EKec->selectedText(), u"Beji"_qs);
    dialog().answerYes();
    QTest::keyClick(pos->Etarif[2], Qt::Key_Return);
    EXPECT_EQ(rates(u"POS"_qs).size(), 2);
}

TEST_P(RatesWindow, ARateSheetIsImportedUntilItsCourierSaysItEnds)
{
    const auto rateRow = [](const QString &city, const QString &district, const QString &postal,
                            FixtureCell rate1) {
        // Rate 2 is 20000 on every row, and rate 3 is empty and stored as 0.
        return FixtureRow{city, district, postal, rate1, 20000.0, QString()};
    };
    const QList<FixtureRow> rows{
        textRow({u"Kota"_qs, u"Kecamatan"_qs, u"Kode Pos"_qs, u"Tarif 1"_qs}),
        rateRow(u"Jakarta"_qs, u"Menteng"_qs, u"10310"_qs, 8000.0),
        rateRow(u"Bekasi"_qs, u"Barat"_qs, u"17134"_qs, QString(u"9.000"_qs)),
        rateRow(u"Bogor"_qs, u"Tanah Sareal"_qs, QString(), 11000.0),
        rateRow(u"Depok"_qs, u"Beji"_qs, u"16421"_qs, 7000.0)};
    const auto import = [&](const QString &courier) {
        // courier is captured by value, so each import keeps its own courier for every row.
        return ImportFixture::import(rows, [courier](Database &db, const Workbook &book, int row) {
            return importRateRow(db, courier, book, row);
        });
    };
    // POS ends after the first row without a postal code, JNE goes on while a city is there.
    EXPECT_EQ(import(u"POS"_qs),
              (QStringList{u"Data Ongkir :10310/Jakarta/Menteng berhasil diimport!"_qs,
                           u"Baris 3 dilewati: Kolom 4 harus berupa angka!"_qs,
                           u"Data Ongkir :/Bogor/Tanah Sareal berhasil diimport!"_qs}));
    // Bekasi's 9.000 is text, so sheet row 3 (the header is row 1) is refused. Bogor is stored
    // with an empty postal code and ends the POS import, so Depok is not imported.
    EXPECT_EQ(rates(u"POS"_qs),
              (QStringList{u"Bandung/40132/9000/20000/6000"_qs, u"Jakarta/10310/8000/20000/0"_qs,
                           u"Bogor//11000/20000/0"_qs}));
    // JNE goes on through all four data rows. Bekasi is refused, which leaves Bandung plus three
    // stored rows.
    EXPECT_EQ(import(u"JNE"_qs).size(), 4);
    EXPECT_EQ(rates(u"JNE"_qs).size(), 4);
    EXPECT_TRUE(queuedStatements().isEmpty());
}

TEST_P(RatesWindow, ARefusedRowWhereTheSheetEndsEndsTheImport)
{
    // For POS the row without a postal code is the last, its bad rate notwithstanding.
    const QList<FixtureRow> rows{
        textRow({u"Kota"_qs, u"Kecamatan"_qs, u"Kode Pos"_qs, u"Tarif 1"_qs}),
        FixtureRow{QString(u"Bogor"_qs), QString(u"Tanah Sareal"_qs), QString(),
                   QString(u"9.000"_qs), 20000.0, QString()},
        FixtureRow{QString(u"Depok"_qs), QString(u"Beji"_qs), QString(u"16421"_qs), 7000.0,
                   20000.0, QString()}};
    const QStringList log = ImportFixture::import(rows, [](Database &db, const Workbook &book,
                                                           int row) {
        return importRateRow(db, u"POS"_qs, book, row);
    });
    // Only the refusal is logged. Depok after it is not imported, and POS keeps just Bandung.
    EXPECT_EQ(log, QStringList{u"Baris 2 dilewati: Kolom 4 harus berupa angka!"_qs});
    EXPECT_EQ(rates(u"POS"_qs), QStringList{u"Bandung/40132/9000/20000/6000"_qs});
}

TEST_P(RatesWindow, ImportFromExcelFillsTheTabsGrid)
{
    RateTab *jne = window->TabJne;
    EXPECT_EQ(jne->BtnImport->objectName(), u"BitBtn9"_qs);
    // Queues the sheet as the answer to the file prompt that the import button opens.
    dialog().answerFile(
        sheet({textRow({u"Kota"_qs}), FixtureRow{QString(u"Bogor"_qs), QString(u"Tanah Sareal"_qs),
                                                 QString(u"16161"_qs), 11000.0, 9000.0, 20000.0}}));
    jne->EKota->setText(u"Cimahi"_qs);
    jne->BtnImport->click();
    TFDialogImport *log = shownWindow<TFDialogImport>();
    ASSERT_NE(log, nullptr);
    // qWaitFor keeps processing events until the log window hides BtnStop, and fails if that takes
    // longer than BusyMachineMs.
    ASSERT_TRUE(QTest::qWaitFor([log] { return !log->BtnStop->isVisible(); }, BusyMachineMs));
    EXPECT_TRUE(log->Memo1->toPlainText().contains(
        u"Data Ongkir :16161/Bogor/Tanah Sareal berhasil diimport!"_qs));
    log->close();
    // Once the log is closed, the tab shows two JNE rows and its city edit is empty again.
    EXPECT_EQ(jne->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(jne->EKota->text(), QString());
    EXPECT_EQ(rates(u"JNE"_qs).last(), u"Bogor/16161/11000/9000/20000"_qs);
}

} // namespace

// Runs every RatesWindow test once for each protocol the macro covers.
INSTANTIATE_FOR_BOTH_PROTOCOLS(RatesWindow);
