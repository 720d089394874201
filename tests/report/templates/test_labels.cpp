/*
 * Tests that label-sheet templates place data rows on a grid of labels. The rows fill the labels
 * across, then down, then onto a new page. Content taller than a label is clipped. Label and
 * barcode settings survive writing and reading the XML. Barcodes export to PDF as vector bars that
 * a scanner reads back. Two helpers build the inputs: rows() makes a one-column source named "d",
 * and sheet() wraps a data band in a fixed page with a 3 by 2 grid of 60 by 30 labels.
 */
#include "BarcodeReadBack.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each string becomes one row of the single column "n". The source is registered as "d", which is
// the name the data bands in sheet() read from.
ReportData rows(const QStringList &values)
{
    RowSource source;
    source.columns = {QStringLiteral("n")};
    for (const QString &v : values)
        source.rows << QVariantList{v};
    ReportData data;
    data.addSource(QStringLiteral("d"), source);
    return data;
}

// The page is 210 by 297 with margins of 10. It holds 3 columns and 2 rows of 60 by 30 labels,
// with a gap of 5 across and 2 down. The title band is there to show that labels skip it.
ReportTemplate sheet(const QByteArray &band)
{
    return ReportTemplate::fromXml(
        R"(<report version="1"><page width="210" height="297" left="10" top="10" right="10" bottom="10"/>)"
        R"(<labels columns="3" rows="2" width="60" height="30" hgap="5" vgap="2"/>)"
        R"(<band kind="title"><line><field>Judul</field></line></band>)"
            + band + "</report>",
        QStringLiteral("test"));
}

// Seven rows fill the six labels of the first page, and the seventh starts the second page.
TEST(LabelSheets, RowsFillTheLabelsAcrossThenDownThenTheNextPage)
{
    const ReportTemplate report =
        sheet(R"(<band kind="data" source="d"><line><field width="20">[n]</field><field>x</field></line></band>)");
    const PreparedReport prepared = prepareReport(
        report, rows({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs}),
        QStringLiteral("test"));
    ASSERT_EQ(prepared.pages.size(), 2);
    ASSERT_EQ(prepared.pages[0].lines.size(), 6); // the title is not printed on labels
    // Worked positions: x = 10 + column * (60 + 5), giving 10, 75 and 140. y = 10 + row * (30 +
    // 2), giving 10 and 42. The seventh row goes back to 10, 10 on page two.
    const struct {
        int page, line;
        double x, y;
        const char *text;
    } expected[] = {{0, 0, 10, 10, "1"}, {0, 1, 75, 10, "2"},  {0, 2, 140, 10, "3"},
                    {0, 3, 10, 42, "4"}, {0, 5, 140, 42, "6"}, {1, 0, 10, 10, "7"}};
    for (const auto &e : expected) {
        const PreparedLine &line = prepared.pages[e.page].lines[e.line];
        EXPECT_NEAR(line.rect.left(), e.x, 1e-6) << e.text;
        EXPECT_NEAR(line.rect.top(), e.y, 1e-6) << e.text;
        EXPECT_NEAR(line.rect.width(), 60, 1e-6) << e.text;
        EXPECT_EQ(line.cells[0].text, QString::fromLatin1(e.text));
        // The first field is 20 wide. The second field has no width, so it takes what is left of
        // the 60-wide label, which is 40.
        EXPECT_NEAR(line.cells[1].rect.width(), 40, 1e-6) << "the rest of the label";
    }
}

// Each label's band has twelve lines. The two rows land in the first label row, so every line must
// end by 10 + 30. Fewer than the 24 lines written are kept, so the overflow was dropped rather
// than moved.
TEST(LabelSheets, WhatDoesNotFitALabelIsCut)
{
    QByteArray band = R"(<band kind="data" source="d">)";
    for (int i = 0; i < 12; ++i)
        band += "<line><field>[n]</field></line>";
    band += "</band>";
    const PreparedReport prepared = prepareReport(sheet(band), rows({u"a"_qs, u"b"_qs}), u"t"_qs);
    ASSERT_EQ(prepared.pages.size(), 1);
    for (const PreparedLine &line : prepared.pages[0].lines)
        EXPECT_LE(line.rect.bottom(), 10 + 30 + 1e-6);
    EXPECT_LT(prepared.pages[0].lines.size(), 24);
}

// The barcode kind is stored in lower case, "height" is read into barHeight and "hrt" into
// barcodeText. Writing the template out and reading it back must give an equal template.
TEST(LabelSheets, TheTemplateKeepsLabelsAndBarcodesAndRefusesWhatCannotBe)
{
    const ReportTemplate report = sheet(
        R"(<band kind="data" source="d"><line><field width="50" barcode="EAN13" height="14" hrt="1">[n]</field></line></band>)");
    EXPECT_EQ(report.labels.columns, 3);
    EXPECT_EQ(report.labels.horizontalGap, 5);
    const ReportField &field = report.bands[1].lines[0].fields[0];
    EXPECT_EQ(field.barcode, u"ean13"_qs);
    EXPECT_EQ(field.barHeight, 14);
    EXPECT_TRUE(field.barcodeText);
    EXPECT_EQ(ReportTemplate::fromXml(report.toXml(), u"t"_qs), report);

    // Each of these must be refused with ReportError: four 60-wide columns, zero columns, and the
    // barcode kind "qr".
    for (const char *xml :
         {R"(<report><labels columns="4" width="60"/></report>)",
          R"(<report><labels columns="0"/></report>)",
          R"(<report><band kind="data" source="d"><line><field barcode="qr">[n]</field></line></band></report>)"}) {
        EXPECT_THROW(ReportTemplate::fromXml(xml, u"t"_qs), ReportError) << xml;
    }
}

// Each of the three rows gets a Code 128 bar and an EAN-13 bar. Only the twelve-digit row can be
// an EAN-13, so it appears once more in the scan with its check digit 0 added.
TEST(LabelSheets, BarcodesPrintAsVectorsThatAScannerReadsBack)
{
    TemplateFolder folder;
    folder.writeFile(
        u"Report/Kode.lrf"_qs,
        R"(<report version="1"><page width="210" height="297" left="10" top="10" right="10" bottom="10"/>)"
        R"(<labels columns="2" rows="5" width="80" height="40" hgap="10" vgap="5"/>)"
        R"(<band kind="data" source="d"><line><field barcode="code128" height="15" hrt="1">[n]</field></line>)"
        R"(<line><field barcode="ean13" height="15">[n]</field></line></band></report>)");
    const QString pdf = folder.filePath(u"kode.pdf"_qs);
    ASSERT_TRUE(Report::exportTo(u"Kode"_qs,
                                 rows({u"BRG-001"_qs, u"899999000001"_qs, u"Kopi 200g"_qs}),
                                 ExportFormat::Pdf, pdf));
    // Code 128 takes every code; EAN-13 takes the twelve digits and adds the check digit.
    EXPECT_EQ(scannedBarcodes(pdf), (QStringList{u"899999000001"_qs, u"8999990000010"_qs,
                                                 u"BRG-001"_qs, u"Kopi 200g"_qs}));
    // Having no images shows the bars were drawn as vector shapes, not pasted in as pictures.
    EXPECT_FALSE(pdfHasImages(pdf));
    const QString text = pdfPages(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(u"BRG-001"_qs)) << "the readable text under the bars";
    // The Code 128 field has hrt on, so its text is printed. The EAN-13 field has hrt off, so its
    // thirteen digits never appear as text.
    EXPECT_FALSE(text.contains(u"8999990000010"_qs)) << "no text where hrt is off";
}

} // namespace
