/*
 * Tests how templates are read, written and found. Shipped templates, and one template that sets
 * every field option, must survive a toXml then fromXml round trip unchanged. Broken XML must
 * raise ReportError with a message naming the file and the line. TemplateFiles looks in the
 * working folder's Report directory before the one beside the program, and ignores case. saveFile
 * must either write the file or throw.
 */
#include "ReportError.h"
#include "ReportTemplate.h"
#include "ReportTestSupport.h"
#include "TemplateFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportTemplate, ShippedTemplatesSurviveWritingAndReading)
{
    // VERDAN_TEMPLATE_DIR is set at build time. At least three .lrf files must be found there.
    const QDir shipped(QStringLiteral(VERDAN_TEMPLATE_DIR));
    const QStringList names = shipped.entryList({QStringLiteral("*.lrf")}, QDir::Files);
    ASSERT_GE(names.size(), 3);
    for (const QString &name : names) {
        const ReportTemplate report = ReportTemplate::loadFile(shipped.filePath(name));
        EXPECT_FALSE(report.bands.isEmpty()) << name.toStdString();
        EXPECT_EQ(ReportTemplate::fromXml(report.toXml(), name), report) << name.toStdString();
    }
}

TEST(ReportTemplate, KeepsEveryFieldSetting)
{
    ReportField field;
    // Leading and trailing spaces and the characters < & > must come back exactly after XML
    // escaping.
    field.text = QStringLiteral("  Total: [SUM(total)] <&> ");
    field.width = 32.5;
    field.align = Qt::AlignRight;
    field.format = QStringLiteral("Rp #,##0");
    field.fontFamily = QStringLiteral("DejaVu Serif");
    field.fontSize = 11;
    field.bold = true;
    field.italic = true;
    ReportTemplate report;
    // The six paper numbers are all different, so swapping any two of them when writing or reading
    // would break the equality.
    report.page = PaperSetup{100, 150, 5, 6, 7, 8};
    report.fontSize = 7.5;
    // The lines cover both boolean flags and a second field left at its defaults.
    report.bands << ReportBand{BandKind::Footer,
                               QStringLiteral("tjual_d"),
                               {ReportLine{{field, ReportField{}}, true, false}}}
                 << ReportBand{BandKind::PageFooter, {}, {ReportLine{{}, false, true}}};
    EXPECT_EQ(ReportTemplate::fromXml(report.toXml(), QStringLiteral("x.lrf")), report);
}

TEST(ReportTemplate, BrokenFilesNameTheFileAndTheLine)
{
    struct Case {
        const char *xml;
        const char *expected;
    };
    // Each case pairs a broken XML text with a piece of the message. Lines count from 1, so the
    // unclosed field on the third line gives "baris 3". Empty input gets a message without a line
    // number.
    const Case cases[] = {
        {"<report>\n<band kind=\"data\" source=\"x\">\n<line><field>a</line>\n</band></report>",
         "Template laporan Report/Rusak.lrf rusak (baris 3)"},
        {"<report>\n<band kind=\"kolom\"/>\n</report>",
         "(baris 2): jenis band \"kolom\" tidak dikenal"},
        {"<report>\n<band kind=\"data\"/>\n</report>", "(baris 2): band data tanpa source"},
        {"<report>\n<page width=\"lebar\"/>\n</report>",
         "(baris 2): nilai width=\"lebar\" tidak sah"},
        {"<report>\n<page width=\"50\" left=\"30\" right=\"30\"/>\n</report>",
         "margin lebih besar dari kertas"},
        {"<laporan/>", "elemen <report> tidak ada"},
        {"", "Template laporan Report/Rusak.lrf rusak"},
    };
    for (const Case &c : cases) {
        try {
            ReportTemplate::fromXml(c.xml, QStringLiteral("Report/Rusak.lrf"));
            // This is reached only if fromXml did not throw.
            ADD_FAILURE() << c.xml;
        } catch (const ReportError &error) {
            // The check is contains, not equals, so only the quoted fragment is tied down.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.expected)))
                << error.message().toStdString();
        }
    }
}

// FakturJual.lrf is found without being written here, so TemplateFolder must already supply it.
TEST(TemplateFiles, WorkingFolderFirstThenBesideTheProgramIgnoringCase)
{
    TemplateFolder folder;
    folder.writeFile(QStringLiteral("Report/FakturPindah.lrf"), "<report/>");
    QDir(folder.filePath(QStringLiteral("Report"))).mkdir(QStringLiteral("Laporan"));
    folder.writeFile(QStringLiteral("Report/Laporan/Jual.lrf"), "<report/>");

    EXPECT_EQ(TemplateFiles::find(QStringLiteral("FakturJual")),
              folder.filePath(QStringLiteral("Report/FakturJual.lrf")));
    // The name a window asks for differs in case from the file.
    EXPECT_EQ(TemplateFiles::find(QStringLiteral("Fakturpindah")),
              folder.filePath(QStringLiteral("Report/FakturPindah.lrf")));
    // Case is also ignored in the folder part: "laporan/JUAL" finds Report/Laporan/Jual.lrf.
    EXPECT_EQ(TemplateFiles::find(QStringLiteral("laporan/JUAL")),
              folder.filePath(QStringLiteral("Report/Laporan/Jual.lrf")));
    // When no file matches, find returns an empty string rather than throwing.
    EXPECT_TRUE(TemplateFiles::find(QStringLiteral("TidakAda")).isEmpty());
    EXPECT_EQ(TemplateFiles::label(QStringLiteral("FakturJual")), u"Report/FakturJual.lrf"_qs);
    EXPECT_EQ(TemplateFiles::savePath(QStringLiteral("FakturJual")),
              folder.filePath(QStringLiteral("Report/FakturJual.lrf")));
    // The second search folder is Report beside the executable. value(1) gives an empty string if
    // there are fewer folders, which fails the check instead of crashing.
    EXPECT_EQ(TemplateFiles::folders().value(1),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report")));
}

// The save is confirmed by reading it back. Saving into a folder that does not exist must throw
// ReportError.
TEST(TemplateFiles, SaveWritesTheWholeFileOrNothing)
{
    TemplateFolder folder;
    const QString path = folder.filePath(QStringLiteral("Report/FakturJual.lrf"));
    ReportTemplate report = ReportTemplate::loadFile(path);
    report.fontSize = 12;
    report.saveFile(path);
    EXPECT_EQ(ReportTemplate::loadFile(path), report);
    EXPECT_THROW(report.saveFile(folder.filePath(QStringLiteral("TidakAda/X.lrf"))), ReportError);
}

} // namespace
