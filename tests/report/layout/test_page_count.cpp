/*
 * Checks that a page count filled in after the last page is laid out gives the same pages as a
 * count known before the first page. For each case, counted builds a small template with the count
 * in the page footer and the summary, and also in the page header when asked. countedFirst gives
 * every field that mentions pages a format. Both are prepared from the same rows and compared page
 * by page: texts, line and cell rectangles, and the footer and header counts.
 */
#include "ReportLayout.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

ReportLine line(QList<ReportField> fields)
{
    // Both trailing flags are left false, so the line carries only its fields.
    return {std::move(fields), false, false};
}

ReportField field(const QString &text, double width = 0)
{
    ReportField result;
    result.text = text;
    // A width of 0 is kept as given; CountCase reads it as taking the rest of the line.
    result.width = width;
    return result;
}

ReportData rows(int count)
{
    RowSource list;
    list.columns = QStringList{"kode", "nama"};
    // Codes and names are numbered from 1, so the last row of a 30-row source reads K30.
    for (int i = 1; i <= count; ++i)
        list.rows << QVariantList{u"K%1"_qs.arg(i), u"Barang nomor %1"_qs.arg(i)};
    ReportData data;
    data.addSource(u"data"_qs, list);
    return data;
}

struct CountCase {
    const char *name;
    int rows;
    double footerWidth; // of the page footer's count; 0: the rest of the line
    bool countInPageHeader;
};

// A small page holding the count in the page footer and the summary (written loosely, as
// "[ pages ]"), and where asked in the page header, whose height moves every page break.
ReportTemplate counted(const CountCase &c)
{
    ReportTemplate report;
    // The page is small enough that more than two rows overflow it: the test expects several pages
    // exactly when rows exceed 2.
    report.page = {120, 80, 10, 10, 10, 10};
    QList<ReportLine> pageHeader{line({field(u"Daftar Barang"_qs)})};
    if (c.countInPageHeader)
        pageHeader << line({field(u"Halaman [PAGE]/[PAGES]"_qs, 16)});
    report.bands = {
        {BandKind::PageHeader, {}, pageHeader},
        {BandKind::Header, u"data"_qs, {line({field(u"Kode"_qs, 30), field(u"Nama"_qs)})}},
        {BandKind::Data, u"data"_qs, {line({field(u"[kode]"_qs, 30), field(u"[nama]"_qs)})}},
        {BandKind::Summary,
         {},
         {line({field(u"Selesai: [ pages ] halaman, [COUNT(data)] baris"_qs)})}},
        {BandKind::PageFooter,
         {},
         {line({field(u"Toko Sinar Jaya"_qs, 40),
                field(u"Halaman [PAGE] dari [PAGES]"_qs, c.footerWidth)})}},
    };
    return report;
}

// The same template printing its count through a format: laid out twice, the count known
// before the first page, as every counted report was before.
ReportTemplate countedFirst(ReportTemplate report)
{
    for (ReportBand &band : report.bands) {
        for (ReportLine &reportLine : band.lines) {
            for (ReportField &reportField : reportLine.fields) {
                // The case-insensitive match catches [PAGES] and the loosely written "[ pages ]"
                // alike. Their texts under the format "0" must then equal the unformatted ones
                // compared below.
                if (reportField.text.contains(u"pages"_qs, Qt::CaseInsensitive))
                    reportField.format = u"0"_qs;
            }
        }
    }
    return report;
}

const PreparedCell &footerCount(const PreparedPage &page)
{
    // The footer band is laid out last and its count is that line's second field, so the count is
    // the last cell of the last line.
    return page.lines.last().cells.last();
}

TEST(PageCount, FilledInAfterTheLastPageGivesThePagesOfTheCountKnownFirst)
{
    // The wrapping case narrows the count field to 22 so its text takes more than one line, which
    // is checked at the end.
    const CountCase cases[] = {
        {"a few pages", 30, 0, false},
        {"a single page", 2, 0, false},
        {"the count's text wraps", 30, 22, false},
        {"ten pages and more, counted in the page header too", 120, 0, true},
        {"a single page, counted in the page header", 1, 0, true},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReportTemplate report = counted(c);
        const ReportData data = rows(c.rows);
        const PreparedReport filledIn = prepareReport(report, data, u"Uji"_qs);
        // countedFirst takes the template by value, so the report prepared just above is left as
        // it was.
        const PreparedReport countedBefore = prepareReport(countedFirst(report), data, u"Uji"_qs);

        const auto pages = int(filledIn.pages.size());
        ASSERT_EQ(pages, countedBefore.pages.size());
        // Two rows still fit on one page, so only the larger cases must break.
        EXPECT_EQ(pages > 1, c.rows > 2);
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page + 1);
            const PreparedPage &mine = filledIn.pages[page];
            const PreparedPage &before = countedBefore.pages[page];
            EXPECT_EQ(pageTexts(mine), pageTexts(before));
            ASSERT_EQ(mine.lines.size(), before.lines.size());
            for (qsizetype l = 0; l < mine.lines.size(); ++l) {
                // Rectangles must match exactly, so a count filled in late may not shift any line,
                // even where the page header holds it.
                EXPECT_EQ(mine.lines[l].rect, before.lines[l].rect) << "line " << l;
                for (qsizetype at = 0; at < mine.lines[l].cells.size(); ++at)
                    EXPECT_EQ(mine.lines[l].cells[at].rect, before.lines[l].cells[at].rect);
            }
            EXPECT_EQ(footerCount(mine).text, u"Halaman %1 dari %2"_qs.arg(page + 1).arg(pages));
            if (c.countInPageHeader) {
                // Index 1 is the page header's second line, the one added when countInPageHeader
                // is set.
                EXPECT_EQ(mine.lines[1].cells[0].text,
                          u"Halaman %1/%2"_qs.arg(page + 1).arg(pages));
            }
        }
        // The summary comes only once, at the end, so its page count and row count are checked on
        // the last page.
        EXPECT_TRUE(pageTexts(filledIn.pages[pages - 1])
                        .contains(u"Selesai: %1 halaman, %2 baris"_qs.arg(pages).arg(c.rows)));
        if (c.footerWidth > 0) {
            const PreparedPage &first = filledIn.pages[0];
            // A wrapped count makes the footer line, the page's last, more than half again as tall
            // as the single-line page header, the page's first.
            EXPECT_GT(first.lines.last().rect.height(), 1.5 * first.lines.first().rect.height())
                << "the count's text is on more than one line";
        }
    }
}

} // namespace
