#include "FileReadBack.h"
#include "FileSizeLimit.h"
#include "ModalScript.h"
#include "PrinterPort.h"
#include "QueueJobs.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "StopBeside.h"
#include "TempFolderScope.h"
#include "WorkBeside.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Rows enough for some 350 pages: drawn far slower than the window looks, and longer than the
// box waits before it shows.
constexpr int ManyRows = 20000;

// Reports printed to the "receipt" queue of the tests' print server, which hands each job's
// document unchanged to the port the test listens on.
class PrintToAQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("VERDAN_TEST_RECEIPT_PORT")) {
            if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS"))
                FAIL() << "the test CUPS server is not configured";
            GTEST_SKIP() << "no test CUPS server; run scripts/test.sh";
        }
        cupsCancelJob("receipt", CUPS_JOBID_ALL); // nothing left over from an earlier case
        ASSERT_TRUE(m_port.listening());
    }

    static int lastJobId()
    {
        const std::vector<QueueJob> jobs = queueJobs(u"receipt"_qs);
        return jobs.empty() ? 0 : jobs.back().id;
    }
    // The jobs the queue took after the one numbered `after`.
    static std::vector<QueueJob> jobsAfter(int after)
    {
        std::vector<QueueJob> jobs = queueJobs(u"receipt"_qs);
        std::erase_if(jobs, [after](const QueueJob &job) { return job.id <= after; });
        return jobs;
    }
    static void aimAtTheQueue(QPrinter &printer)
    {
        printer.setPrinterName(u"receipt"_qs);
        printer.setDocName(u"Daftar Barang"_qs);
        EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    }
    // The page texts of a PDF document that reached the printer.
    QStringList documentPages(const QByteArray &document)
    {
        QFile pdf(m_folder.filePath(u"job.pdf"_qs));
        if (!pdf.open(QIODevice::WriteOnly) || pdf.write(document) != document.size())
            return {};
        pdf.close();
        return pdfPages(pdf.fileName());
    }

    TemplateFolder m_templates;
    ScriptedDialogs m_script;
    QTemporaryDir m_folder;
    // Where the program draws a print before it goes, looked at after.
    TempFolderScope m_temp;
    PrinterPort m_port{quint16(qEnvironmentVariableIntValue("VERDAN_TEST_RECEIPT_PORT"))};
};

const QString ListTemplate = u"Report/DaftarData.lrf"_qs;

// A finished print is one job holding every page, on the report's own paper.
TEST_F(PrintToAQueue, AFinishedPrintSendsOneJobWithEveryPageOnTheReportsPaper)
{
    PreparedReport report = prepareReport(
        ReportTemplate::loadFile(m_templates.filePath(ListTemplate)), listData(200), u"x"_qs);
    const int pageCount = int(report.pages.size());
    ASSERT_GE(pageCount, 4);
    const struct {
        QSizeF paper;
        QString media;
    } cases[] = {{{210, 297}, u"A4"_qs}, {{230, 320}, u"Custom.230x320mm"_qs}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.media.toStdString());
        report.pageSize = c.paper;
        const int before = lastJobId();
        QPrinter printer(QPrinter::HighResolution);
        aimAtTheQueue(printer);
        ASSERT_EQ(printShowingProgress(report, printer, nullptr), Printed::Done);

        const std::vector<QueueJob> jobs = jobsAfter(before);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].title, u"Daftar Barang"_qs);
        EXPECT_EQ(jobAttribute(jobs[0].id, "media"), c.media);
        const QStringList pages = documentPages(m_port.nextJob());
        ASSERT_EQ(pages.size(), pageCount);
        EXPECT_TRUE(pages.front().contains(u"Halaman 1 dari %1"_qs.arg(pageCount)));
        EXPECT_TRUE(pages.back().contains(u"Halaman %1 dari %1"_qs.arg(pageCount)));
    }
    EXPECT_EQ(m_temp.left(), QStringList());
    EXPECT_TRUE(m_script.shown().isEmpty());
}

// What the print dialog was told (pages, copies, odd pages only) comes with the one job.
TEST_F(PrintToAQueue, ThePrintDialogsChoicesGoWithTheJob)
{
    const PreparedReport report = prepareReport(
        ReportTemplate::loadFile(m_templates.filePath(ListTemplate)), listData(200), u"x"_qs);
    const int pageCount = int(report.pages.size());
    QPrinter printer(QPrinter::HighResolution);
    aimAtTheQueue(printer);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, pageCount);
    dialog.findChild<QRadioButton *>(u"printRange"_qs)->setChecked(true);
    dialog.findChild<QSpinBox *>(u"from"_qs)->setValue(2);
    dialog.findChild<QSpinBox *>(u"to"_qs)->setValue(3);
    dialog.findChild<QSpinBox *>(u"copies"_qs)->setValue(2);
    dialog.findChild<QComboBox *>(u"pageSetCombo"_qs)->setCurrentIndex(1); // all, odd, even
    dialog.accept();

    const int before = lastJobId();
    ASSERT_EQ(printShowingProgress(report, printer, nullptr), Printed::Done);
    const std::vector<QueueJob> jobs = jobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobAttribute(jobs[0].id, "copies"), u"2"_qs);
    // The odd pages of the report are the even ones of a document that starts at page 2.
    EXPECT_EQ(jobAttribute(jobs[0].id, "page-set"), u"even"_qs);
    // The raw queue hands on each copy whole, one after the other.
    const QByteArray delivered = m_port.nextJob();
    const QByteArray copy = delivered.left(delivered.size() / 2);
    EXPECT_EQ(delivered, copy + copy);
    const QStringList pages = documentPages(copy);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Halaman 2 dari %1"_qs.arg(pageCount)));
    EXPECT_TRUE(pages[1].contains(u"Halaman 3 dari %1"_qs.arg(pageCount)));
}

