#include "MasterDataFixture.h"

#include "BarcodeReadBack.h"
#include "FileReadBack.h"
#include "LabelList.h"
#include "ModalScript.h"
#include "Report.h"
#include "ucetakharga.h"
#include "ulistbarang.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LabelsWindow : public MasterDataFixture {
protected:
    // When the base setup skips or fails, this returns before the window is built, and gtest runs
    // no test body in either case.
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPricedItem(u"A-01"_qs, u"Teh Celup"_qs, u"5000"_qs, u"PCS"_qs);
        addPricedItem(u"B-02"_qs, u"Kopi Bubuk"_qs, u"12500"_qs, u"BKS"_qs);
        addPricedItem(u"0"_qs, u"Barang Nol"_qs, u"1"_qs, u"PCS"_qs);
        window = std::make_unique<TFCetakHarga>();
    }

    // Sets the second price to the first with a zero appended, so 5000 becomes 50000 as the insert
    // test expects. Every item also gets s2 6, category MINUMAN and second unit DUS.
    void addPricedItem(const QString &code, const QString &name, const QString &price,
                       const QString &unit)
    {
        addItem(code, name, QDate(2027, 1, 1));
        db().execute(
            u"update tm_barang set hargajual=:h,hargajual2=:h2,s2=6,kategori='MINUMAN',"
            "satuan=:u,satuan2='DUS' where kodebrg=:k"_qs,
            {{u":h"_qs, price}, {u":h2"_qs, price + u"0"_qs}, {u":u"_qs, unit}, {u":k"_qs, code}});
    }

    // QStringList::value returns an empty string past the end, so a list shorter than four clears
    // the later code boxes and one call resets every column.
    void codes(const QStringList &texts, const QString &copies)
    {
        for (int c = 0; c < 4; ++c)
            window->eKode[c]->setText(texts.value(c));
        window->Edit1->setText(copies);
    }

    QString field(int row, const QString &name) const
    {
        return window->labels()->value(row, name).toString();
    }

    std::unique_ptr<TFCetakHarga> window;
};

