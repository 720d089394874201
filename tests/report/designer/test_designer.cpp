/*
 * Drives the report designer on the DaftarData template with five list rows. It finds child
 * widgets by object name, picks items in the band tree and types into the editors. Each test
 * checks the live preview, the template the designer holds and the saved template file.
 * ScriptedDialogs records and answers the message boxes the designer shows.
 */
#include "Report.h"
#include "ReportDesigner.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "TemplateFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class DesignerTest : public ::testing::Test {
protected:
    // Members are built in declaration order. folder makes the temporary working folder current
    // and script takes over dialogs before the designer loads DaftarData. listData(5) gives totals
    // from 1000 to 5000.
    DesignerTest()
        : designer(Report::loadTemplate(QStringLiteral("DaftarData")), listData(5),
                   TemplateFiles::savePath(QStringLiteral("DaftarData")))
    {
    }

    template <typename Widget> Widget *child(const char *name) const
    {
        // A missing widget is recorded as a failure, and null is returned.
        auto *widget = designer.findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Clicks the tree item of a band (by its caption), a line and a field.
    void pick(const QString &bandCaption, int line = -1, int field = -1)
    {
        auto *tree = child<QTreeWidget>("treeBands");
        // Without MatchRecursive, only top-level items are searched. Bands are matched by caption,
        // and the line and field are then reached by child index, where -1 stops at that level.
        const auto found = tree->findItems(bandCaption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << bandCaption.toStdString();
        QTreeWidgetItem *item = found.first();
        if (line >= 0)
            item = item->child(line);
        if (field >= 0)
            item = item->child(field);
        tree->setCurrentItem(item);
    }

    void type(const char *editName, const QString &text)
    {
        auto *edit = child<QLineEdit>(editName);
        // selectAll makes the key clicks replace the text instead of adding to it, each key going
        // through the edit as real typing does.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QStringList previewTexts() const
    {
        QStringList texts;
        for (const PreparedPage &page : designer.preview().pages) {
            for (const PreparedLine &line : page.lines) {
                for (const PreparedCell &cell : line.cells)
                    texts << cell.text;
            }
        }
        return texts;
    }

    TemplateFolder folder;
    ScriptedDialogs script;
    ReportDesigner designer;
};

TEST_F(DesignerTest, ChangedFieldsShowInThePreviewAndInTheSavedTemplate)
{
    pick(QStringLiteral("Judul"), 0, 0);
    // A bracketed name is filled from the data, so in the preview [judul] becomes Daftar Barang.
    EXPECT_EQ(child<QLineEdit>("eText")->text(), u"[judul]"_qs);
    type("eText", QStringLiteral("LAPORAN STOK [judul]"));
    EXPECT_TRUE(previewTexts().contains(u"LAPORAN STOK Daftar Barang"_qs));

    pick(QStringLiteral("Kaki Data: data"), 0, 2);
    child<QComboBox>("cbFormat")->setCurrentText(QStringLiteral("Rp #,##0"));
    child<QDoubleSpinBox>("sbFieldSize")->setValue(12);
    EXPECT_TRUE(designer.isModified());

    child<QPushButton>("btnSave")->click();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(designer.isModified());

    const ReportTemplate saved = Report::loadTemplate(QStringLiteral("DaftarData"));
    EXPECT_EQ(saved, designer.reportTemplate());
    // bands[4] is the "Kaki Data: data" band picked above.
    EXPECT_EQ(saved.bands[4].lines[0].fields[2].fontSize, 12);
    const QString pdf = folder.filePath(QStringLiteral("daftar.pdf"));
    ASSERT_TRUE(
        Report::exportTo(QStringLiteral("DaftarData"), listData(5), ExportFormat::Pdf, pdf));
    const QString page = pdfPages(pdf).value(0);
    EXPECT_TRUE(page.contains(u"LAPORAN STOK Daftar Barang"_qs)) << page.toStdString();
    // Across the five rows, 1000 + 2000 + 3000 + 4000 + 5000 = 15000, shown here in the chosen
    // format.
    EXPECT_TRUE(page.contains(u"Rp 15,000"_qs)) << page.toStdString();
}

TEST_F(DesignerTest, AFieldTheDataLacksIsShownBesideThePreviewUntilItIsRemoved)
{
    pick(QStringLiteral("Data: data"), 0, 4);
    // A new field starts with the text Teks.
    child<QPushButton>("btnAddField")->click();
    EXPECT_EQ(child<QLineEdit>("eText")->text(), u"Teks"_qs);
    // harga is not a column of listData (kode, nama, jumlah, total), so the preview reports it
    // beside itself.
    type("eText", QStringLiteral("[harga]"));
    EXPECT_TRUE(child<QLabel>("lblPreviewError")->text().contains(u"Field [harga]"_qs));
    child<QPushButton>("btnDelete")->click();
    EXPECT_TRUE(child<QLabel>("lblPreviewError")->text().isEmpty());
    // Deleting the new field leaves the data band, bands[3], with its five fields.
    EXPECT_EQ(designer.reportTemplate().bands[3].lines[0].fields.size(), 5);
}

TEST_F(DesignerTest, BandsLinesAndFieldsCanBeAddedAndMoved)
{
    pick(QStringLiteral("Kaki Data: data"));
    // The summary band is added while the data footer is picked.
    designer.findChild<QAction *>(QStringLiteral("actAddBand_summary"))->trigger();
    pick(QStringLiteral("Ringkasan"), 0);
    child<QPushButton>("btnAddField")->click();
    type("eText", QStringLiteral("Jumlah [SUM(total)]"));
    child<QCheckBox>("chkBold")->setChecked(true);
    child<QPushButton>("btnUp")->click(); // the new field goes before the first one
    pick(QStringLiteral("Ringkasan"));
    // After Down, the summary band is last at index 6, with the page footer at 5.
    child<QPushButton>("btnDown")->click();
    const auto &bands = designer.reportTemplate().bands;
    ASSERT_EQ(bands.size(), 7);
    EXPECT_EQ(bands[6].kind, BandKind::Summary);
    EXPECT_EQ(bands[5].kind, BandKind::PageFooter);
    ASSERT_EQ(bands[6].lines[0].fields.size(), 2);
    EXPECT_EQ(bands[6].lines[0].fields[0].text, u"Jumlah [SUM(total)]"_qs);
    EXPECT_TRUE(bands[6].lines[0].fields[0].bold);
    EXPECT_EQ(bands[6].lines[0].fields[1].text, u"Teks"_qs);
    // SUM(total) over rows 1 to 5 is 15000.
    EXPECT_TRUE(previewTexts().contains(u"Jumlah 15000"_qs));
}

TEST_F(DesignerTest, AFieldBecomesABarcodeInThePreviewAndTheSavedTemplate)
{
    pick(QStringLiteral("Data: data"), 0, 1);
    // Index 0 means the field is not a barcode.
    EXPECT_EQ(child<QComboBox>("cbBarcode")->currentIndex(), 0);
    child<QComboBox>("cbBarcode")->setCurrentText(QStringLiteral("code128"));
    child<QDoubleSpinBox>("sbBarHeight")->setValue(8);
    child<QCheckBox>("chkBarcodeText")->setChecked(true);

    // The picked field's preview cell carries the barcode kind, a height for its shown text, and
    // at least the 8 asked for.
    const PreparedCell &cell = designer.preview().pages[0].lines[5].cells[1];
    EXPECT_EQ(cell.barcode, u"code128"_qs);
    EXPECT_GT(cell.textHeight, 0);
    EXPECT_GE(cell.rect.height(), 8);
    child<QPushButton>("btnSave")->click();
    const ReportField &saved =
        Report::loadTemplate(QStringLiteral("DaftarData")).bands[3].lines[0].fields[1];
    EXPECT_EQ(saved.barcode, u"code128"_qs);
    EXPECT_EQ(saved.barHeight, 8);
    EXPECT_TRUE(saved.barcodeText);
}

TEST_F(DesignerTest, ATemplateThatWouldNotReadBackIsNotSaved)
{
    const QString path = TemplateFiles::savePath(QStringLiteral("DaftarData"));
    const ReportTemplate before = ReportTemplate::loadFile(path);
    pick(QStringLiteral("Data: data"));
    // An empty source leaves the data band unreadable. Saving is refused with an error naming the
    // path, the designer stays modified, and the file keeps its earlier template.
    child<QComboBox>("cbBandSource")->setCurrentText(QString());
    EXPECT_FALSE(child<QLabel>("lblPreviewError")->text().isEmpty());
    child<QPushButton>("btnSave")->click();
    EXPECT_TRUE(script.last().startsWith(
        QStringLiteral("error: Template laporan %1 tidak disimpan: ").arg(path)))
        << script.last().toStdString();
    EXPECT_TRUE(designer.isModified());
    EXPECT_EQ(ReportTemplate::loadFile(path), before);
}

TEST_F(DesignerTest, ClosingWithChangesAsksAndKeepsTheFileWhenTheAnswerIsNo)
{
    const QString path = TemplateFiles::savePath(QStringLiteral("DaftarData"));
    const ReportTemplate before = ReportTemplate::loadFile(path);
    pick(QStringLiteral("Judul"), 0, 0);
    type("eText", QStringLiteral("Tidak disimpan"));
    // The scripted No answers the confirm that closing with changes brings up.
    script.answerNo();
    child<QPushButton>("btnClose")->click();
    EXPECT_EQ(script.last(),
              QStringLiteral("confirm: Template %1 sudah diubah. Simpan perubahan?").arg(path));
    EXPECT_EQ(ReportTemplate::loadFile(path), before);
}

} // namespace
