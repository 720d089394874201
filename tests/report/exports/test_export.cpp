/*
 * Checks report exports against files. It compares CSV, HTML and text output with golden files,
 * and confirms that an Indonesian desktop and the C library's C locale produce the same bytes. It
 * also covers CSV quoting, Indonesian messages for unwritable paths, and writes stopped by a size
 * limit, which must leave no partial file. Templates come from a TemplateFolder, and the clock is
 * fixed wherever the output prints a time.
 */
#include "Clock.h"
#include "FileReadBack.h"
#include "FileSizeLimit.h"
#include "IndonesianDesktop.h"
#include "LocaleScope.h"
#include "PreparedReportFile.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportExport.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "XlsxExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Golden files are named after the template and the export: FakturJual.csv is the
// CSV export of the invoice template with the sale fixture.
ReportData fixtureFor(const QString &templateName)
{
    // DaftarData gets three list rows; every other template gets the two-line sale.
    return templateName == u"DaftarData" ? listData(3) : saleData(2);
}

ExportFormat formatFor(const QString &suffix)
{
    // Any suffix other than csv or html maps to Text.
    if (suffix == u"csv")
        return ExportFormat::Csv;
    if (suffix == u"html")
        return ExportFormat::Html;
    return ExportFormat::Text;
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Comparing the written count with the size catches a short write.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ReportExport, CsvHtmlAndTextMatchTheirGoldenFiles)
{
    TemplateFolder folder;
    // A fixed clock makes any printed date and time match the goldens.
    Clock::setFixed(QDateTime(QDate(2025, 4, 1), QTime(9, 30)));
    const QDir expected(QStringLiteral(REPORT_EXPECTED_DIR));
    // Every file in the folder is treated as a golden: its base name is the template and its
    // suffix the format.
    const QFileInfoList goldens = expected.entryInfoList(QDir::Files);
    ASSERT_FALSE(goldens.isEmpty());
    for (const QFileInfo &golden : goldens) {
        ScriptedDialogs script;
        const QString out = folder.filePath(golden.fileName());
        ASSERT_TRUE(Report::exportTo(golden.completeBaseName(),
                                     fixtureFor(golden.completeBaseName()),
                                     formatFor(golden.suffix()), out))
            << golden.fileName().toStdString();
        // Comparing as std::string shows a mismatch as readable text.
        EXPECT_EQ(fileBytes(out).toStdString(), fileBytes(golden.filePath()).toStdString())
            << golden.fileName().toStdString();
    }
    Clock::reset();
}

