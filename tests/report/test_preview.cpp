/*
 * Drives a ReportPreview through its named child widgets: the page buttons, the find box and the
 * text export action. The fixture lays out the DaftarData template over 120 list rows, which gives
 * three pages. ScriptedDialogs records the messages and supplies file answers.
 */
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PreviewTest : public ::testing::Test {
protected:
    // The initializer reads a template through folder. This works only because folder is declared
    // before preview, and members are built in declaration order.
    PreviewTest()
        : preview(prepareReport(ReportTemplate::loadFile(
                                    folder.filePath(QStringLiteral("Report/DaftarData.lrf"))),
                                listData(120), QStringLiteral("DaftarData")),
                  QStringLiteral("DaftarData"))
    {
    }

    QString pageLabel() const
    {
        // findChild returns null if the label is renamed, and the test then crashes here.
        return preview.findChild<QLabel *>(QStringLiteral("lblPage"))->text();
    }
    void click(const char *name) { preview.findChild<QPushButton *>(QLatin1String(name))->click(); }

    TemplateFolder folder;
    ScriptedDialogs script;
    ReportPreview preview;
};

TEST_F(PreviewTest, NavigatesPagesWithinTheReport)
{
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
    // Going back from the first page and forward from the last page both leave the page unchanged.
    click("btnPrev");
    EXPECT_EQ(pageLabel(), u"Halaman 1 dari 3"_qs);
    click("btnNext");
    EXPECT_EQ(pageLabel(), u"Halaman 2 dari 3"_qs);
    click("btnLast");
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
    // currentPage counts from 0, so 2 is the third page.
    EXPECT_EQ(preview.currentPage(), 2);
    find->setText(QStringLiteral("K0001"));
    QTest::keyClick(find, Qt::Key_Return); // Enter in the edit searches too
    EXPECT_EQ(preview.currentPage(), 0);
    find->setText(QStringLiteral("tidak ada di laporan"));
    click("btnFind");
    EXPECT_EQ(script.last(), u"info: Teks \"tidak ada di laporan\" tidak ditemukan."_qs);
}

TEST_F(PreviewTest, ExportAsksForTheFileAndWritesIt)
{
    const QString out = folder.filePath(QStringLiteral("daftar"));
    // The answer must be queued before the action fires. The export adds ".txt" to the chosen
    // name.
    script.answerFile(out);
    preview.findChild<QAction *>(QStringLiteral("actExportText"))->trigger();
    QFile file(out + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Pages are separated by form feeds, so three pages give two of them.
    EXPECT_EQ(file.readAll().count('\f'), 2) << "three pages";

    // An empty file answer means the dialog was cancelled. The last message is then the save
    // dialog itself and no error follows it.
    script.answerFile(QString()); // cancelled: nothing written, nothing said
    EXPECT_FALSE(preview.exportAs(ExportFormat::Pdf));
    EXPECT_EQ(script.last(), u"save: Ekspor Laporan"_qs);
}

} // namespace
