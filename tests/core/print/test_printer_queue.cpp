/*
 * Sends print jobs through a CUPS server started by the test command, with the queues "receipt"
 * and "spare". printRaw sends raw text jobs and printLines sends drawn page jobs, and each
 * PrinterPort member captures the bytes one queue sends to the port named in an environment
 * variable. The tests compare the captured bytes, the title of the last queued job from queueJobs,
 * and the PrintError messages raised for a printer index or paper that is not there. Without the
 * server each case is skipped, unless VERDAN_REQUIRE_CUPS turns the skip into a failure.
 */
#include "LinePrint.h"
#include "PdfText.h"
#include "PrintError.h"
#include "PrinterList.h"
#include "PrinterPort.h"
#include "QtPrinters.h"
#include "QueueJobs.h"
#include "RawPrint.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns an empty string when the queue lists no jobs; otherwise it returns the title of the last
// job in the order queueJobs gives.
QString lastJobTitle(const QString &printer)
{
    const std::vector<QueueJob> jobs = queueJobs(printer);
    return jobs.empty() ? QString() : jobs.back().title;
}

// Uses the private CUPS server of the test command with its queues "receipt" and "spare".
class PrinterQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the receipt port variable decides whether the server is considered present.
        if (!qEnvironmentVariableIsSet("VERDAN_TEST_RECEIPT_PORT")) {
            if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS"))
                FAIL() << "the test CUPS server is not configured";
            GTEST_SKIP() << "no test CUPS server; run scripts/test.sh";
        }
        // Cancelling every job on both queues first means nextJob cannot return a job left over
        // from an earlier case.
        for (const char *queue : {"receipt", "spare"})
            cupsCancelJob(queue, CUPS_JOBID_ALL); // nothing left over from an earlier case
        ASSERT_TRUE(m_receipt.listening() && m_spare.listening());
    }

    // Returns -1 for a name that is not listed, and the last tests show the print functions reject
    // -1 with a PrintError.
    static int indexOf(const QString &printer) { return systemPrinterNames().indexOf(printer); }

    // Both ports are read from the environment when the fixture is constructed, before SetUp runs.
    // When a variable is unset its value reads as 0, and SetUp then skips the case.
    PrinterPort m_receipt{quint16(qEnvironmentVariableIntValue("VERDAN_TEST_RECEIPT_PORT"))};
    PrinterPort m_spare{quint16(qEnvironmentVariableIntValue("VERDAN_TEST_SPARE_PORT"))};
};

// Raw jobs and drawn jobs share one stored index, so the index into systemPrinterNames must pick
// the same printer as Qt's own list.
TEST_F(PrinterQueue, OneIndexMeansTheSamePrinterForRawAndDrawnJobs)
{
    const QStringList names = systemPrinterNames();
    EXPECT_EQ(names, QPrinterInfo::availablePrinterNames());
    EXPECT_TRUE(names.contains(u"receipt"_qs) && names.contains(u"spare"_qs));
}

TEST_F(PrinterQueue, ARawJobReachesTheChosenPrinterByteForByte)
{
    // Printer codes, CR LF, a tab, a non-ASCII name and the five feed lines, all as given.
    const QString text = u"\x1b@TOKO MAJU\r\nKopi\t2 x 8.000\nCaf\u00e9 Bu Sri\n \n \n \n \n "_qs;
    // Each case prints to one queue and requires the other to receive nothing within 300 ms, so a
    // job routed to the wrong queue fails.
    const struct {
        QString printer;
        PrinterPort *port;
        PrinterPort *other;
    } cases[] = {{u"receipt"_qs, &m_receipt, &m_spare}, {u"spare"_qs, &m_spare, &m_receipt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        printRaw(indexOf(c.printer), u"Verdan - Toko Maju"_qs, text);
        // The job must arrive as the text's exact UTF-8 bytes, with no change to line ends, tabs
        // or printer codes.
        EXPECT_EQ(c.port->nextJob(), text.toUtf8());
        EXPECT_EQ(c.other->nextJob(300), QByteArray());
        EXPECT_EQ(lastJobTitle(c.printer), u"Verdan - Toko Maju"_qs);
    }
}

TEST_F(PrinterQueue, DrawnLinesReachThePrinterAsPages)
{
    PrinterSettings settings;
    settings.printerIndex = indexOf(u"receipt"_qs);
    // With the paper name cleared the job prints, unlike the A4 name in the last case, which the
    // receipt queue rejects.
    settings.paperName.clear();
    settings.fontName = u"DejaVu Sans Mono"_qs;
    const QStringList lines = {u"TOKO MAJU"_qs, u"Kopi      2 x 8.000"_qs,
                               u"Total        16.000"_qs};
    printLines(settings, lines);

    // The captured job is a PDF. It is written to a file so that PdfText can read back the lines
    // of page 1.
    QTemporaryDir folder;
    QFile pdf(folder.filePath(u"job.pdf"_qs));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(m_receipt.nextJob());
    pdf.close();
    EXPECT_EQ(PdfText::pageLines(pdf.fileName(), 1), lines);
    // printLines sets this title itself, whereas printRaw uses the title passed to it.
    EXPECT_EQ(lastJobTitle(u"receipt"_qs), u"FAKTUR PENJUALAN"_qs);
}

TEST_F(PrinterQueue, AStoredPrinterThatIsGoneGivesAMessageAndPrintsNothing)
{
    // count is one past the last valid index. count + 5 and -1 cover indexes beyond and below the
    // list, and each message must name the index that was asked for.
    const int count = int(systemPrinterNames().size());
    const std::function<void(int)> prints[] = {
        [](int index) { printRaw(index, u"Verdan"_qs, u"x"_qs); },
        [](int index) {
            PrinterSettings settings;
            settings.printerIndex = index;
            printLines(settings, {u"x"_qs});
        },
    };
    for (const auto &print : prints) {
        for (const int index : {count, count + 5, -1}) {
            SCOPED_TRACE(index);
            try {
                print(index);
                ADD_FAILURE() << "printed to a printer that does not exist";
            } catch (const PrintError &e) {
                EXPECT_EQ(e.message(),
                          u"Printer yang dipilih (nomor %1) tidak ada lagi di daftar printer. "
                          "Pilih ulang printer di menu Option."_qs.arg(index));
            }
        }
    }
    // This runs once after all six attempts and shows that none of them reached the receipt queue.
    EXPECT_EQ(m_receipt.nextJob(300), QByteArray());
}

TEST_F(PrinterQueue, APaperThePrinterDoesNotHaveGivesAMessage)
{
    PrinterSettings settings;
    settings.printerIndex = indexOf(u"receipt"_qs);
    // The receipt queue does not offer this paper, so printLines throws a message that names both
    // the paper and the printer.
    settings.paperName = u"A4 210 x 297 mm"_qs;
    try {
        printLines(settings, {u"x"_qs});
        ADD_FAILURE() << "printed on a paper the printer does not have";
    } catch (const PrintError &e) {
        EXPECT_EQ(e.message(), u"Ukuran kertas \"A4 210 x 297 mm\" tidak tersedia pada printer "
                               "receipt. Pilih ulang ukuran kertas di menu Option."_qs);
    }
}

} // namespace
