#include "ModalScript.h"
#include "ReadBack.h"
#include "SaleLineText.h"
#include "SalesFixture.h"
#include "SqlGridModel.h"
#include "ubayar.h"
#include "ulistpending.h"
#include "upenjualan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

class ParkedWindow : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"GULA"_qs, 20000, 25000, 40});
        storeItem({u"SBN"_qs, 2000, 2500, 10});
        db().execute(u"insert into tmember(idmember,namamember,kelpoin,email,poin) "
                     "values('M01','Ani',10000,0,0)"_qs);
        window = std::make_unique<TFPenjualan>();
    }
    void TearDown() override
    {
        window.reset();
        SalesFixture::TearDown();
    }
    void scanInto(const QString &code, const QString &quantity = u"1"_qs)
    {
        window->eKodebrg->setText(code);
        window->ejml->setText(quantity);
        window->AddItemByCode();
    }
    // Parks the window's cart for the member.
    void parkFor(const QString &member, const QString &code)
    {
        window->eIDMember->setText(member);
        ASSERT_TRUE(window->LoadMember());
        scanInto(code, u"2"_qs);
        dialog().answerYes();
        window->BitBtn4Click();
    }
    // Loads the parked sale of the list's row.
    void reload(int row)
    {
        ModalScript modals;
        modals.then(u"FListPending"_qs, [row](QWidget *w) {
            auto *list = static_cast<TFListPending *>(w);
            list->DBGrid1->setCurrentIndex(list->masterModel()->index(row, 0));
            QTest::keyClick(list->DBGrid1, Qt::Key_Return);
        });
        window->BitBtn5Click();
    }
    QStringList rows()
    {
        QStringList codes;
        for (int row = 0; row < window->SG1->rowCount(); ++row)
            codes << window->SG1->item(row, ColCode)->text();
        return codes;
    }

    std::unique_ptr<TFPenjualan> window;
};

// A parked cart empties the window; taken up into a cart without parked sales it adds
// its rows and brings its member; a second one merges on Yes and replaces the cart on No;
// parking the merged cart again keeps the first number and drops the second.
TEST_P(ParkedWindow, ParkReloadMergeAndReplace)
{
    parkFor(u"M01"_qs, u"GULA"_qs);
    parkFor(u"1"_qs, u"SBN"_qs);
    EXPECT_TRUE(window->cart().isEmpty());
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(figures(db(), u"select nojual,idmember from tpending_m order by nojual"_qs),
              (QStringList{u"1|M01"_qs, u"2|1"_qs}));

    reload(0);
    EXPECT_EQ(window->eIDMember->text(), u"M01"_qs);
    EXPECT_EQ(rows(), QStringList{u"GULA"_qs});
    dialog().answerYes(); // merge
    reload(1);
    EXPECT_EQ(rows(), (QStringList{u"GULA"_qs, u"SBN"_qs}));
    EXPECT_EQ(window->eIDMember->text(), u"M01"_qs) << "the first sale's member stays";
    EXPECT_EQ(window->loadedParkedSales(), (QList<qint64>{1, 2}));

    dialog().answerYes();
    window->BitBtn4Click();
    EXPECT_EQ(figures(db(), u"select nojual,idmember from tpending_m"_qs),
              QStringList{u"1|M01"_qs});
    EXPECT_EQ(figures(db(), u"select kodebrg,jumlah from tpending_d order by id"_qs),
              (QStringList{u"GULA|2"_qs, u"SBN|2"_qs}));

    parkFor(u"1"_qs, u"SBN"_qs);
    reload(0);
    dialog().answerNo(); // replace
    reload(1);
    EXPECT_EQ(rows(), QStringList{u"SBN"_qs});
    EXPECT_EQ(window->eIDMember->text(), u"1"_qs);
    EXPECT_EQ(window->loadedParkedSales(), QList<qint64>{3});
    EXPECT_EQ(dialog().shown().filter(u"confirm: Apakah anda akan menggabungkan"_qs).size(), 2);
}

