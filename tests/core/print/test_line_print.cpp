/*
 * Checks that printLines splits lines into pages and corrects a font size below one, by printing
 * to a PDF file and reading its text back with PdfText. The fixture measures one line's height on
 * a probe printer and makes a page that holds exactly linesPerPage lines. Each test prints through
 * print(), which writes to the same out.pdf every time, so each print replaces the file the
 * previous one made. The tests then compare the page count and each page's lines with the lines
 * they printed.
 */
#include "LinePrint.h"
#include "PdfText.h"
#include "QtPrinters.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The page height and every expected page split come from this value; with 5, eleven lines give
// pages of 5, 5 and 1.
constexpr int linesPerPage = 5;

// Lines are zero-padded to two digits, "Baris 01" to "Baris 11". Below 100 lines every line has
// the same width and each is distinct, so a line on the wrong page shows in the comparison.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(u"Baris %1"_qs.arg(i, 2, 10, QLatin1Char('0')));
    return lines;
}

// Prints to a PDF whose page holds exactly linesPerPage lines between the top margin
// and the bottom limit, at 72 dpi so a printer pixel is a PDF point.
class LinePrintToPdf : public ::testing::Test {
protected:
    LinePrintToPdf()
    {
        m_settings.fontName = u"DejaVu Sans Mono"_qs;
        m_settings.fontSize = 10;
        m_settings.leftMargin = 12;
        m_settings.topMargin = 6;
        // The probe is set up like the real printer because QFontMetrics built with a paint device
        // measures at that device's 72 dpi. Its 1000-point height plays no part in the
        // measurement.
        QPrinter probe;
        setUpPrinter(probe, 1000);
        const int lineHeight =
            QFontMetrics(QFont(m_settings.fontName, m_settings.fontSize), &probe).height();
        // The top margin is counted twice, above the first line and again below the last one. With
        // a 6-pixel margin and a 12-pixel line, the page is 12 + 60 = 72 pixels.
        m_pageHeight = 2 * m_settings.topMargin + linesPerPage * lineHeight;
    }

    void print(const QStringList &lines)
    {
        QPrinter printer;
        setUpPrinter(printer, m_pageHeight);
        // If the printer reported a height other than the one asked for, the number of lines per
        // page would no longer match the cases.
        ASSERT_EQ(printer.height(), m_pageHeight);
        printLines(printer, m_settings, lines);
    }

    QString pdf() const { return m_folder.filePath(u"out.pdf"_qs); }

    PrinterSettings m_settings;

private:
    // setFullPage(true) makes the paintable area the whole page, and 72 dpi makes one device pixel
    // one point, so height() equals the point height given to QPageSize. ExactMatch keeps the
    // custom size from being snapped to a nearby standard size.
    void setUpPrinter(QPrinter &printer, int height) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setResolution(72);
        printer.setFullPage(true);
        printer.setPageSize(
            QPageSize(QSizeF(300, height), QPageSize::Point, {}, QPageSize::ExactMatch));
    }

    QTemporaryDir m_folder;
    int m_pageHeight = 0;
};

TEST_F(LinePrintToPdf, BreaksPagesAtTheBottomLimitWithoutATrailingEmptyPage)
{
    const struct {
        int lines;
        int pages;
    } cases[] = {
        {0, 1}, // an empty list is still one job
        {1, 1},
        {linesPerPage, 1}, // the last line ends exactly at the bottom limit
        {linesPerPage + 1, 2},
        {2 * linesPerPage, 2},
        {2 * linesPerPage + 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const QStringList lines = numberedLines(c.lines);
        print(lines);
        ASSERT_EQ(PdfText::pageCount(pdf()), c.pages);
        // lines.mid stops at the end of the list, so the last page expects only the remaining
        // lines. With 0 lines, page 1 expects an empty list.
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(PdfText::pageLines(pdf(), page),
                      lines.mid((page - 1) * linesPerPage, linesPerPage))
                << "page " << page;
    }
}

TEST_F(LinePrintToPdf, FontSizeBelowOnePrintsInEightAndKeepsEight)
{
    const QStringList lines = {u"Kopi Susu   2 x 8.000"_qs, u"Jumlah     16.000"_qs};
    // layoutAt writes the size into the fixture's settings before printing. So the check that
    // fontSize is 8 after printing at 0 shows that printLines writes the corrected size back into
    // the settings it was given.
    const auto layoutAt = [&](int size) {
        m_settings.fontSize = size;
        print(lines);
        return PdfText::wordBoxes(pdf());
    };
    // The size 7 serves as a control: atZero differing from atSeven shows the equality with 8 does
    // not come from the size being ignored.
    const QString atSeven = layoutAt(7);
    const QString atEight = layoutAt(8);
    const QString atZero = layoutAt(0);

    EXPECT_EQ(m_settings.fontSize, 8);
    EXPECT_EQ(atZero, atEight);
    EXPECT_NE(atZero, atSeven);
}

} // namespace
