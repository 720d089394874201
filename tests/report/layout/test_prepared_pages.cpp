#include "PreparedPages.h"

#include <gtest/gtest.h>

namespace {

QFont font(double size, bool bold)
{
    QFont result(QStringLiteral("DejaVu Sans"));
    result.setPointSizeF(size);
    result.setBold(bold);
    return result;
}

PreparedCell cell(QRectF rect, QString text, QFont font, Qt::Alignment align = Qt::AlignLeft,
                  QString barcode = {}, double textHeight = 0)
{
    return {rect, std::move(text), std::move(font), align, std::move(barcode), textHeight};
}

// Pages holding what the layout makes: shared and differing fonts, cells of one line at
// another height, bars, empty and non-Latin texts, rules, an empty line and an empty page.
QList<PreparedPage> samplePages()
{
    const QFont plain = font(8, false);
    const QFont bold = font(10.5, true);
    PreparedLine header{QRectF(10, 10.25, 190, 5.1),
                        {cell(QRectF(10, 10.65, 40, 4.3), u"Nomor"_qs, bold),
                         cell(QRectF(50, 10.65, 150, 4.3), u"Rp 1.250.000"_qs, bold,
                              Qt::AlignRight)},
                        true,
                        false};
    PreparedLine row{QRectF(10, 15.35, 190, 9.9),
                     {cell(QRectF(10, 15.75, 40, 9.1), u"8991234567890"_qs, plain,
                           Qt::AlignHCenter, u"EAN13"_qs, 2.75),
                      cell(QRectF(50, 15.75, 75, 3.5), u"Kopi \"susu\"; 1/3 \u00bd\n\u4e2d\u6587"_qs,
                           plain),
                      cell(QRectF(125, 15.75, 75, 3.5), QString(), plain, Qt::AlignRight)},
                     false,
                     true};
    PreparedLine gap{QRectF(10, 25.25, 190, 4.1), {}, false, false};
    PreparedPage first{{header, row, gap}};
    PreparedPage second{{row, header}};
    return {first, PreparedPage{}, second, first};
}

void expectSame(const PreparedPage &actual, const PreparedPage &expected)
{
    ASSERT_EQ(actual.lines.size(), expected.lines.size());
    for (qsizetype l = 0; l < expected.lines.size(); ++l) {
        const PreparedLine &a = actual.lines[l];
        const PreparedLine &e = expected.lines[l];
        EXPECT_EQ(a.rect, e.rect);
        EXPECT_EQ(a.ruleAbove, e.ruleAbove);
        EXPECT_EQ(a.ruleBelow, e.ruleBelow);
        ASSERT_EQ(a.cells.size(), e.cells.size());
        for (qsizetype c = 0; c < e.cells.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "line " << l << " cell " << c);
            const PreparedCell &ac = a.cells[c];
            const PreparedCell &ec = e.cells[c];
            // Exactly the same figures, not close ones: the pages draw as laid out.
            EXPECT_EQ(memcmp(&ac.rect, &ec.rect, sizeof(QRectF)), 0);
            EXPECT_EQ(ac.text, ec.text);
            EXPECT_EQ(ac.font, ec.font);
            EXPECT_EQ(ac.font.toString(), ec.font.toString());
            EXPECT_EQ(ac.align, ec.align);
            EXPECT_EQ(ac.barcode, ec.barcode);
            EXPECT_EQ(ac.textHeight, ec.textHeight);
        }
    }
}

TEST(PreparedPages, ReadBackExactlyWhatWasKeptInAnyOrderAndFromCopies)
{
    const QList<PreparedPage> pages = samplePages();
    PreparedPages kept;
    for (const PreparedPage &page : pages)
        kept << page;
    ASSERT_EQ(kept.size(), pages.size());

    // Far more pages read than are held read back, in an order that leaves none behind.
    for (qsizetype page : {3, 0, 2, 1, 0, 3, 2, 1, 1, 2, 3, 0})
        expectSame(kept[page], pages[page]);

    PreparedPages copy = kept;
    copy << pages[0];
    EXPECT_EQ(kept.size(), pages.size()) << "a copy grows on its own";
    qsizetype at = 0;
    for (const PreparedPage &page : copy)
        expectSame(page, pages[at++ % pages.size()]);
    EXPECT_EQ(at, pages.size() + 1);
}

// The count is known only once the last page is kept: until then the marks read as the pages
// so far, and a page read before another came reads anew.
TEST(PreparedPages, APageCountMarkReadsAsTheNumberOfPagesKept)
{
    const QFont plain = font(8, false);
    const QString mark(pageCountMark);
    const auto footer = [&](int page) {
        return PreparedPage{{PreparedLine{
            QRectF(10, 280, 190, 5),
            {cell(QRectF(10, 280.4, 95, 4.2), u"Kode %1"_qs.arg(mark), plain),
             cell(QRectF(105, 280.4, 95, 4.2), u"Halaman %1 dari %2 (%2)"_qs.arg(page).arg(mark),
                  plain, Qt::AlignRight)},
            false,
            false}}};
    };
    PreparedPages kept;
    kept << footer(1);
    EXPECT_EQ(kept[0].lines[0].cells[1].text, u"Halaman 1 dari 1 (1)"_qs);
    for (int page = 2; page <= 12; ++page)
        kept << footer(page);
    EXPECT_EQ(kept[0].lines[0].cells[1].text, u"Halaman 1 dari 12 (12)"_qs);
    EXPECT_EQ(kept[11].lines[0].cells[1].text, u"Halaman 12 dari 12 (12)"_qs);
    EXPECT_EQ(kept[11].lines[0].cells[0].text, u"Kode 12"_qs);

    PreparedPages copy = kept;
    copy << footer(13);
    EXPECT_EQ(copy[0].lines[0].cells[1].text, u"Halaman 1 dari 13 (13)"_qs);
    EXPECT_EQ(kept[0].lines[0].cells[1].text, u"Halaman 1 dari 12 (12)"_qs);
}

TEST(PreparedPages, KeepAPageInFarLessThanItsCells)
{
    const PreparedPage page = samplePages().first();
    PreparedPages kept;
    for (int i = 0; i < 1000; ++i)
        kept << page;
    // The three lines' five cells take some 300 bytes; as values they take over a kilobyte.
    EXPECT_LT(kept.bytes() / kept.size(), 320);
}

} // namespace
