/*
 * Renders the default templates to PDF and checks each page's extracted text with regular
 * expressions. It also checks page breaking, progress and cancelling through prepareReport
 * directly. renderPdf exports a named template into a temporary folder and reads the PDF back as
 * one string per page; has looks for a pattern anywhere in a page. expectLinesInsidePages checks
 * the laid-out geometry: on each page, every line starts at or below the one before and ends above
 * the bottom margin. Further tests keep a header with a following row, split a band taller than a
 * page, and print a page range directly.
 */
#include "Report.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "TemplateFiles.h"

#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QStringList renderPdf(const QString &name, const ReportData &data, const TemplateFolder &folder)
{
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a value-returning
    // function. A failed export is reported, but the pages are still read and returned.
    EXPECT_TRUE(Report::exportTo(name, data, ExportFormat::Pdf, pdf));
    return pdfPages(pdf);
}

bool has(const QString &text, const QString &pattern)
{
    // The pattern is compiled on each call and matched unanchored, so it succeeds anywhere in the
    // page. The \s+ in the callers' patterns spans the whitespace between neighbouring cells.
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Page by page, nothing overlaps and nothing runs into the bottom margin.
void expectLinesInsidePages(const PreparedReport &prepared, double bottomMargin)
{
    for (int page = 0; page < prepared.pages.size(); ++page) {
        // Each page starts from 0, so its first line may begin anywhere at or below the page top.
        double previousBottom = 0;
        for (const PreparedLine &line : prepared.pages[page].lines) {
            // The 1e-6 absorbs floating-point rounding. A line may touch the one above it but may
            // not start above that line's bottom.
            EXPECT_GE(line.rect.top(), previousBottom - 1e-6) << "page " << page + 1;
            // The usable bottom is the page height minus the margin: a height of 60 with a bottom
            // margin of 5 keeps every line's bottom at 55 or less.
            EXPECT_LE(line.rect.bottom(), prepared.pageSize.height() - bottomMargin + 1e-6)
                << "page " << page + 1;
            previousBottom = line.rect.bottom();
        }
    }
}

TEST(DefaultTemplates, SalesInvoiceShowsHeaderLinesAndTotals)
{
    TemplateFolder folder;
    const QStringList pages = renderPdf(QStringLiteral("FakturJual"), saleData(2), folder);
    // Two sale lines fit on one page, so the footer must read page 1 of 1.
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages[0];
    // Fields on one printed line appear in the extracted text separated by whitespace. Amounts
    // carry comma thousands separators, and a quantity of 1.5 keeps its decimal point.
    for (const char *pattern :
         {"Toko Sinar Jaya\\s+FAKTUR PENJUALAN", "Jl\\. Merdeka 10, Bandung\\s+No\\. : 1042",
          "Tanggal : 05/03/2025", "Pelanggan : M-007 / Budi Santoso\\s+Kasir : kasir1",
          "No\\s+Kode\\s+Nama Barang\\s+Jumlah\\s+Satuan\\s+Harga\\s+Diskon\\s+Total",
          "1\\s+BRG-001\\s+Sabun Mandi Wangi\\s+2\\s+PCS\\s+12,500\\s+0\\s+25,000",
          "2\\s+BRG-002\\s+Beras Pandan 5 kg\\s+1\\.5\\s+KRG\\s+25,000\\s+0\\s+37,500",
          "Jumlah Item : 2\\s+Subtotal\\s+62,500", "Diskon\\s+2,500", "Total\\s+60,000",
          "Bayar\\s+100,000", "Sisa\\s+40,000", "Hormat Kami\\s+Pelanggan", "Halaman 1 dari 1"}) {
        EXPECT_TRUE(has(page, QString::fromLatin1(pattern))) << pattern << "\n"
                                                             << page.toStdString();
    }
}

TEST(DefaultTemplates, DeliveryNoteShowsAddressAndQuantitiesWithoutPrices)
{
    TemplateFolder folder;
    const QStringList pages = renderPdf(QStringLiteral("SuratJalan"), saleData(2), folder);
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages[0];
    for (const char *pattern :
         {"SURAT JALAN", "No\\. : 1042", "Kepada Yth\\.\\s+: Budi Santoso",
          "Alamat\\s+: Jl\\. Asia Afrika 5, Bandung", "Telp\\s+: 0812-555",
          "1\\s+BRG-001\\s+Sabun Mandi Wangi\\s+2\\s+PCS",
          "2\\s+BRG-002\\s+Beras Pandan 5 kg\\s+1\\.5\\s+KRG\\s+titip", "Jumlah Item : 2\\s+3\\.5",
          "Penerima\\s+Pengirim\\s+Hormat Kami"}) {
        EXPECT_TRUE(has(page, QString::fromLatin1(pattern))) << pattern << "\n"
                                                             << page.toStdString();
    }
    // 12,500 is the unit price printed on the invoice for the first item, so its absence shows the
    // price column is left out.
    EXPECT_FALSE(page.contains(u"12,500"_qs)) << "a delivery note shows no prices";
}

TEST(DefaultTemplates, LongInvoiceBreaksPagesWithHeadersOnEachAndTotalsOnceAtTheEnd)
{
    TemplateFolder folder;
    const ReportData data = saleData(40);
    const QStringList pages = renderPdf(QStringLiteral("FakturJual"), data, folder);
    // Forty lines must overflow a single page.
    ASSERT_GE(pages.size(), 2);
    QStringList itemsInOrder;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(u"Nama Barang"_qs)) << "column heads on page " << i + 1;
        EXPECT_TRUE(
            pages[i].contains(QStringLiteral("Halaman %1 dari %2").arg(i + 1).arg(pages.size())));
        // The title appears only on the first page and the closing text only on the last, while
        // column heads and the page footer repeat on every page.
        EXPECT_EQ(pages[i].contains(u"FAKTUR PENJUALAN"_qs), i == 0);
        EXPECT_EQ(pages[i].contains(u"Terima kasih"_qs), i == pages.size() - 1);
        const QRegularExpression item(
            QStringLiteral("Sabun Mandi Wangi|Beras Pandan 5 kg|Barang ke-\\d+"));
        for (auto match = item.globalMatch(pages[i]); match.hasNext();)
            itemsInOrder << match.next().captured();
    }
    // Counting across all pages catches a row that is printed twice around a break or dropped at
    // one.
    ASSERT_EQ(itemsInOrder.size(), 40) << "every line printed exactly once";
    for (int i = 2; i < 40; ++i)
        EXPECT_EQ(itemsInOrder[i], QStringLiteral("Barang ke-%1").arg(i + 1));
    const QString last = pages.last();
    EXPECT_TRUE(has(last, QStringLiteral("Jumlah Item : 40\\s+Subtotal\\s+1,250,000")));

    // PDF text cannot show overlap, so the same template is laid out again and its geometry is
    // checked against its own bottom margin.
    const ReportTemplate report = Report::loadTemplate(QStringLiteral("FakturJual"));
    expectLinesInsidePages(prepareReport(report, data, QStringLiteral("FakturJual")),
                           report.page.marginBottom);
}

