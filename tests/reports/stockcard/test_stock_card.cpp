/*
 * Tests the stock card of one item: stockCardQuery's rows for an item and period, and the
 * TFKartuStok window that looks up a code, shows the card and prints it. The query is compared row
 * by row over February and March on the item history fixture, then narrowed to single days and to
 * codes with no movement. The window tests type codes, press Enter or the show button, and export
 * the printed preview as a PDF to read its text.
 */
#include "FileReadBack.h"
#include "Keyboard.h"
#include "KartuStokView.h"
#include "ModalScript.h"
#include "ReportPreview.h"
#include "ReportRows.h"
#include "ReportsFixture.h"
#include "ukartustok.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Row = QStringList;

class StockCard : public ItemHistoryFixture {
protected:
    // February and March together, covering every seeded movement of K1.
    const ReportPeriod TwoMonths{QDate(2026, 2, 1), QDate(2026, 3, 31)};

    // Columns in the card's order; empty texts stand for columns a movement leaves unset.
    QList<Row> card(const QString &code, const ReportPeriod &period)
    {
        const StockCardQuery query = stockCardQuery(code, period, db().dialect());
        return reportRows(db(), query.sql, query.binds,
                          {u"transaksi"_qs, u"nomor"_qs, u"masuk"_qs, u"keluar"_qs, u"so"_qs,
                           u"selisih"_qs, u"saldo"_qs, u"sa"_qs, u"hargabeli"_qs, u"tb"_qs});
    }
};

TEST_P(StockCard, ListsEveryMovementOfTheItemInTheOrderTheyWereSaved)
{
    // transaksi, nomor, masuk, keluar, so, selisih, saldo, stok, harga, total
    EXPECT_EQ(card(u"K1"_qs, TwoMonths),
              (QList<Row>{
                  {u"RETURN BELI"_qs, u"11"_qs, {}, u"1"_qs, {}, {}, u"0"_qs, u"11"_qs, u"300"_qs, u"3300"_qs},
                  {u"BELI"_qs, u"11"_qs, u"24"_qs, {}, {}, {}, u"0"_qs, u"24"_qs, u"300"_qs, u"7200"_qs},
                  {u"JUAL"_qs, u"11"_qs, {}, u"12"_qs, {}, {}, u"0"_qs, u"11"_qs, u"30000"_qs, u"330000"_qs},
                  {u"JUAL"_qs, u"12"_qs, {}, u"3"_qs, {}, {}, u"0"_qs, u"8"_qs, u"2500"_qs, u"20000"_qs},
                  // A replaced sale is listed as stored.
                  {u"JUAL"_qs, u"13"_qs, {}, u"5"_qs, {}, {}, u"0"_qs, u"6"_qs, u"2500"_qs, u"15000"_qs},
                  {u"RETURN JUAL"_qs, u"11"_qs, u"2"_qs, {}, {}, {}, u"0"_qs, u"10"_qs, u"2500"_qs, u"25000"_qs},
                  {u"STOCK OPNAME"_qs, u"11"_qs, {}, {}, u"11"_qs, u"1"_qs, u"0"_qs, u"11"_qs, u"400"_qs, u"4400"_qs},
                  {u"PECAH BARANG"_qs, u"1"_qs, u"6"_qs, {}, {}, {}, u"0"_qs, u"16"_qs, u"250"_qs, u"4000"_qs},
                  // Broken up by a split that kept no stock nor price: the item's cost.
                  {u"PECAH BARANG"_qs, u"2"_qs, {}, u"1"_qs, {}, {}, u"0"_qs, {}, u"300"_qs, {}},
                  {u"MANUAL RJ"_qs, u"11"_qs, u"1"_qs, {}, {}, {}, u"0"_qs, u"16"_qs, u"300"_qs, u"4800"_qs},
                  {u"PEMINDAHAN"_qs, u"11"_qs, {}, u"12"_qs, {}, {}, u"0"_qs, u"4"_qs, u"300"_qs, u"1200"_qs},
                  // Saved late on the period's last day.
                  {u"PEMBUANGAN"_qs, u"11"_qs, {}, u"1"_qs, {}, {}, u"0"_qs, u"10"_qs, u"400"_qs, u"4000"_qs},
              }));
}

