#include "PurchaseFixture.h"

#include "PurchaseLinesModel.h"
#include "upembelian.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A serial number needs the item of the code field: typed before a known code it is refused
// with the code's message, never dropped without a word nor counted on a line.
class PurchaseSerialCode : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TFPembelian>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->CheckBox1->setChecked(true);
    }
    void TearDown() override
    {
        window.reset();
        PurchaseFixture::TearDown();
    }
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TFPembelian> window;
};

TEST_P(PurchaseSerialCode, ASerialWithoutAKnownItemIsRefusedByTheCode)
{
    struct Case {
        const char *code;
        const char *said;
    };
    const Case cases[] = {
        {"", "warning: Kode Barang :  tidak ditemukan!"},
        {"TIDAKADA", "warning: Kode Barang : TIDAKADA tidak ditemukan!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        dialog().clear();
        window->eKodebrg->setText(QString::fromLatin1(c.code));
        type(window->Esn, u"SN-77"_qs);
        QTest::keyClick(window->Esn, Qt::Key_Return);
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_TRUE(window->serials().isEmpty());
        EXPECT_EQ(window->units()->rowCount(), 0);
        EXPECT_EQ(window->Esn->text(), u"SN-77"_qs) << "kept for the code to come";
    }

    // Once the code is there the same serial counts on the item's line.
    dialog().clear();
    window->eKodebrg->setText(u"SBN"_qs);
    window->Esn->setFocus();
    QTest::keyClick(window->Esn, Qt::Key_Return);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    ASSERT_EQ(window->serials().size(), 1);
    EXPECT_EQ(window->serials()[0].kodebrg, u"SBN"_qs);
    EXPECT_EQ(window->units()->rowCount(), 1);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseSerialCode);

} // namespace