TEST(DefaultTemplates, GenericListPagesEveryRowOnceWithPeriodAndTotal)
{
    TemplateFolder folder;
    const ReportData data = listData(120);
    const QStringList pages = renderPdf(QStringLiteral("DaftarData"), data, folder);
    // 120 rows must span at least three pages.
    ASSERT_GE(pages.size(), 3);
    QStringList codes;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(has(pages[i], QStringLiteral("No\\s+Kode\\s+Nama\\s+Jumlah\\s+Total")));
        EXPECT_TRUE(
            pages[i].contains(QStringLiteral("Halaman %1 dari %2").arg(i + 1).arg(pages.size())));
        EXPECT_EQ(pages[i].contains(u"Periode 01/03/2025 s/d 31/03/2025"_qs), i == 0);
        EXPECT_EQ(pages[i].contains(u"Jumlah Data = 120"_qs), i == pages.size() - 1);
        for (auto match = QRegularExpression(QStringLiteral("K\\d{4}")).globalMatch(pages[i]);
             match.hasNext();)
            codes << match.next().captured();
    }
    ASSERT_EQ(codes.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(codes[i], QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    EXPECT_TRUE(has(pages.last(), QStringLiteral("120\\s+Barang nomor 120\\s+120\\s+120,000")));
    EXPECT_TRUE(has(pages.last(), QStringLiteral("Total\\s+7,260,000")));

    const ReportTemplate report = Report::loadTemplate(QStringLiteral("DaftarData"));
    expectLinesInsidePages(prepareReport(report, data, QStringLiteral("DaftarData")),
                           report.page.marginBottom);
}

TEST(DefaultTemplates, ProgressTellsEveryRowOfEachPassAndAFalseAnswerStopsThePages)
{
    TemplateFolder folder;
    const ReportData data = listData(1200);
    // A plain page count is filled in after the last page; a formatted one takes a first pass.
    const struct {
        const char *format;
        qsizetype told;
    } cases[] = {{"", 1200}, {"#,##0", 2400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        ReportTemplate report = Report::loadTemplate(QStringLiteral("DaftarData"));
        for (ReportBand &band : report.bands) {
            for (ReportLine &line : band.lines) {
                for (ReportField &field : line.fields) {
                    // Only fields holding [PAGES] get the format; the empty format of the first
                    // case leaves them plain.
                    if (field.text.contains(u"[PAGES]"_qs))
                        field.format = QString::fromLatin1(c.format);
                }
            }
        }
        const auto prepared = [&](const LayoutProgress &progress) {
            return prepareReport(report, data, QStringLiteral("DaftarData"), QLocale(), progress);
        };
        QList<std::pair<qsizetype, qsizetype>> told;
        // The callback records every (done, total) pair and always answers true, so the layout
        // runs to the end.
        const PreparedReport whole = prepared([&told](qsizetype done, qsizetype total) {
            told.append({done, total});
            return true;
        });
        ASSERT_FALSE(told.isEmpty());
        // The total is fixed from the first report on, so the first pair already counts the rows
        // of both passes.
        EXPECT_EQ(told.first().second, c.told);
        // Progress must end exactly at done equal to total.
        EXPECT_EQ(told.last(), (std::pair<qsizetype, qsizetype>{c.told, c.told}));
        // An empty callback must give the same number of pages, so reporting progress does not
        // change the layout.
        EXPECT_EQ(whole.pages.size(), prepared({}).pages.size());

        int answers = 0;
        // The first call returns true (1 < 2) and the second returns false (2 < 2). Preparing must
        // then throw ReportCancelled without asking a third time.
        EXPECT_THROW(prepared([&answers](qsizetype, qsizetype) { return ++answers < 2; }),
                     ReportCancelled);
        EXPECT_EQ(answers, 2);
    }

    // Stopped, nothing is shown and nothing is said.
    ScriptedDialogs script;
    // Report::prepare returns false for the stop rather than letting ReportCancelled escape.
    EXPECT_FALSE(Report::prepare(QStringLiteral("DaftarData"), data,
                                 [](qsizetype, qsizetype) { return false; }));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(DefaultTemplates, AnEmptyListStillPrintsItsHeadsAndZeroTotals)
{
    TemplateFolder folder;
    const QStringList pages = renderPdf(QStringLiteral("DaftarData"), listData(0), folder);
    // Even with zero rows, the report makes one page.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(has(pages[0], QStringLiteral("No\\s+Kode\\s+Nama")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("Jumlah Data = 0\\s+Total\\s+0")));
}

QStringList lineTexts(const PreparedPage &page)
{
    QStringList texts;
    for (const PreparedLine &line : page.lines)
        texts << line.cells.value(0).text;
    return texts;
}

TEST(PageBreaks, AHeaderNeverStaysAloneAtTheFootOfAPage)
{
    // Title blocks of every height push the header through each spot on the page.
    for (int titleLines = 1; titleLines <= 14; ++titleLines) {
        // The page is 60 high with margins of 5 at top and bottom. Each added title line moves the
        // header lower, so as titleLines runs from 1 to 14 the header lands at every spot down to
        // the page foot.
        QByteArray xml =
            "<report><page height=\"60\" top=\"5\" bottom=\"5\"/><band kind=\"title\">";
        for (int i = 0; i < titleLines; ++i)
            xml += "<line><field>judul</field></line>";
        xml +=
            "</band><band kind=\"header\" source=\"data\"><line><field>Kode</field></line></band>"
            "<band kind=\"data\" "
            "source=\"data\"><line><field>[kode]</field></line></band></report>";
        const PreparedReport prepared = prepareReport(
            ReportTemplate::fromXml(xml, QStringLiteral("x")), listData(3), QStringLiteral("x"));
        for (const PreparedPage &page : prepared.pages) {
            const QStringList texts = lineTexts(page);
            // Wherever the header is printed, a data row must follow it on the same page, so the
            // header is never the page's last line.
            if (texts.contains(u"Kode"_qs)) {
                EXPECT_NE(texts.last(), u"Kode"_qs) << titleLines << " title lines";
            }
        }
        expectLinesInsidePages(prepared, 5);
    }
}

TEST(PageBreaks, ABandTallerThanAPageBreaksBetweenItsLines)
{
    QByteArray xml =
        "<report><page height=\"60\" top=\"5\" bottom=\"5\"/><band kind=\"data\" source=\"data\">";
    // Thirty lines for each row are more than the 50 usable units of a page hold, so the band must
    // split between its lines.
    for (int i = 1; i <= 30; ++i)
        xml += "<line><field>[kode] baris " + QByteArray::number(i) + "</field></line>";
    xml += "</band></report>";
    const PreparedReport prepared = prepareReport(ReportTemplate::fromXml(xml, QStringLiteral("x")),
                                                  listData(2), QStringLiteral("x"));
    QStringList all;
    for (const PreparedPage &page : prepared.pages)
        all += lineTexts(page);
    // Two rows of 30 lines each give 60 texts in order across the pages.
    ASSERT_EQ(all.size(), 60);
    EXPECT_EQ(all[0], u"K0001 baris 1"_qs);
    // Index 30 is the second row's first line, which shows the rows' lines are not interleaved.
    EXPECT_EQ(all[30], u"K0002 baris 1"_qs);
    EXPECT_EQ(all[59], u"K0002 baris 30"_qs);
    // Sixty lines need at least four pages of this height.
    EXPECT_GE(prepared.pages.size(), 4);
    expectLinesInsidePages(prepared, 5);
}

TEST(DirectPrint, PrintsThePagesThePrinterAsksFor)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("cetak.pdf")));
    // Only pages 2 to 3 are asked for, so the PDF must hold exactly two pages whose footers read 2
    // and 3.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(Report::print(QStringLiteral("DaftarData"), listData(120), printer));
    const QStringList pages = pdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Halaman 2 dari"_qs));
    EXPECT_TRUE(pages[1].contains(u"Halaman 3 dari"_qs));
    // Printing straight to a printer opens no dialog.
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
