#include "ManualReturnFixture.h"

#include "PrinterList.h"
#include "PrinterPort.h"
#include "umanualrj.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Prints on the test CUPS server's queue "receipt", whose jobs arrive at a port of ours.
class ManualReturnPrint : public ManualReturnFixture {
protected:
    void SetUp() override
    {
        ManualReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!qEnvironmentVariableIsSet("VERDAN_TEST_RECEIPT_PORT")) {
            if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS"))
                FAIL() << "the test CUPS server is not configured";
            GTEST_SKIP() << "no test CUPS server; run scripts/test.sh";
        }
        printer = std::make_unique<PrinterPort>(
            quint16(qEnvironmentVariableIntValue("VERDAN_TEST_RECEIPT_PORT")));
        ASSERT_TRUE(printer->listening());
        state().PrinterKind = u"Dot Matrix"_qs;
        state().PrinterIndex = int(systemPrinterNames().indexOf(u"receipt"_qs));
        state().ReceiptWidth = 40;
        state().CompanyName = u"TOKO MAJU"_qs;
    }

    std::unique_ptr<PrinterPort> printer;
};

// The note is read from the saved return after the commit, and the second copy a second
// later prints that same text, though the window has started the next return meanwhile.
TEST_P(ManualReturnPrint, TheSecondCopyPrintsTheSameNote)
{
    TFManualRJ window;
    window.ccetak2->setChecked(true);
    window.eKodebrg->setText(u"SBN"_qs);
    window.eKodebrgEnter();
    dialog().answerYes();
    dialog().answerYes();
    window.BtnSimpanClick();
    EXPECT_TRUE(window.lines().isEmpty());

    const QByteArray first = printer->nextJob();
    EXPECT_TRUE(first.startsWith(QByteArray(40, '-') + "\nNOTA RETURN JUAL\n"))
        << first.toStdString();
    EXPECT_TRUE(first.contains("\nTOKO MAJU\n"));
    EXPECT_TRUE(first.contains("\nSABUN MANDI ()\n"));
    EXPECT_TRUE(first.endsWith("\n \n \n \n \n ")) << "five feed lines";
    ASSERT_TRUE(window.Timer2->isActive());
    window.Timer2Timer();
    EXPECT_FALSE(window.Timer2->isActive());
    EXPECT_EQ(printer->nextJob(), first);

    window.ccetak2->setChecked(false);
    window.eKodebrg->setText(u"KOPI"_qs);
    window.eKodebrgEnter();
    dialog().answerYes();
    dialog().answerYes();
    window.BtnSimpanClick();
    EXPECT_TRUE(printer->nextJob().contains("\nKOPI SACHET ()\n"));
    EXPECT_FALSE(window.Timer2->isActive()) << "one copy only";
    EXPECT_TRUE(dialog().shown().filter(u"error"_qs).isEmpty()) << dialog().shown().join(u'\n').toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturnPrint);

} // namespace