// A print stopped by the user, in the window's strip or in the box shown where there is none,
// sends no job: not the pages drawn so far, not later.
TEST_F(PrintToAQueue, AStoppedPrintSendsNoJob)
{
    const PreparedReport report = prepareReport(
        ReportTemplate::loadFile(m_templates.filePath(ListTemplate)), listData(ManyRows), u"x"_qs);
    WindowWithStrip window;
    const struct {
        const char *name;
        StopBy by;
        QWidget *parent;
    } cases[] = {
        {"Batal in the strip", StopBy::Batal, &window.window},
        {"Esc in the strip", StopBy::Esc, &window.window},
        {"Batal in the box", StopBy::Batal, nullptr},
        {"closing the box", StopBy::Close, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = lastJobId();
        QPrinter printer(QPrinter::HighResolution);
        aimAtTheQueue(printer);
        {
            StopWhenShown stop(c.by);
            EXPECT_EQ(printShowingProgress(report, printer, c.parent), Printed::Stopped);
        }
        EXPECT_EQ(jobsAfter(before).size(), 0u);
        EXPECT_EQ(m_temp.left(), QStringList());
    }
    EXPECT_EQ(m_port.nextJob(1000), QByteArray()) << "nothing reached the printer";
    EXPECT_TRUE(m_script.shown().isEmpty());
}

// A print whose file cannot be written in the temp folder, or that the print system refuses,
// says why, naming the report and the printer; no job is sent and no file is left.
TEST_F(PrintToAQueue, APrintThatCannotGoSaysWhyAndSendsNoJob)
{
    const PreparedReport report = prepareReport(
        ReportTemplate::loadFile(m_templates.filePath(ListTemplate)), listData(200), u"x"_qs);
    const struct {
        const char *name;
        rlim_t fileSizeLimit;
        QStringList cupsOptions;
        QString reasonEnd;
    } cases[] = {
        {"a full temp folder", 4096, {}, u".pdf tidak dapat ditulis: file terlalu besar"_qs},
        {"a choice the print system refuses",
         RLIM_INFINITY,
         {u"number-up"_qs, u"7"_qs},
         u": sistem cetak (CUPS) menolak: Bad number-up value 7."_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = lastJobId();
        QPrinter printer(QPrinter::HighResolution);
        aimAtTheQueue(printer);
        // Where Qt's print dialog keeps its print system choices.
        printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                           c.cupsOptions);
        QString message;
        try {
            const FileSizeLimit limit(c.fileSizeLimit);
            printShowingProgress(report, printer, nullptr);
        } catch (const ReportError &error) {
            message = error.message();
        }
        EXPECT_TRUE(
            message.startsWith(u"Laporan Daftar Barang gagal dicetak ke printer receipt: "_qs))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(c.reasonEnd)) << message.toStdString();
        EXPECT_EQ(jobsAfter(before).size(), 0u);
        EXPECT_EQ(m_temp.left(), QStringList());
    }
    EXPECT_EQ(m_port.nextJob(300), QByteArray()) << "nothing reached the printer";
}

// The preview's print dialog offers "dari ... sampai" but not Qt's page list, which refuses
// every entry.
TEST_F(PrintToAQueue, ThePreviewsPrintDialogOffersARangeButNoPageList)
{
    ReportPreview preview(
        prepareReport(ReportTemplate::loadFile(m_templates.filePath(ListTemplate)), listData(200),
                      u"x"_qs),
        u"Daftar Barang"_qs);
    ModalScript script;
    script.then(u"dlgCetak"_qs, [](QWidget *dialog) {
        for (const char *name : {"pagesRadioButton", "pagesLineEdit"})
            EXPECT_TRUE(dialog->findChild<QWidget *>(QLatin1String(name))->isHidden()) << name;
        for (const char *name : {"printRange", "from", "to"})
            EXPECT_FALSE(dialog->findChild<QWidget *>(QLatin1String(name))->isHidden()) << name;
        closeWindow(dialog);
    });
    preview.findChild<QAbstractButton *>(u"btnPrint"_qs)->click();
    EXPECT_EQ(script.seen(), QStringList{u"dlgCetak"_qs});
}

} // namespace