// The numbers of the files' own syntax (PDF among them) are the same on an Indonesian
// desktop as under the C library's C; the shown texts are the desktop's in both.
TEST(ReportExport, AnIndonesianDesktopWritesTheSameFilesAsTheCLibrarysC)
{
    TemplateFolder folder;
    Clock::setFixed(QDateTime(QDate(2025, 4, 1), QTime(9, 30)));
    const QFileInfoList goldens =
        QDir(QStringLiteral(REPORT_EXPECTED_DIR)).entryInfoList(QDir::Files);
    ASSERT_FALSE(goldens.isEmpty());
    // Writes the golden's format and a PDF beside it, and returns the bytes and the PDF page
    // texts.
    const auto written = [&](const QFileInfo &golden, const QString &out) {
        ScriptedDialogs script;
        const QString name = golden.completeBaseName();
        const QString path = folder.filePath(out);
        EXPECT_TRUE(Report::exportTo(name, fixtureFor(name), formatFor(golden.suffix()), path));
        EXPECT_TRUE(Report::exportTo(name, fixtureFor(name), ExportFormat::Pdf, path + u".pdf"_qs));
        return std::pair{fileBytes(path), pdfPages(path + u".pdf"_qs)};
    };
    for (const QFileInfo &golden : goldens) {
        SCOPED_TRACE(golden.fileName().toStdString());
        // Shown texts are Indonesian in both runs; only the desktop differs between them.
        const LocaleScope shown(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        const auto c = written(golden, u"c-"_qs + golden.fileName());
        // The desktop scope begins after the C run, so the first pair is written without it.
        const IndonesianDesktop desktop;
        const auto indonesian = written(golden, u"id-"_qs + golden.fileName());
        EXPECT_EQ(indonesian.first.toStdString(), c.first.toStdString());
        EXPECT_EQ(indonesian.second, c.second);
        // Without this, two empty PDF read-backs would compare equal and pass.
        EXPECT_FALSE(c.second.isEmpty());
    }
    Clock::reset();
}

TEST(ReportExport, CsvQuotesCellsThatWouldBreakTheRecord)
{
    TemplateFolder folder;
    folder.writeFile(QStringLiteral("Report/Catatan.lrf"),
                     "<report><band kind=\"data\" source=\"c\"><line>"
                     "<field width=\"40\">[a]</field><field>[b]</field></line></band></report>");
    ReportData data;
    data.addSource(QStringLiteral("c"),
                   RowSource{{QStringLiteral("a"), QStringLiteral("b")},
                             {{QStringLiteral("Sabun; wangi"), QStringLiteral("ukuran 5\" besar")},
                              {QStringLiteral("dua\nbaris"), QString()}}});
    ScriptedDialogs script;
    const QString out = folder.filePath(QStringLiteral("catatan.csv"));
    ASSERT_TRUE(Report::exportTo(QStringLiteral("Catatan"), data, ExportFormat::Csv, out));
    // Fields are separated by ';' and records end in CRLF. Cells holding ';', a quote or a line
    // break are quoted, with inner quotes doubled; an empty cell writes nothing.
    EXPECT_EQ(fileBytes(out),
              QByteArray("\"Sabun; wangi\";\"ukuran 5\"\" besar\"\r\n\"dua\nbaris\";\r\n"));
}

// A file that cannot be written is named with the reason in Indonesian, under an Indonesian
// desktop as under any: the system's own reason comes in English.
TEST(ReportExport, AFileThatCannotBeWrittenIsNamedWithItsReasonInIndonesian)
{
    const IndonesianDesktop desktop;
    QTemporaryDir dir;
    // An existing plain file, so a path that goes through it fails as "not a directory".
    QFile plain(dir.filePath(u"catatan.txt"_qs));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Place {
        QString path;
        QString reason;
        QString english;
    };
    // baru is never created, so its path fails as missing.
    const Place places[] = {
        {dir.filePath(u"baru/laporan"_qs), u"folder atau file tidak ada"_qs,
         u"No such file or directory"_qs},
        {dir.filePath(u"catatan.txt/laporan"_qs), u"sebagian dari jalurnya bukan folder"_qs,
         u"Not a directory"_qs},
    };
    // The message each way of writing gives for the path.
    const std::pair<const char *, std::function<QString(const QString &)>> writers[] = {
        {"workbook",
         [](const QString &path) {
             QString error;
             // writeGridXlsx reports failure by returning false and filling error.
             EXPECT_FALSE(writeGridXlsx(path + u".xlsx"_qs, {"X", {"A"}, {{1}}, 2, {}}, &error));
             return error;
         }},
        {"pdf",
         [](const QString &path) {
             PreparedReport report;
             report.pageSize = QSizeF(210, 297);
             report.pages << PreparedPage();
             try {
                 // exportReport reports failure by throwing ReportError; reaching the next line
                 // means it wrote.
                 exportReport(report, ExportFormat::Pdf, path + u".pdf"_qs, u"Laporan"_qs);
             } catch (const ReportError &error) {
                 return error.message();
             }
             ADD_FAILURE() << "written";
             return QString();
         }},
    };
    for (const auto &[what, write] : writers) {
        for (const Place &place : places) {
            SCOPED_TRACE(what + (u" "_qs + place.path).toStdString());
            const QString message = write(place.path);
            // The message must name the path and end with the Indonesian reason, with no English
            // system text.
            EXPECT_TRUE(message.contains(place.path)) << message.toStdString();
            EXPECT_TRUE(message.endsWith(place.reason)) << message.toStdString();
            EXPECT_FALSE(message.contains(place.english)) << message.toStdString();
        }
    }
}

// On a full disk (here a size limit) every way of writing a report says so with the reason
// and leaves no cut file, neither in place nor beside it; an older file stays as it was.
TEST(ReportExport, AReportThatDoesNotFitIsNeverCutShort)
{
    TemplateFolder folder;
    // 400 rows, so each format is expected to go past the 4096-byte limit below.
    const PreparedReport report =
        prepareReport(ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs)),
                      listData(400), u"DaftarData"_qs);
    const std::pair<const char *, std::function<void(const QString &)>> writers[] = {
        {"pdf", [&](const QString &path) { exportReport(report, ExportFormat::Pdf, path, {}); }},
        {"csv", [&](const QString &path) { exportReport(report, ExportFormat::Csv, path, {}); }},
        {"html", [&](const QString &path) { exportReport(report, ExportFormat::Html, path, {}); }},
        {"txt", [&](const QString &path) { exportReport(report, ExportFormat::Text, path, {}); }},
        {"lrp", [&](const QString &path) { savePreparedReport(report, path); }},
    };
    for (const auto &[suffix, write] : writers) {
        for (const bool older : {false, true}) {
            SCOPED_TRACE(suffix + std::string(older ? " over an older file" : ""));
            // Each case gets a fresh folder, so leftover files are easy to spot.
            const QTemporaryDir dir;
            const QString path = dir.filePath(u"Daftar."_qs + QLatin1String(suffix));
            if (older)
                writeAll(path, "lama");
            try {
                // The limit lives only inside the try. It is destroyed during unwinding before the
                // catch runs, so the checks after it read files freely.
                const FileSizeLimit limit(4096);
                write(path);
                ADD_FAILURE() << "taken as written";
            } catch (const ReportError &error) {
                EXPECT_EQ(error.message(),
                          u"File %1 tidak dapat ditulis: file terlalu besar"_qs.arg(path));
            }
            // Only the older file may remain: no temporary file and no cut file beside it.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                      older ? QStringList{QFileInfo(path).fileName()} : QStringList());
            EXPECT_EQ(fileBytes(path), older ? QByteArray("lama") : QByteArray());
        }
    }
}

} // namespace
