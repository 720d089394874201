/*
 * Tests laying out and writing a large report beside the window. It covers stopping with the
 * strip's button, a preview that shows pages while later ones are still laid out, and an export
 * asked of a preview that is not yet done. BackgroundPages is started, and the test waits for its
 * first page before building a ReportPreview on its report and calling follow; pagesArrived then
 * drives the checks. Each result is compared with prepareReport run in one go on the same template
 * and rows, both by page texts and by images drawn with PageView.
 */
#include "BackgroundPages.h"
#include "BusyMachine.h"
#include "ModalScript.h"
#include "PageView.h"
#include "Report.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "WorkBeside.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rows enough for some 470 pages: laid out and written far slower than the window looks.
constexpr int ManyRows = 20000;

QImage drawn(const PreparedReport &report, int page)
{
    // A fresh PageView draws the one-go page, so the preview's own view must match it pixel for
    // pixel.
    PageView view;
    view.setReport(&report);
    view.setPage(page);
    return view.grab().toImage();
}

TEST(PagesBesideTheWindow, BatalStopsThemWithoutAPreviewAFileOrAPrint)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    ModalScript modals; // no window may open: neither a preview nor a message
    WindowWithStrip window;

    // Each blocking call below is preceded by pressBatalSoon, and each must report being stopped.
    window.pressBatalSoon();
    EXPECT_FALSE(Report::showPreview(u"DaftarData"_qs, listData(ManyRows), &window.window));
    // The progress strip is hidden again once the preview is stopped.
    EXPECT_TRUE(window.strip->isHidden());

    const PreparedReport report = prepareReport(
        ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs)),
        listData(ManyRows), u"DaftarData"_qs);
    const QString out = folder.filePath(u"daftar.pdf"_qs);
    window.pressBatalSoon();
    EXPECT_FALSE(exportBeside(report, ExportFormat::Pdf, out, u"Daftar"_qs, &window.window));
    // An empty list of files shows that no partial output is left in the folder.
    EXPECT_EQ(QDir(folder.filePath({})).entryList(QDir::Files), QStringList())
        << "neither the file nor a half-written one beside it";

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    window.pressBatalSoon();
    EXPECT_EQ(printShowingProgress(report, printer, &window.window), Printed::Stopped);
    EXPECT_FALSE(QFile::exists(out)) << "the printer's job is withdrawn";
    // A file that was there before is the user's: a stopped print leaves it.
    folder.writeFile(u"daftar.pdf"_qs, "lama");
    window.pressBatalSoon();
    EXPECT_EQ(printShowingProgress(report, printer, &window.window), Printed::Stopped);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_TRUE(modals.seen().isEmpty());
    // An empty last() means no message was given.
    EXPECT_TRUE(script.last().isEmpty()) << script.last().toStdString();
}

// The list template without the page count: its first page comes while the rest are laid out.
ReportTemplate listWithoutPageCount(TemplateFolder &folder)
{
    const QString path = folder.filePath(u"Report/DaftarData.lrf"_qs);
    QFile shipped(path);
    EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Only " dari [PAGES]" is removed, so the footer no longer needs the count and the rest of the
    // template stays as shipped.
    folder.writeFile(u"Report/DaftarData.lrf"_qs,
                     shipped.readAll().replace(" dari [PAGES]", ""));
    return ReportTemplate::loadFile(path);
}

TEST(PagesBesideTheWindow, APreviewShowsThePagesAsTheyComeAndWaitsForTheLastToPrint)
{
    TemplateFolder folder;
    const ReportTemplate report = listWithoutPageCount(folder);
    const ReportData data = listData(ManyRows);
    const PreparedReport whole = prepareReport(report, data, u"DaftarData"_qs);

    BackgroundPages pages(report, data, u"DaftarData"_qs);
    pages.start();
    // The test waits only for the first page, so the preview opens while later pages are still
    // being laid out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.report().pages.isEmpty(); }, BusyMachineMs));
    ReportPreview preview(pages.report(), u"DaftarData"_qs);
    preview.follow(pages);
    const auto *label = preview.findChild<QLabel *>(u"lblPage"_qs);
    const auto *print = preview.findChild<QPushButton *>(u"btnPrint"_qs);
    const auto *exportButton = preview.findChild<QPushButton *>(u"btnExport"_qs);
    auto *view = preview.findChild<PageView *>(u"pageView"_qs);

    int partial = 0;
    const auto check = [&] {
        const qsizetype count = pages.report().pages.size();
        const bool done = pages.isDone();
        SCOPED_TRACE(testing::Message() << count << " pages, done " << done);
        ASSERT_LE(count, whole.pages.size());
        preview.showPage(int(count) - 1);
        // While pages are still coming, the label gives the last page shown as the total and adds
        // the note about preparing; once done, the note is gone.
        EXPECT_EQ(label->text(),
                  u"Halaman %1 dari %1"_qs.arg(count)
                      + (done ? QString() : u", menyiapkan halaman berikutnya..."_qs));
        // Print and export stay disabled until every page has come.
        EXPECT_EQ(print->isEnabled(), done);
        EXPECT_EQ(exportButton->isEnabled(), done);
        EXPECT_EQ(pageTexts(pages.report().pages[count - 1]), pageTexts(whole.pages[count - 1]));
        // The page must be pixel-equal to the one-go layout's, so pages laid out in the background
        // draw identically.
        EXPECT_EQ(view->grab().toImage(), drawn(whole, int(count) - 1));
        partial += done ? 0 : 1;
    };
    // The first check runs on the pages already there, before any pagesArrived signal.
    check();
    QObject::connect(&pages, &BackgroundPages::pagesArrived, &preview, check);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.isDone(); }, BusyMachineMs));
    EXPECT_GE(partial, 1) << "the preview showed pages before the last came";
    EXPECT_EQ(pages.report().pages.size(), whole.pages.size());
    for (int page : {0, 1, int(whole.pages.size()) / 2})
        EXPECT_EQ(pageTexts(pages.report().pages[page]), pageTexts(whole.pages[page]));
}

