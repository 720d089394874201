/*
 * Checks how shipping costs are worked out. chargedWeight turns a grams text into billed
 * kilograms, shippingCost applies one courier service's rates to that weight, and TFListOngkir
 * ties both to a rates grid on each courier tab and hands back the chosen cost. The CostDialog
 * fixture stores three rate rows before creating the dialog, so its tabs load those rows when it
 * opens. The manual tab keeps its courier names in the topsi options table.
 */
#include "MasterDataFixture.h"

#include "CostTab.h"
#include "ShippingCost.h"
#include "ShippingRates.h"
#include "SqlGridModel.h"
#include "ulistongkir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Comma and dot both act as thousands separators, and the raw values are kilograms times 10000, so
// 1.250 is 1250 g and gives 12500. Under 1000 g, zero included, the weight is raised to 1 kg and
// flagged. An empty text is 1 kg without the flag.
TEST(ShippingCost, WeightsAreChargedInKilogramsOfAtLeastOne)
{
    struct Case {
        const char *text;
        Money kg;
        bool raised;
    } cases[] = {
        {"", 1, false},
        {"0", 1, true},
        {"800", 1, true},
        {"999", 1, true},
        {"1000", 1, false},
        {"1,001", Money::fromRaw(10010), false},
        {"1.250", Money::fromRaw(12500), false},
        {"4500", Money::fromRaw(45000), false},
    };
    for (const Case &c : cases) {
        const ChargedWeight w = chargedWeight(QString::fromLatin1(c.text));
        EXPECT_EQ(w.kg, c.kg) << c.text;
        EXPECT_EQ(w.raisedToOneKg, c.raised) << c.text;
    }
}

// The first POS service charges weight times rate, rounded half up to whole rupiah. Ekonomi
// charges the rate for the first 3 kg and the second rate for each further kilogram, so 4500 g
// gives 20000 + 1.5 x 6000 = 29000, and 1000 g still costs 20000.
TEST(ShippingCost, CostsFollowTheServiceAndAreWholeRupiah)
{
    const QList<CourierService> &pos = courierServices(u"POS"_qs);
    const QList<CourierService> &jne = courierServices(u"JNE"_qs);
    struct Case {
        const CourierService &service;
        int grams;
        int rate, second;
        int cost;
    } cases[] = {
        {pos[0], 1250, 9999, 9999, 12499}, // 12,498.75 rounds up, never 1,249,875
        {pos[0], 1000, 9000, 9000, 9000},
        {pos[0], 1001, 9000, 9000, 9009},
        {pos[0], 1500, 9001, 9001, 13502}, // 13,501.5: a half goes up
        {pos[1], 4500, 20000, 6000, 29000},
        {pos[1], 3000, 20000, 6000, 20000},
        {pos[1], 1000, 20000, 6000, 20000},
        {pos[1], 3001, 20000, 6000, 20006},
        {jne[0], 1250, 10000, 0, 12500},
        {jne[2], 2100, 18000, 0, 37800},
        {jne[1], 1000, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const Money kg = chargedWeight(QString::number(c.grams)).kg;
        EXPECT_EQ(shippingCost(c.service, kg, c.rate, c.second), Money(c.cost))
            << c.service.name.toStdString() << ' ' << c.grams;
    }
    EXPECT_EQ(pos[1].name, u"Ekonomi"_qs);
    EXPECT_EQ(jne[2].name, u"YES"_qs);
}

class CostDialog : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRate(db(), u"POS"_qs, {u"Bandung"_qs, u"Coblong"_qs, u"40132"_qs, u"9999"_qs,
                                     u"20000"_qs, u"6000"_qs});
        insertRate(db(), u"POS"_qs, {u"Jakarta"_qs, u"Menteng"_qs, u"10310"_qs, u"8000"_qs,
                                     u"15000"_qs, u"5000"_qs});
        insertRate(db(), u"JNE"_qs, {u"Bogor"_qs, u"Tanah Sareal"_qs, u"16161"_qs, u"10000"_qs,
                                     u"8000"_qs, u"18000"_qs});
        dialog_ = std::make_unique<TFListOngkir>();
    }

    std::unique_ptr<TFListOngkir> dialog_;
};

