/*
 * Drives a ReportPreview that is built from the DaftarData template filled with list rows,
 * pressing its buttons and actions by object name and reading back the page label, the current
 * page and the exported or saved files. ScriptedDialogs stands in for every file prompt and
 * message box: answerFile sets the path the next prompt returns, and last() gives the most recent
 * dialog as "kind: text". The save, open and export tests work on files in the TemplateFolder, and
 * the PreparedReportFile tests call the save and load functions directly with a progress callback
 * that stops them.
 */
#include "BusyMachine.h"
#include "FileReadBack.h"
#include "PreparedReportFile.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class PreviewTest : public ::testing::Test {
protected:
    // The preview's constructor reads the template through folder, so folder must be declared
    // before preview. Members are built in declaration order, not in the order of this initializer
    // list.
    PreviewTest()
        : preview(prepareReport(ReportTemplate::loadFile(
                                    folder.filePath(QStringLiteral("Report/DaftarData.lrf"))),
                                listData(120), QStringLiteral("DaftarData")),
                  QStringLiteral("DaftarData"))
    {
    }

    QString pageLabel() const
    {
        return preview.findChild<QLabel *>(QStringLiteral("lblPage"))->text();
    }
    void click(const char *name)
    {
        preview.findChild<QAbstractButton *>(QLatin1String(name))->click();
    }

    TemplateFolder folder;
    ScriptedDialogs script;
    ReportPreview preview;
};

TEST_F(PreviewTest, NavigatesPagesWithinTheReport)
{
    // The 120 rows fill three pages.
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
    // Going back from the first page leaves the preview on page 1.
    click("btnPrev");
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
    click("btnNext");
    EXPECT_EQ(pageLabel(), u"Halaman 2 dari 3"_qs);
    click("btnLast");
    // Next on the last page stays on page 3.
    click("btnNext");
    EXPECT_EQ(pageLabel(), u"Halaman 3 dari 3"_qs);
    click("btnFirst");
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
}

TEST_F(PreviewTest, FindGoesToThePageHoldingTheTextAndSaysWhenThereIsNone)
{
    auto *find = preview.findChild<QLineEdit *>(QStringLiteral("eFind"));
    find->setText(QStringLiteral("barang nomor 119"));
    click("btnFind");
    // currentPage counts from zero, so 2 is the third page, which holds the last rows.
    EXPECT_EQ(preview.currentPage(), 2);
    find->setText(QStringLiteral("K0001"));
    QTest::keyClick(find, Qt::Key_Return); // Enter in the edit searches too
    // The search also finds a match on the first page after a search that ended on the last page.
    EXPECT_EQ(preview.currentPage(), 0);
    find->setText(QStringLiteral("tidak ada di laporan"));
    click("btnFind");
    EXPECT_EQ(script.last(), u"info: Teks \"tidak ada di laporan\" tidak ditemukan."_qs);
}

// Returns the menu of a push or tool button, or null for any other widget. captionFits uses it to
// leave room for the menu arrow.
QMenu *menuOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        return button->menu();
    if (const auto *button = qobject_cast<const QToolButton *>(widget))
        return button->menu();
    return nullptr;
}

// Whether the caption of a button or label, or the hint of a search box, has the room to show
// whole inside the widget's frame (and beside a menu's arrow).
bool captionFits(const QWidget *widget)
{
    const QStyle *style = widget->style();
    // Width left after the frame on both sides. For example, a width of 100 with a frame of 2
    // leaves 96.
    const int inside = widget->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return inside - 4 >= metrics.horizontalAdvance(edit->placeholderText()); // Qt's margins
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const int arrow = menuOf(widget) ? style->pixelMetric(QStyle::PM_MenuButtonIndicator) : 0;
        return inside - arrow >= metrics.horizontalAdvance(button->text());
    }
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->width() >= metrics.horizontalAdvance(label->text());
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->width() >= combo->sizeHint().width();
    return true;
}