// Column 0 keeps the field name. Any other column appends its number plus one, after hargajual is
// shortened to h1 (hargajualN to hN) and a bare satuan becomes satuan1. So hargajual in column 1
// gives h1 then 2, which is h12.
TEST(LabelFields, ColumnsTwoToFourFollowTheNamingRule)
{
    const struct {
        const char *item;
        int column;
        const char *name;
    } cases[] = {{"kodebrg", 0, "kodebrg"},
                 {"kodebrg", 1, "kodebrg2"},
                 {"namabrg", 3, "namabrg4"},
                 {"kategori", 2, "kategori3"},
                 {"hargajual", 1, "h12"},
                 {"hargajual5", 3, "h54"},
                 {"s2", 1, "s22"},
                 {"s5", 2, "s53"},
                 {"satuan", 1, "satuan12"},
                 {"satuan4", 3, "satuan44"},
                 {"hargajual3", 0, "hargajual3"}};
    for (const auto &c : cases)
        EXPECT_EQ(LabelList::fieldName(QString::fromLatin1(c.item), c.column),
                  QString::fromLatin1(c.name));
    // There are 68 names, and removeDuplicates returning 0 shows that no two columns share a
    // field.
    EXPECT_EQ(LabelList::fieldNames().size(), 68);
    QStringList names = LabelList::fieldNames();
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_P(LabelsWindow, InsertAddsTheCopiesWithEveryColumnsFields)
{
    EXPECT_EQ(window->labels()->rowCount(), 0); // an item coded "0" is no row
    // Three copies with A-01 in Kolom I, the unknown X-99 in Kolom II, B-02 in Kolom III and Kolom
    // IV empty. Each copy row carries A-01 under the bare names, nulls for the Kolom II and IV
    // fields, and B-02 under the names ending in 3.
    codes({u"A-01"_qs, u"X-99"_qs, u"B-02"_qs}, u"3"_qs);
    window->BitBtn1Click();

    EXPECT_TRUE(dialog().shown().isEmpty()); // an unknown code in Kolom II is no message
    ASSERT_EQ(window->labels()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(field(row, u"kodebrg"_qs), u"A-01"_qs);
        EXPECT_EQ(field(row, u"satuan"_qs), u"PCS"_qs);
        EXPECT_EQ(field(row, u"hargajual2"_qs), u"50000"_qs);
        EXPECT_TRUE(window->labels()->value(row, u"kodebrg2"_qs).isNull());
        EXPECT_TRUE(window->labels()->value(row, u"h12"_qs).isNull());
        EXPECT_EQ(field(row, u"kodebrg3"_qs), u"B-02"_qs);
        EXPECT_EQ(field(row, u"namabrg3"_qs), u"Kopi Bubuk"_qs);
        EXPECT_EQ(field(row, u"h13"_qs), u"12500"_qs);
        EXPECT_EQ(field(row, u"s23"_qs), u"6"_qs);
        EXPECT_EQ(field(row, u"satuan13"_qs), u"BKS"_qs);
        EXPECT_EQ(field(row, u"satuan23"_qs), u"DUS"_qs);
        EXPECT_TRUE(window->labels()->value(row, u"kodebrg4"_qs).isNull());
    }
    EXPECT_EQ(window->lblNama[1]->text(), u"???"_qs);  // Kolom II has a code: kept
    EXPECT_TRUE(window->lblNama[3]->text().isEmpty()); // Kolom IV is empty: blanked
    // Column 0 of the grid numbers the rows from 1, and column 9 shows B-02's price with a
    // thousands comma.
    EXPECT_EQ(window->DBGrid1->model()->index(2, 0).data().toInt(), 3);
    EXPECT_EQ(window->DBGrid1->model()->index(0, 9).data().toString(), u"12,500"_qs);
}

TEST_P(LabelsWindow, TheCopyCountIsCheckedBeforeAnythingIsAdded)
{
    codes({QString(), u"A-01"_qs}, u"2"_qs);
    window->BitBtn1Click();
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Kode Barang di Kolom I harus diisi!"_qs});

    // A zero count is replaced by 1 and one row is added. With 500 copies a confirmation comes
    // first, and the answer No adds nothing, leaving the row count at 1.
    codes({u"A-01"_qs}, u"00"_qs);
    window->BitBtn1Click();
    EXPECT_EQ(window->Edit1->text(), u"1"_qs);
    EXPECT_EQ(window->labels()->rowCount(), 1);

    dialog().clear();
    codes({u"A-01"_qs}, u"500"_qs);
    dialog().answerNo();
    window->BitBtn1Click();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin tambah 500 baris label?"_qs});
    EXPECT_EQ(window->labels()->rowCount(), 1);

    window->Edit1->clear();
    QTest::keyClicks(window->Edit1, u"1a2"_qs);
    EXPECT_EQ(window->Edit1->text(), u"12"_qs); // letters cannot be typed
}

TEST_P(LabelsWindow, DeleteTakesTheCurrentRowAndClearAsksFirst)
{
    codes({u"A-01"_qs}, u"1"_qs);
    window->BitBtn1Click();
    codes({u"B-02"_qs}, u"1"_qs);
    window->BitBtn1Click();
    window->DBGrid1->setCurrentIndex(window->labels()->index(0, 1));
    window->BitBtn6Click();
    ASSERT_EQ(window->labels()->rowCount(), 1);
    EXPECT_EQ(field(0, u"kodebrg"_qs), u"B-02"_qs);

    // Each clear asks the same question: No keeps the row and Yes empties the list.
    dialog().answerNo();
    window->BitBtn2Click();
    EXPECT_EQ(window->labels()->rowCount(), 1);
    dialog().answerYes();
    window->BitBtn2Click();
    EXPECT_EQ(window->labels()->rowCount(), 0);
    EXPECT_EQ(dialog().shown(), QStringList(2, u"confirm: Yakin Hapus semua data?"_qs));
}

TEST_P(LabelsWindow, EnterLooksTheItemUpAndMovesOn)
{
    // Real key events go to Kolom II, so the Return handler itself does the lookup and fills the
    // name, the price with its Rp prefix, and the category.
    QTest::keyClicks(window->eKode[1], u"B-02"_qs);
    QTest::keyClick(window->eKode[1], Qt::Key_Return);
    EXPECT_EQ(window->lblNama[1]->text(), u"Kopi Bubuk"_qs);
    EXPECT_EQ(window->Lblharga[1]->text(), u"Rp 12,500"_qs);
    EXPECT_EQ(window->lblKategori[1]->text(), u"MINUMAN"_qs);

    window->eKode[2]->setText(u"Z-1"_qs);
    window->lookUpColumn(2);
    EXPECT_EQ(dialog().shown(), QStringList{u"info: Kode Barang : Z-1 tidak ditemukan!"_qs});
    EXPECT_EQ(window->lblNama[2]->text(), u"???"_qs);

    // Codes compare without regard to letter case, under SQLite too.
    window->eKode[0]->setText(u"b-02"_qs);
    window->lookUpColumn(0);
    EXPECT_EQ(window->lblNama[0]->text(), u"Kopi Bubuk"_qs);
    window->BitBtn1Click();
    ASSERT_EQ(window->labels()->rowCount(), 1);
    // The row stores the code as the table spells it, not as it was typed.
    EXPECT_EQ(window->labels()->value(0, u"kodebrg"_qs).toString(), u"B-02"_qs);
}

TEST_P(LabelsWindow, ThePickerFillsItsColumnAndCetakBarcodeOpensThePreview)
{
    // Handlers run in the order queued, one per FListBarang opened. The first pick fills Kolom
    // III; the second closes without accepting and leaves Kolom IV as it was.
    ModalScript modals;
    modals.then(u"FListBarang"_qs, [](QWidget *window) {
        auto *picker = static_cast<TFListBarang *>(window);
        picker->ItemCode = u"B-02"_qs;
        picker->ItemName = u"Kopi Bubuk"_qs;
        picker->ItemPrice = 12500;
        picker->ItemCategory = u"MINUMAN"_qs;
        picker->accept();
    });
    modals.then(u"FListBarang"_qs, closeWindow); // nothing picked: nothing changes
    window->pickButton[2]->click();
    window->pickButton[3]->click();
    EXPECT_EQ(window->eKode[2]->text(), u"B-02"_qs);
    EXPECT_EQ(window->Lblharga[2]->text(), u"Rp 12,500"_qs);
    EXPECT_EQ(window->lblKategori[2]->text(), u"MINUMAN"_qs);
    EXPECT_TRUE(window->eKode[3]->text().isEmpty());
    EXPECT_EQ(window->lblNama[3]->text(), u"???"_qs);

    // The preview needs the template under Report in the work folder. Closing it through the
    // script with no message shown proves that it opened.
    QDir(workFolder()).mkdir(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/CetakBarcode.lrf"),
                            workFolder() + u"/Report/CetakBarcode.lrf"_qs));
    modals.then(u"ReportPreview"_qs, closeWindow);
    window->BitBtn7->click();
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(LabelsWindow, TheShippedTemplatesPrintTheListAndItsBarcodesScan)
{
    QDir(workFolder()).mkdir(u"Report"_qs);
    for (const char *name : {"CetakHarga.lrf", "CetakBarcode.lrf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + QLatin1String(name),
                                workFolder() + u"/Report/"_qs + QLatin1String(name)));
    // Two copies of A-01 and B-02 with Kolom II empty. The price sheet then holds B-02's price and
    // A-01's name once per copy, two of each.
    codes({u"A-01"_qs, QString(), u"B-02"_qs}, u"2"_qs);
    window->BitBtn1Click();

    const QString barcodes = workFolder() + u"/barcode.pdf"_qs;
    ASSERT_TRUE(
        Report::exportTo(u"CetakBarcode"_qs, window->reportData(), ExportFormat::Pdf, barcodes));
    EXPECT_EQ(scannedBarcodes(barcodes), (QStringList{u"A-01"_qs, u"B-02"_qs}));

    const QString prices = workFolder() + u"/harga.pdf"_qs;
    ASSERT_TRUE(
        Report::exportTo(u"CetakHarga"_qs, window->reportData(), ExportFormat::Pdf, prices));
    const QString text = pdfPages(prices).join(u'\n');
    EXPECT_EQ(text.count(u"Rp 12,500"_qs), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"Teh Celup"_qs), 2);
}

} // namespace

// The TEST_P cases above run only through this instantiation of the suite.
INSTANTIATE_FOR_BOTH_PROTOCOLS(LabelsWindow);