// A template printing the page count shows its first page long before the last: each page
// reads the pages so far where the count goes, and the report's count once the last came.
TEST(PagesBesideTheWindow, APreviewShowsThePagesSoFarInPlaceOfTheCountUntilTheLastCame)
{
    TemplateFolder folder;
    const ReportTemplate report =
        ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs));
    const ReportData data = listData(ManyRows);
    const PreparedReport whole = prepareReport(report, data, u"DaftarData"_qs);
    const auto total = int(whole.pages.size());

    BackgroundPages pages(report, data, u"DaftarData"_qs);
    pages.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.report().pages.isEmpty(); }, BusyMachineMs));
    ReportPreview preview(pages.report(), u"DaftarData"_qs);
    preview.follow(pages);
    auto *view = preview.findChild<PageView *>(u"pageView"_qs);
    const auto footerOfFirst = [&] {
        const QStringList texts = pageTexts(pages.report().pages[0]);
        return texts.filter(u"Halaman 1 dari"_qs).value(0);
    };
    int partial = 0;
    const auto check = [&] {
        const auto count = int(pages.report().pages.size());
        SCOPED_TRACE(testing::Message() << count << " pages");
        // Until the last page comes, the first page's count reads the pages so far: with 35 pages
        // kept, it reads "Halaman 1 dari 35".
        EXPECT_EQ(footerOfFirst(), u"Halaman 1 dari %1"_qs.arg(count));
        partial += pages.isDone() ? 0 : 1;
    };
    check();
    QObject::connect(&pages, &BackgroundPages::pagesArrived, &preview, check);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.isDone(); }, BusyMachineMs));
    EXPECT_GE(partial, 1) << "the first page came before the last";
    EXPECT_EQ(footerOfFirst(), u"Halaman 1 dari %1"_qs.arg(total));
    // The view must redraw the first page with the final count rather than keep its earlier image.
    EXPECT_EQ(view->grab().toImage(), drawn(whole, 0)) << "the page shown is drawn anew";
    for (int page : {0, 1, total / 2, total - 1})
        EXPECT_EQ(pageTexts(pages.report().pages[page]), pageTexts(whole.pages[page]));
}

// An export asked of the preview before its last page came (as a script or a key can) writes
// the whole report, not the pages shown so far.
TEST(PagesBesideTheWindow, AnExportBeforeTheLastPageWritesTheWholeReport)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    const ReportTemplate report = listWithoutPageCount(folder);
    const ReportData data = listData(ManyRows);
    const QString expected = folder.filePath(u"whole.csv"_qs);
    exportReport(prepareReport(report, data, u"DaftarData"_qs), ExportFormat::Csv, expected,
                 u"DaftarData"_qs);

    BackgroundPages pages(report, data, u"DaftarData"_qs);
    pages.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.report().pages.isEmpty(); }, BusyMachineMs));
    ReportPreview preview(pages.report(), u"DaftarData"_qs);
    preview.follow(pages);
    // With 20000 rows the layout must still be running here; otherwise the export would not be
    // asked early.
    ASSERT_FALSE(pages.isDone()) << "the last page came before the export was asked";
    const QString out = folder.filePath(u"asked.csv"_qs);
    script.answerFile(out);
    // The written CSV must equal the one-go export byte for byte, so exportAs writes every page
    // even though only some had come.
    ASSERT_TRUE(preview.exportAs(ExportFormat::Csv));
    QFile written(out), whole(expected);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly) && whole.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll() == whole.readAll());
}

} // namespace
