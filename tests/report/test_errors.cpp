/*
 * Checks that every way a window uses a template refuses a bad one in the same way: PDF export,
 * printing to a PDF printer, preview, and for some cases the designer. Each must show one dialog
 * message that names the template and create no output file. A missing template, broken XML, an
 * unknown field and an unknown data source are each run through the table of uses. Two more tests
 * cover an unwritable export path and a printer name that does not exist. ScriptedDialogs records
 * each message as "kind: text".
 */
#include "Report.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QPrinter>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Each way a window uses a template; all must refuse a bad one the same way.
struct Use {
    const char *name;
    // The arguments are the template name, the report data and an output path. The callback
    // returns whether the use succeeded.
    std::function<bool(const QString &, const ReportData &, const QString &)> run;
};

// Preview ignores the output path, so for it the file check afterwards holds trivially.
const Use uses[] = {
    {"export",
     [](const QString &name, const ReportData &data, const QString &out) {
         return Report::exportTo(name, data, ExportFormat::Pdf, out);
     }},
    {"print",
     [](const QString &name, const ReportData &data, const QString &out) {
         // The printer writes to a PDF file, so a refused print can be detected by that file's
         // absence.
         QPrinter printer;
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(out);
         return Report::print(name, data, printer);
     }},
    {"preview", [](const QString &name, const ReportData &data,
                   const QString &) { return Report::showPreview(name, data); }},
};

struct BadTemplate {
    const char *name;
    QByteArray content;  // empty: no file at all
    const char *message; // %1 stands for the template's path
    bool designerRefuses;
};

TEST(TemplateErrors, BadTemplatesGiveOneMessageNamingTheFileAndPrintNothing)
{
    // Only the missing file and the broken XML are also checked against Report::design. The last
    // two cases have designerRefuses false.
    const BadTemplate cases[] = {
        {"TidakAda", {}, "error: Template laporan Report/TidakAda.lrf tidak ditemukan.", true},
        {"Rusak", "<report>\n<band kind=\"data\" source=\"tjual_d\">\n<line><field>x</line>",
         "error: Template laporan %1 rusak (baris 3): ", true},
        {"FieldSalah",
         "<report><band kind=\"title\"><line><field>No "
         "[tjual_m.nofaktur]</field></line></band></report>",
         "error: Field [tjual_m.nofaktur] di template %1 tidak dikenal.", false},
        {"SumberSalah",
         "<report><band kind=\"data\" "
         "source=\"Detil\"><line><field>x</field></line></band></report>",
         "error: Sumber data \"Detil\" yang dipakai template %1 tidak ada.", false},
    };
    TemplateFolder folder;
    for (const BadTemplate &bad : cases) {
        const QString name = QString::fromLatin1(bad.name);
        const QString path =
            folder.filePath(QStringLiteral("Report/") + name + QStringLiteral(".lrf"));
        // The TidakAda case has empty content, so no file is written, which gives the not-found
        // case.
        if (!bad.content.isEmpty())
            folder.writeFile(QStringLiteral("Report/") + name + QStringLiteral(".lrf"),
                             bad.content);
        QString expected = QString::fromUtf8(bad.message);
        // %1 becomes the full path in the temporary folder. The not-found message has no %1 and
        // expects the relative Report/TidakAda.lrf.
        expected.replace(QStringLiteral("%1"), path);
        for (const Use &use : uses) {
            // A fresh ScriptedDialogs for each use makes shown() count only the messages from that
            // one call.
            ScriptedDialogs script;
            const QString out =
                folder.filePath(name + QLatin1String(use.name) + QStringLiteral(".pdf"));
            EXPECT_FALSE(use.run(name, saleData(), out)) << bad.name << " " << use.name;
            ASSERT_EQ(script.shown().size(), 1) << bad.name << " " << use.name;
            // startsWith is used because the broken-XML message continues after "): " with the
            // parser's detail.
            EXPECT_TRUE(script.last().startsWith(expected)) << script.last().toStdString();
            EXPECT_FALSE(QFile::exists(out))
                << "nothing printed for " << bad.name << " " << use.name;
        }
        if (bad.designerRefuses) {
            ScriptedDialogs script;
            EXPECT_FALSE(Report::design(name, saleData()));
            EXPECT_TRUE(script.last().startsWith(expected)) << script.last().toStdString();
        }
    }
}

TEST(TemplateErrors, AnUnwritableExportFileIsReported)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    // The folder TidakAda does not exist, so the CSV cannot be created there.
    const QString out = folder.filePath(QStringLiteral("TidakAda/faktur.csv"));
    EXPECT_FALSE(
        Report::exportTo(QStringLiteral("FakturJual"), saleData(), ExportFormat::Csv, out));
    EXPECT_TRUE(
        script.last().startsWith(QStringLiteral("error: File %1 tidak dapat ditulis").arg(out)))
        << script.last().toStdString();
}

TEST(TemplateErrors, APrinterThatIsNotThereIsNamed)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    EXPECT_FALSE(
        Report::print(QStringLiteral("FakturJual"), saleData(), QStringLiteral("TidakAda")));
    // Exactly one message, naming the printer that was asked for.
    EXPECT_EQ(script.shown(), QStringList{u"error: Printer TidakAda tidak tersedia."_qs});
}

} // namespace