// The first POS row, Bandung at 9999, gives 1.25 x 9999 = 12498.75, rounded up to 12,499.
TEST_P(CostDialog, ComputesFromTheChosenRowServiceAndWeight)
{
    CostTab *pos = dialog_->TabPos;
    dialog_->setWeightGrams(u"1250"_qs);
    EXPECT_EQ(pos->Eberat->text(), u"1,250"_qs);
    EXPECT_EQ(pos->Erp->text(), u"9,999"_qs);
    EXPECT_EQ(pos->Etotal->text(), u"12,499"_qs);

    pos->ComboBox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is raised by hand. Ekonomi shows the
    // row's second and third rates, and 1.25 kg, being under 3 kg, costs the flat 20,000.
    pos->ComboBox->activated(1);
    EXPECT_EQ(pos->Erp->text(), u"20,000"_qs);
    EXPECT_EQ(pos->Erp2->text(), u"6,000"_qs);
    EXPECT_EQ(pos->Etotal->text(), u"20,000"_qs);

    // Moving the grid cursor recomputes the cost with Jakarta's Ekonomi rate of 15000.
    pos->DBGrid->setCurrentIndex(pos->gridModel()->index(1, 0)); // Jakarta
    EXPECT_EQ(pos->Etotal->text(), u"15,000"_qs);

    // Under 1000 g is raised inside the edit itself. An emptied edit stays empty and is still
    // charged as 1 kg.
    pos->Eberat->setText(u"800"_qs);
    EXPECT_EQ(pos->Eberat->text(), u"1,000"_qs);
    pos->Eberat->clear();
    EXPECT_TRUE(pos->Eberat->text().isEmpty());
    EXPECT_EQ(pos->Etotal->text(), u"15,000"_qs);

    // With no row matching the city search, rate and total drop to 0.
    QTest::keyClicks(pos->eCariKota, u"Medan"_qs);
    EXPECT_EQ(pos->Etotal->text(), u"0"_qs);
    EXPECT_EQ(pos->Erp->text(), u"0"_qs);
}

TEST_P(CostDialog, OkHandsBackTheShownCostAndBatalNothing)
{
    dialog_->setWeightGrams(u"2100"_qs);
    CostTab *jne = dialog_->TabJne;
    jne->ComboBox->setCurrentIndex(2);
    jne->ComboBox->activated(2);
    EXPECT_EQ(jne->Etotal->text(), u"37,800"_qs);
    // Batal leaves Accepted false. Ok then returns the shown total together with the service name
    // and the courier.
    jne->BtnBatal->click();
    EXPECT_FALSE(dialog_->Accepted);

    jne->BtnOk->click();
    EXPECT_TRUE(dialog_->Accepted);
    EXPECT_EQ(dialog_->CostText, u"37,800"_qs);
    EXPECT_EQ(dialog_->Service, u"YES"_qs);
    EXPECT_EQ(dialog_->Courier, u"JNE"_qs);
}

TEST_P(CostDialog, TheManualTabKeepsItsCourierListInTheOptions)
{
    dialog_->FormShow();
    EXPECT_EQ(dialog_->ComboBox3->count(), 0);
    // The second J&T is not added. The names are stored comma-separated in a single topsi row with
    // ket exp, and a name holding a space is quoted.
    for (const char *name : {"J&T", "Si Cepat", "J&T"}) {
        dialog().answerInput(QString::fromLatin1(name));
        dialog_->BitBtn5Click();
    }
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='exp'"_qs),
              QStringList{u"J&T,\"Si Cepat\""_qs});

    TFListOngkir again;
    again.FormShow();
    // A new dialog reads both names back. BitBtn6 removes the selected name and ignores edit text
    // that is not in the list.
    ASSERT_EQ(again.ComboBox3->count(), 2);
    again.ComboBox3->setCurrentIndex(0);
    again.BitBtn6Click();
    again.ComboBox3->setEditText(u"Kurir Lain"_qs); // not listed: nothing to remove
    again.BitBtn6Click();
    EXPECT_EQ(column(db(), u"select isi from topsi where ket='exp'"_qs),
              QStringList{u"\"Si Cepat\""_qs});

    // BitBtn7 accepts Edit1 as the cost, with the REGULAR service and the courier as typed in
    // ComboBox3.
    again.Edit1->setText(u"15000"_qs);
    again.BitBtn7->click();
    EXPECT_TRUE(again.Accepted);
    EXPECT_EQ(again.CostText, u"15,000"_qs);
    EXPECT_EQ(again.Service, u"REGULAR"_qs);
    EXPECT_EQ(again.Courier, u"Kurir Lain"_qs);
}

} // namespace

// Runs every CostDialog test once for each protocol the macro covers.
INSTANTIATE_FOR_BOTH_PROTOCOLS(CostDialog);