TEST_F(PreviewTest, TheToolRowShowsEveryCaptionWholeAtThePreviewsWidth)
{
    preview.resize(1123, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview, BusyMachineMs));
    // Confirms the window kept the asked width, so a minimum size that grows the window cannot
    // hide a caption that is too tight.
    EXPECT_EQ(preview.width(), 1123);
    // Only direct children of the preview are checked, not widgets nested inside them.
    for (const QWidget *widget : preview.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(captionFits(widget)) << widget->objectName().toStdString();
}

TEST_F(PreviewTest, ExportAsksForTheFileAndWritesIt)
{
    const QString out = folder.filePath(QStringLiteral("daftar"));
    // The path is given without an extension, and the text export adds ".txt".
    script.answerFile(out);
    preview.findChild<QAction *>(QStringLiteral("actExportText"))->trigger();
    QFile file(out + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Pages are separated by form feeds, so three pages give two.
    EXPECT_EQ(file.readAll().count('\f'), 2) << "three pages";

    script.answerFile(QString()); // cancelled: nothing written, nothing said
    EXPECT_FALSE(preview.exportAs(ExportFormat::Pdf));
    // The save prompt is the last thing shown, with no message after it.
    EXPECT_EQ(script.last(), u"save: Ekspor Laporan"_qs);
}

TEST_F(PreviewTest, AReportSavedFromThePreviewOpensAgainAsItWasFilled)
{
    const QString saved = folder.filePath(QStringLiteral("daftar"));
    script.answerFile(saved);
    click("btnSave");
    // Saving adds the ".lrp" extension to the chosen name.
    ASSERT_TRUE(QFile::exists(saved + QStringLiteral(".lrp")));

    // A second preview of only 3 rows fills one page, so a successful open is seen as the label
    // changing to three pages.
    ReportPreview other(prepareReport(ReportTemplate::loadFile(
                                          folder.filePath(QStringLiteral("Report/DaftarData.lrf"))),
                                      listData(3), QStringLiteral("DaftarData")),
                        QStringLiteral("Lain"));
    const auto otherLabel = [&other] {
        return other.findChild<QLabel *>(QStringLiteral("lblPage"))->text();
    };
    ASSERT_EQ(otherLabel(), u"Halaman 1 dari 1"_qs);
    // A file that is no saved report is refused and the report shown stays.
    const QString broken = folder.filePath(QStringLiteral("rusak.lrp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Arbitrary bytes that are not a saved report.
    file.write("VERDAN-LRP bukan laporan");
    file.close();
    script.answerFile(broken);
    EXPECT_FALSE(other.openReport());
    EXPECT_EQ(script.last(),
              u"error: File "_qs + broken + u" bukan laporan yang disimpan dari preview!"_qs);
    EXPECT_EQ(otherLabel(), u"Halaman 1 dari 1"_qs);

    script.answerFile(saved + QStringLiteral(".lrp"));
    // Opening through the button takes the same path as openReport.
    other.findChild<QPushButton *>(QStringLiteral("btnOpen"))->click();
    EXPECT_EQ(otherLabel(), u"Halaman 1 dari 3"_qs);
    auto *find = other.findChild<QLineEdit *>(QStringLiteral("eFind"));
    find->setText(QStringLiteral("barang nomor 119"));
    // Find works on the reopened pages just as on the report that was saved.
    EXPECT_TRUE(other.findNext());
    EXPECT_EQ(other.currentPage(), 2);
    // Cell for cell the report that was saved.
    const QString original = folder.filePath(QStringLiteral("asli.txt"));
    const QString reopened = folder.filePath(QStringLiteral("dibuka.txt"));
    script.answerFile(original);
    ASSERT_TRUE(preview.exportAs(ExportFormat::Text));
    script.answerFile(reopened);
    ASSERT_TRUE(other.exportAs(ExportFormat::Text));
    QFile a(original);
    QFile b(reopened);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Both reports are exported as text and compared byte for byte.
    EXPECT_EQ(a.readAll(), b.readAll());
}

// A saved report without a page is refused when opened: "Cari" then still walks the report shown.
TEST_F(PreviewTest, ASavedReportWithoutPagesIsRefused)
{
    const QString empty = folder.filePath(QStringLiteral("kosong.lrp"));
    // A report with no pages, written with the ordinary save function.
    savePreparedReport(PreparedReport{}, empty);
    script.answerFile(empty);
    EXPECT_FALSE(preview.openReport());
    EXPECT_EQ(script.last(),
              u"error: File "_qs + empty + u" tidak berisi satu halaman laporan pun!"_qs);
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
    preview.findChild<QLineEdit *>(QStringLiteral("eFind"))->setText(u"barang nomor 119"_qs);
    // Find still searches the three pages that stayed on screen.
    EXPECT_TRUE(preview.findNext());
}

// Fills the list template with the given number of rows. 120 rows give 3 pages and 3 rows give 1
// page.
PreparedReport listReport(TemplateFolder &folder, int rows)
{
    return prepareReport(ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs)),
                         listData(rows), u"DaftarData"_qs);
}

// Stopped after its second page, a save leaves no file, nor a half-written one, and an older
// file as it was; a stopped read gives no report.
TEST(PreparedReportFile, AStoppedSaveOrOpenLeavesNoFileAndNoReport)
{
    TemplateFolder folder;
    const PreparedReport report = listReport(folder, 120);
    const QString path = folder.filePath(u"daftar.lrp"_qs);
    // Returns false once two pages are done, which stops the work before the third of the 3 pages.
    const auto stopAfterTwo = [](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, 3);
        return done < 2;
    };
    // Lists only files, so the folder's template subfolder does not count.
    const auto files = [&folder] { return QDir(folder.filePath({})).entryList(QDir::Files); };
    // The stopped save is run once with no file at the path and once over an older 3-row report,
    // which must survive unchanged.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "an older file" : "no file before");
        QFile::remove(path);
        if (older)
            savePreparedReport(listReport(folder, 3), path);
        const QByteArray before = fileBytes(path);
        EXPECT_THROW(savePreparedReport(report, path, stopAfterTwo), ReportCancelled);
        EXPECT_EQ(files(), older ? QStringList{u"daftar.lrp"_qs} : QStringList());
        EXPECT_EQ(fileBytes(path), before);
    }
    savePreparedReport(report, path);
    // Loading is stopped the same way and throws. A load that is not stopped still returns all 3
    // pages.
    EXPECT_THROW(loadPreparedReport(path, stopAfterTwo), ReportCancelled);
    EXPECT_EQ(loadPreparedReport(path).pages.size(), 3);
}

