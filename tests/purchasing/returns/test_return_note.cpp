/*
 * Saves a sales return and a purchase return through the return functions and reads each back as a
 * ReturnNote. The note is then rendered two ways with a fixed NoteHeader: as 40-column text lines
 * from returnNoteLines, and as a PDF through Report::exportTo with templates copied into the work
 * folder. The text test checks the full sales note and selected rows of the purchase note. The
 * template test looks only for fragments in the extracted PDF text.
 */
#include "ReturnFixture.h"

#include "FileReadBack.h"
#include "PurchaseReturn.h"
#include "Report.h"
#include "ReturnNote.h"
#include "SalesReturn.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ReturnNotes : public ReturnFixture {
protected:
    ReturnNote salesNote()
    {
        // Of the three lines of sale 4, the first (with 10% tax and the remark "rusak") and the
        // third each return 1, while KOPI returns nothing and must not appear on the note.
        addSale(4, {{"SBN", 3, 15000, 10}, {"KOPI", 2, 2500, 0}, {"SBN", 1, 12000, 0}});
        SaleForReturn sale = *loadSaleForReturn(db(), 4);
        sale.lines[0].direturn = 1;
        sale.lines[0].keterangan = u"rusak"_qs;
        sale.lines[2].direturn = 1;
        return readSalesReturnNote(
            db(), saveSalesReturn(db(), PurchaseContext::ofStation(),
                                  {4, returnDate, u"Lunas"_qs, sale.lines}));
    }

    ReturnNote purchaseNote()
    {
        const qint64 nobeli = addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
        PurchaseForReturn p = *loadPurchaseForReturn(db(), nobeli);
        // The note prices this line at 120,000 a unit, so returning 1 of its 2 is worth 120,000.
        p.lines[0].direturn = 1;
        return readPurchaseReturnNote(
            db(), savePurchaseReturn(db(), PurchaseContext::ofStation(),
                                     {nobeli, returnDate, p.lines}));
    }

    NoteHeader header{u"TOKO MAJU"_qs, u"Jl. Raya 1"_qs, u"Telp 123"_qs, u"Budi"_qs};
};

TEST_P(ReturnNotes, TextNotesListOnlyWhatCameBack)
{
    // The date row is built with the default locale's short format, so the expected text follows
    // the machine running the test.
    const QString date = QLocale().toString(QDate(2026, 3, 12), QLocale::ShortFormat);
    // The total is 1 × 15,000 plus 10% = 16,500 for the first line, and 16,500 + 12,000 = 28,500
    // for the note.
    EXPECT_EQ(returnNoteLines(salesNote(), 40, header),
              (QStringList{u"TOKO MAJU"_qs, u"Jl. Raya 1"_qs, u"Telp 123"_qs, QString(40, u'-'),
                           u"Nomor      : 4/Budi"_qs, u"Tanggal    : "_qs + date,
                           u"Pelanggan  : BU ANI"_qs, QString(40, u'-'),
                           u"BARANG JML.RETURN      HRG PPN TTL.RETUR"_qs, QString(40, u'-'),
                           u"SABUN MANDI rusak"_qs,
                           u"            1 PCS    15000 10%     16500"_qs, u"SABUN MANDI "_qs,
                           u"            1 PCS    12000  0%     12000"_qs, QString(40, u'-'),
                           u"              Total Return Rp      28500"_qs}));
    const QStringList purchase = returnNoteLines(purchaseNote(), 40, header);
    // Rows 0 to 2 are the header, 3 a rule, 4 the number and 5 the date, so row 6 names the
    // partner.
    EXPECT_EQ(purchase[6], u"Supplier   : PT SUMBER"_qs);
    EXPECT_EQ(purchase[8], u"NAMA BARANG   JML HRG T.BELI RET T.RETUR"_qs);
    // A cost wider than its column is printed whole and pushes the rest along.
    EXPECT_EQ(purchase.mid(10, 2), (QStringList{u"SABUN MANDI "_qs,
                                                u"     2   120000    120000    1    120000"_qs}));
}

TEST_P(ReturnNotes, TemplatesPrintTheSavedReturns)
{
    // The templates are copied into a Report folder under the work folder; each copy is asserted,
    // because without it the export could not find its template.
    QDir(workFolder()).mkdir(u"Report"_qs);
    for (const char *name : {"FakturReturnJual", "FakturReturnBeli"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/%1.lrf").arg(QLatin1String(name)),
                                workFolder() + QStringLiteral("/Report/%1.lrf").arg(QLatin1String(name))));
    const struct {
        ReturnNote note;
        QStringList parts;
    } cases[] = {
        {salesNote(),
         {u"NOTA RETUR PENJUALAN"_qs, u"Pelanggan : BU ANI"_qs, u"SABUN MANDI rusak"_qs,
          u"3 1 PCS 15,000 10 16,500"_qs, u"28,500"_qs}},
        {purchaseNote(),
         {u"NOTA RETUR PEMBELIAN"_qs, u"Supplier : PT SUMBER"_qs, u"2 1 BOX 120,000 120,000"_qs}},
    };
    for (const auto &c : cases) {
        // Both cases write the same file, so each export overwrites the previous PDF before it is
        // read.
        const QString path = workFolder() + u"/retur.pdf"_qs;
        ASSERT_TRUE(Report::exportTo(c.note.templateName(), returnNoteData(c.note, header),
                                     ExportFormat::Pdf, path));
        // Pages are joined by form feeds and whitespace runs collapse to one space, so each
        // fragment matches regardless of the template's column spacing.
        const QString text = pdfPages(path).join(u'\f').simplified();
        for (const QString &part : c.parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
    // A failed export or a missing template would have shown a dialog, so the list of shown
    // dialogs must stay empty.
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReturnNotes);

} // namespace