// A sale saved from a cart that took up a parked sale takes the parked sale with it.
TEST_P(ParkedWindow, ASaleTakesItsParkedSaleWithIt)
{
    state().WorkFolder = workFolder();
    state().PrinterKind = u"Thermal"_qs;
    parkFor(u"M01"_qs, u"GULA"_qs);
    reload(0);
    ModalScript modals;
    modals
        .then(u"FBayar"_qs,
              [](QWidget *w) {
                  auto *pay = static_cast<TFBayar *>(w);
                  pay->CheckBox2->setChecked(false);
                  pay->Edit4->setText(u"50,000"_qs);
                  pay->BitBtn1Click();
                  pay->BitBtn2Click();
              })
        .then(u"FTotal"_qs, closeWindow);
    dialog().answerYes(); // save
    dialog().answerNo();  // no printed receipt
    window->BtnSimpanClick();
    EXPECT_EQ(figures(db(), u"select count(*) from tjual_m"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_m"_qs), QStringList{u"0"_qs});
    EXPECT_TRUE(window->loadedParkedSales().isEmpty());
}

// Parking asks for a member and a row first.
TEST_P(ParkedWindow, ParkingNeedsAMemberAndRows)
{
    window->BitBtn4Click();
    EXPECT_EQ(dialog().last(), u"info: Daftar Barang yang dibeli masih kosong!"_qs);
    window->eIDMember->clear();
    window->BitBtn4Click();
    EXPECT_EQ(dialog().last(), u"info: ID Member belum dipilih!"_qs);
    EXPECT_EQ(figures(db(), u"select count(*) from tpending_m"_qs), QStringList{u"0"_qs});
}

// The list shows the member's name, searches by the chosen column, deletes on Yes and
// chooses nothing for a parked sale without rows.
TEST_P(ParkedWindow, TheListSearchesDeletesAndChooses)
{
    parkFor(u"M01"_qs, u"GULA"_qs);
    parkFor(u"1"_qs, u"SBN"_qs);
    db().execute(u"insert into tpending_m(nojual,idmember,trx) values(7,'M01','PENJUALAN')"_qs);
    TFListPending list;
    list.show();
    SqlGridModel &master = *list.masterModel();
    EXPECT_EQ(master.rowCount(), 3);
    EXPECT_EQ(list.Label7->text(), u"Jumlah Data = 3"_qs);
    // The undated one first, then by date and number.
    EXPECT_EQ(master.text(0, u"nojual"_qs), u"7"_qs);
    EXPECT_EQ(master.text(1, u"namamember"_qs), u"Ani"_qs);
    list.DBGrid1->setCurrentIndex(master.index(1, 0));
    EXPECT_EQ(list.detailModel()->rowCount(), 1);
    EXPECT_EQ(list.detailModel()->text(0, u"namabrg"_qs), u"Barang GULA"_qs);

    list.cbCari->setCurrentText(u"Nama Pelanggan"_qs);
    list.ECari->setText(u"an"_qs);
    list.ECariKeyDown();
    EXPECT_EQ(master.rowCount(), 2);
    list.BitBtn1Click();
    EXPECT_EQ(list.ECari->text(), QString());
    EXPECT_EQ(master.rowCount(), 3);

    list.DBGrid1->setCurrentIndex(master.index(2, 0));
    dialog().answerYes();
    list.BitBtn2Click();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Pending Penjualan Nomor : 2 ?"_qs);
    EXPECT_EQ(figures(db(), u"select nojual from tpending_m order by nojual"_qs),
              (QStringList{u"1"_qs, u"7"_qs}));
    EXPECT_EQ(master.rowCount(), 2);

    list.DBGrid1->setCurrentIndex(master.index(0, 0));
    list.DBGrid1KeyDown();
    EXPECT_EQ(list.ChosenNumber, QString()) << "a parked sale without rows is not chosen";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ParkedWindow);

} // namespace
