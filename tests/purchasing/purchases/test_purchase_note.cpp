/*
 * Checks that a saved purchase loads back for editing with its costs worked out again, and that
 * loading refuses a purchase with a deleted item or an unknown number. It also checks the
 * purchase's note, both as text at each golden width and as a PDF from the report template. The
 * fixture's saveBoxes writes one two-box line with a note plus a plain line, and returns the
 * purchase number that each test then loads or reads. Every test runs once for each protocol.
 */
#include "PurchaseFixture.h"

#include "FileReadBack.h"
#include "PurchaseLoad.h"
#include "PurchaseNote.h"
#include "PurchaseSave.h"
#include "Report.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class PurchaseLoadAndNote : public PurchaseFixture {
protected:
    // 2 boxes with a note, paid in part: a "Tempo" purchase.
    qint64 saveBoxes(Money paid = 200000)
    {
        PurchaseLine l = line(u"SBN"_qs, 2, 240000, 2);
        l.keterangan = u"promo"_qs;
        PurchaseDocument doc = document({l, plainLine(u"KOPI"_qs, 10, 1500)});
        // No discount and 11 % VAT. The box line comes to 240,000 x 1.11 = 266,400 and the plain
        // line to 15,000 x 1.11 = 16,650, so 283,050 in all, and the default 200,000 paid leaves
        // 83,050 owed.
        doc.percent = {0, 11};
        doc.paid = paid;
        // Only the purchase number is kept, since loadPurchase and readPurchaseNote take it.
        return savePurchase(db(), PurchaseContext::ofStation(), doc).number;
    }
};

TEST_P(PurchaseLoadAndNote, LoadGivesTheSavedPurchaseWithItsCostsDerivedAgain)
{
    const qint64 number = saveBoxes();
    // The item's second selling price changes after the save, so the load must show the item's
    // current price and not the saved one.
    db().execute(u"update tm_barang set hargajual2=150000 where kodebrg='SBN'"_qs);

    const LoadedPurchase loaded = loadPurchase(db(), number);
    const PurchaseDocument &doc = loaded.doc;
    // A loaded purchase names itself as the one it replaces, so saving it again writes an edit and
    // not a new purchase.
    EXPECT_EQ(doc.replaces, number);
    EXPECT_EQ(doc.kodesupplier, u"S1"_qs);
    EXPECT_EQ(loaded.supplierName, u"PT SUMBER"_qs);
    EXPECT_EQ(doc.nonota, u"NT-7"_qs);
    EXPECT_EQ(doc.tglbeli, QDate(2026, 3, 10));
    EXPECT_EQ(loaded.tipebayar, u"Tempo"_qs);
    EXPECT_TRUE(loaded.dueDateStored);
    EXPECT_EQ(doc.jatuhtempo, QDate(2026, 3, 17));
    EXPECT_EQ(doc.percent.vat, Money(11));
    EXPECT_EQ(doc.paid, Money(200000));
    ASSERT_EQ(doc.lines.size(), 2);
    const PurchaseLine &box = doc.lines[0];
    EXPECT_EQ(box.grid, LineGrid::Units);
    EXPECT_EQ(box.satuan, u"BOX"_qs);
    EXPECT_EQ(box.kali, Money(12));
    EXPECT_EQ(box.baseUnit, u"PCS"_qs);
    EXPECT_EQ(box.hargabeli, Money(11100)); // 240,000 x 1.11 / 24
    EXPECT_EQ(box.stoklama, Money(6));
    EXPECT_EQ(box.hppbaru, *Money::parse(u"10680"_qs)); // (24 x 11,100 + 6 x 9,000) / 30
    EXPECT_EQ(box.hargajual[1], Money(150000));         // the item's price now
    EXPECT_EQ(box.keterangan, u"promo"_qs);
    EXPECT_EQ(doc.lines[1].total, Money(15000));

    // A paid-up purchase leaves the due date to the window.
    EXPECT_FALSE(loadPurchase(db(), saveBoxes(500000)).dueDateStored);
}

TEST_P(PurchaseLoadAndNote, LoadRefusesWhatCannotBeEdited)
{
    // Purchase 1 exists, but its KOPI line now points at a deleted item; number 9 was never saved.
    saveBoxes();
    db().execute(u"delete from tm_barang where kodebrg='KOPI'"_qs);
    struct Case {
        qint64 number;
        QString message;
    } cases[] = {
        {1,
         u"Barang KOPI pada Pembelian No. 1 sudah dihapus, pembelian ini tidak dapat diedit!"_qs},
        {9, u"Pembelian No. 9 tidak ditemukan!"_qs},
    };
    for (const Case &c : cases) {
        try {
            loadPurchase(db(), c.number);
            // Reached only if the load did not throw.
            ADD_FAILURE() << c.number;
        } catch (const PurchaseError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// Golden notes: notes/<width>.txt is the text note of the same purchase at that width.
TEST_P(PurchaseLoadAndNote, TextNoteMatchesTheGoldenFiles)
{
    const PurchaseNote note = readPurchaseNote(db(), saveBoxes());
    // VERDAN_TEST_DIR is a string literal joined at compile time to the folder name.
    const QDir folder(QStringLiteral(VERDAN_TEST_DIR "/notes"));
    const QStringList files = folder.entryList({u"*.txt"_qs});
    // Without files the loop below would check nothing, so an empty or missing folder must fail
    // here.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString expected = QString::fromUtf8(file.readAll());
        // The width comes from the file name, e.g. 40.txt gives 40; a name that is not a number
        // gives 0, as toInt does on failure.
        const int width = QFileInfo(name).baseName().toInt();
        // The lines are joined with newlines and given a final one, so they match the file's text
        // exactly.
        EXPECT_EQ(purchaseNoteLines(note, width, u"Budi"_qs).join(u'\n') + u'\n', expected)
            << name.toStdString();
    }
}

TEST_P(PurchaseLoadAndNote, TemplateNotePrintsTheSavedRows)
{
    const PurchaseNote note = readPurchaseNote(db(), saveBoxes());
    // The template is copied into a Report folder under the work folder before the export uses it.
    QDir(workFolder()).mkdir(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/FakturBeli.lrf"),
                            workFolder() + u"/Report/FakturBeli.lrf"_qs));
    const QString path = workFolder() + u"/nota.pdf"_qs;
    ASSERT_TRUE(Report::exportTo(PurchaseNoteTemplate,
                                 purchaseNoteData(note, u"Budi"_qs, u"TOKO MAJU"_qs, {}, {}),
                                 ExportFormat::Pdf, path));
    // The pages are joined with form feeds and all whitespace is collapsed, so each part below is
    // matched as words with single spaces between them.
    const QString text = pdfPages(path).join(u'\f').simplified();
    // 283,050 is the total with VAT (266,400 + 16,650), and -83,050 is what is still owed after
    // 200,000 paid.
    for (const QString &part :
         {u"TOKO MAJU"_qs, u"NOTA PEMBELIAN"_qs, u"1 / Budi"_qs, u"S1 / PT SUMBER"_qs,
          u"SABUN MANDI promo"_qs, u"2 BOX 120,000 240,000"_qs, u"10 PCS 1,500 15,000"_qs,
          u"283,050"_qs, u"-83,050"_qs})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // The export must not have raised any dialog.
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseLoadAndNote);

} // namespace