// A month's report takes seconds to save or open: the preview does it beside its window, and
// Esc (as "Batal") stops it without a file, a half-written one or another report shown.
TEST(PreviewBeside, EscStopsSavingAndOpeningALargeReport)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    // Some 1,900 pages: written and read far slower than the window looks at Esc.
    PreparedReport large = listReport(folder, 20000);
    // Keeps the first set of pages and appends three more copies, so the report ends up four times
    // as long.
    const PreparedPages once = large.pages;
    for (int copy = 0; copy < 3; ++copy) {
        for (const PreparedPage &page : once)
            large.pages << page;
    }
    const QString saved = folder.filePath(u"besar.lrp"_qs);
    const auto files = [&folder] { return QDir(folder.filePath({})).entryList(QDir::Files); };
    // The Esc key press is queued with a zero timer, so it runs only once the save or open turns
    // the event loop.
    const auto escSoon = [](QWidget &window) {
        QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Escape); });
    };

    ReportPreview preview(large, u"Besar"_qs);
    script.answerFile(saved);
    escSoon(preview);
    EXPECT_FALSE(preview.saveReport());
    EXPECT_EQ(files(), QStringList()) << "neither the file nor a half-written one";

    ReportPreview small(listReport(folder, 3), u"Kecil"_qs);
    // The large file is written directly, not through a preview, so that the small preview can
    // open it.
    savePreparedReport(large, saved);
    script.answerFile(saved);
    escSoon(small);
    EXPECT_FALSE(small.openReport());
    EXPECT_EQ(small.findChild<QLabel *>(u"lblPage"_qs)->text(), u"Halaman 1 dari 1"_qs);
    // A stop is not reported as an error.
    EXPECT_FALSE(script.last().startsWith(u"error"_qs)) << script.last().toStdString();
}

} // namespace