TEST_P(StockCard, ASplitShowsOnTheCardOfTheItemBrokenUpWithItsOwnStockAndPrice)
{
    // The split counts as one unit out of A1: 3 × 1500 = 4500.
    const QList<Row> rows = card(u"A1"_qs, {QDate(2026, 3, 6), QDate(2026, 3, 6)});
    EXPECT_EQ(rows, (QList<Row>{{u"PECAH BARANG"_qs, u"1"_qs, {}, u"1"_qs, {}, {}, u"0"_qs, u"3"_qs,
                                 u"1500"_qs, u"4500"_qs}}));
}

TEST_P(StockCard, ACodeWithAQuoteOrNoMovementGivesAnEmptyCard)
{
    // The quoted code is matched as a literal code, so it finds nothing, as do the empty and
    // unknown codes.
    for (const QString &code : {u"K1' or '1'='1"_qs, u""_qs, u"ZZ"_qs})
        EXPECT_TRUE(card(code, TwoMonths).isEmpty()) << code.toStdString();
    // January holds one K1 movement, so the period bounds the card rather than the code alone.
    EXPECT_EQ(card(u"K1"_qs, {QDate(2026, 1, 1), QDate(2026, 1, 31)}).size(), 1);
}

// Codes compare without regard to letter case: a code typed in lower case shows the item's
// card, with or without Enter first, and the field then holds the code as stored.
TEST_P(StockCard, ACodeTypedInLowerCaseShowsTheItemsCard)
{
    TFKartuStok window;
    showActive(&window);
    window.Tgl1->setDate(QDate(2026, 2, 1));
    window.eKodebrg->setText(u"k1"_qs);
    window.BitBtn1->click();
    // The twelve rows of K1 over February and March, as listed above.
    EXPECT_EQ(window.model().rowCount(), 12);
    EXPECT_EQ(window.eKodebrg->text(), u"K1"_qs);
    window.eKodebrg->setText(u"k1"_qs);
    // Returns true when the code is found, putting the stored form back into the field.
    EXPECT_TRUE(window.eKodebrgKeyDown());
    EXPECT_EQ(window.eKodebrg->text(), u"K1"_qs);
    EXPECT_EQ(window.lblNama->text(), u"KOPI"_qs);
}

TEST_P(StockCard, WindowLooksUpTheNameShowsTheCardAndPrintsIt)
{
    TFKartuStok window;
    window.resize(1366, 700);
    showActive(&window);
    // The window opens on the whole of March.
    EXPECT_EQ(window.Tgl1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(window.Tgl2->date(), QDate(2026, 3, 31));

    window.eKodebrg->setText(u"X'1"_qs);
    // An unknown code gives false, a warning naming the code, and "?" as the name.
    EXPECT_FALSE(window.eKodebrgKeyDown());
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : X'1 tidak ditemukan!"_qs);
    EXPECT_EQ(window.lblNama->text(), u"?"_qs);

    window.eKodebrg->setFocus();
    window.eKodebrg->setText(u"K1"_qs);
    pressEnter();
    EXPECT_EQ(window.lblNama->text(), u"KOPI"_qs);
    // Enter moves on to the first date field once the code is found.
    EXPECT_EQ(focused(), window.Tgl1);
    // Enter shows the card of the period too.
    EXPECT_EQ(window.lblJumlah->text(), u"Jumlah Data = %1"_qs.arg(window.model().rowCount()));
    EXPECT_GT(window.model().rowCount(), 0);

    window.Tgl1->setDate(QDate(2026, 2, 1));
    window.BitBtn1->click();
    EXPECT_EQ(window.model().rowCount(), 12);
    EXPECT_EQ(window.lblJumlah->text(), u"Jumlah Data = 12"_qs);
    EXPECT_EQ(window.model().text(0, u"transaksi"_qs), u"RETURN BELI"_qs);
    EXPECT_EQ(window.model().text(11, u"transaksi"_qs), u"PEMBUANGAN"_qs);

    const QString pdf = workFolder() + u"/kartu.pdf"_qs;
    ModalScript modals;
    // When the preview opens, it is exported to the PDF path and closed, so the print call
    // returns.
    modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
        dialog().answerFile(pdf);
        EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
        preview->close();
    });
    window.BitBtn2->click();
    const QString text = pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains(u"Kartu Stok"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"K1 - KOPI"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"PEMINDAHAN"_qs)) << text.toStdString();
    // 330,000 is the K1 sale at 30000 × 11 from the card above.
    EXPECT_TRUE(text.contains(u"330,000"_qs)) << text.toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockCard);

} // namespace
