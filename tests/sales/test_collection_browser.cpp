/*
 * Tests the window that browses collection rows (TFDataBayarJual) on each database protocol. The
 * fixture makes three credit sales of "M01", pays sale 1 in one instalment, and settles sales 2
 * and 3 in one settlement, all on Today. The tests open the browser from the ribbon, move the end
 * of the period, delete collections with and without the edit right, and print the three shipped
 * templates from data the windows hand over. column reads a master-model column as displayed text,
 * and select picks a row by its id.
 */
#include "SalesRegistration.h"
#include "StationRegistry.h"
#include "CreditFixture.h"

#include "CollectionNotes.h"
#include "Report.h"
#include "RibbonWiring.h"
#include "SaleInstalment.h"
#include "SaleSettlement.h"
#include "udatapembayaranjual.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>

#include <memory>

namespace {

// An instalment on sale 1 and a settlement of sales 2 and 3, paid today (10/03/2026).
class CollectionBrowser : public CreditFixture {
protected:
    void SetUp() override
    {
        CreditFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addCreditSale(1, 50000, 0, QDate(2026, 3, 20));
        addCreditSale(2, 20000, 0, QDate(2026, 3, 20));
        addCreditSale(3, 30000, 0, QDate(2026, 3, 20));
        // Pays all 50000 of sale 1. The delete test later reads this as "50000|Lunas|0".
        payInstalment(context(), 1, Today, 50000, 0);
        // Pays 20000 on sale 2 and 10000 on sale 3. With sale 1's 50000, that makes the 80,000 the
        // ribbon test reads.
        settleSales(context(),
                    {u"M01"_qs, u"Ani"_qs, Today, u"TUNAI"_qs, 2000, {{2, 20000}, {3, 10000}}});
    }
    static QStringList column(const DocumentBrowser &browser, const QString &field)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, field);
        return result;
    }
    static void select(DocumentBrowser &browser, const QString &id)
    {
        const QStringList ids = column(browser, u"id"_qs);
        ASSERT_TRUE(ids.contains(id)) << id.toStdString();
        // The row index comes from the same model the grid shows. An ASSERT failure above returns
        // only from this helper, not from the calling test.
        browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(ids.indexOf(id), 0));
    }
    // Copies the shipped template where the report layer finds it.
    void useTemplate(const QString &name)
    {
        QDir(workFolder()).mkpath(u"Report"_qs);
        // QFile::copy does not overwrite a file that exists, so each template can be copied once
        // per work folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                workFolder() + u"/Report/"_qs + name + u".lrf"_qs));
    }
    inline static const QDate Today{2026, 3, 10};
};

TEST_P(CollectionBrowser, TheRibbonOpensTheBrowserOnTodaysPayments)
{
    registerSalesWindows(stationRegistry());
    const WiredButton &wired = ribbonWiring().at(u"BtnDataPelJual"_qs);
    EXPECT_EQ(wired.way, OpenWay::Child);
    // The test owns the window create() returns; nothing here shows it.
    std::unique_ptr<QWidget> window(wired.create());
    auto *browser = qobject_cast<TFDataBayarJual *>(window.get());
    ASSERT_TRUE(browser);
    EXPECT_EQ(column(*browser, u"nojual"_qs), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    // 50000 + 20000 + 10000 = 80,000, the three rows paid on Today.
    EXPECT_EQ(browser->Label7->text(), u"Total = Rp 80,000"_qs);
    EXPECT_EQ(column(*browser, u"namamember"_qs).first(), u"Ani"_qs);
}

// The period ends with its last day: a payment of the next day (stored at its midnight
// under SQLite) is not listed.
TEST_P(CollectionBrowser, ThePeriodEndsWithItsLastDay)
{
    // Moves payment 1 to the next day. It then falls outside a period ending on Today, and shows
    // after rows 2 and 3 once Tgl2 reaches that day.
    db().execute(u"update tbayarjual set tglbayar=:d where id=1"_qs,
                 {{u":d"_qs, db().dialect().date(Today.addDays(1))}});
    TFDataBayarJual browser;
    EXPECT_EQ(column(browser, u"id"_qs), (QStringList{u"2"_qs, u"3"_qs}));
    browser.Tgl2->setDate(Today.addDays(1));
    EXPECT_EQ(column(browser, u"id"_qs), (QStringList{u"2"_qs, u"3"_qs, u"1"_qs}));
}

// Deleting needs the sale right; a settlement goes whole, the sales owe again and the
// list follows.
TEST_P(CollectionBrowser, DeletingNeedsTheSaleRightAndTakesTheWholeCollection)
{
    TFDataBayarJual browser;
    select(browser, u"3"_qs);
    state().CanEditSale = false;
    // Without the right, the click only warns and all three rows stay.
    browser.BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Penjualan\"!"_qs}));
    dialog().clear();
    EXPECT_EQ(column(browser, u"id"_qs).size(), 3);

    state().CanEditSale = true;
    dialog().answerYes();
    // Deleting row 3 takes its whole settlement. Rows 2 and 3 leave the list and both sales go
    // back to nothing paid, while sale 1 keeps its 50000.
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Hapus Pembayaran Penjualan dengan Nomor Jual \"3\" ?\n"
              "Pelunasan ini dihapus seluruhnya: Nomor Jual 2, 3"_qs);
    EXPECT_EQ(column(browser, u"id"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(saleFigures(2), u"0|Tempo|0"_qs);
    EXPECT_EQ(saleFigures(3), u"0|Tempo|0"_qs);
    EXPECT_EQ(saleFigures(1), u"50000|Lunas|0"_qs);
    EXPECT_EQ(money(u"select count(*) from tpengeluaran"_qs), Money());

    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Hapus Pembayaran Penjualan dengan Nomor Jual \"1\" ?"_qs);
    EXPECT_EQ(saleFigures(1), u"0|Tempo|0"_qs);
}

// The shipped templates read what their windows hand over.
TEST_P(CollectionBrowser, TheShippedTemplatesPrint)
{
    for (const char *name : {"CetakPembayaranPenjualan", "FakturBayarJual", "CetakBayarJual"})
        useTemplate(QLatin1StringView(name));
    TFDataBayarJual browser;
    std::optional<PreparedReport> report =
        Report::prepare(u"CetakPembayaranPenjualan"_qs, *browser.listData());
    ASSERT_TRUE(report);
    // simplified() collapses runs of whitespace, so the checks ignore the layout's spacing.
    QString text = QString::fromUtf8(reportToText(*report)).simplified();
    EXPECT_TRUE(text.contains(u"Periode 10/03/2026 s/d 10/03/2026"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"80,000"_qs)) << text.toStdString();

    InstalmentNote instalment;
    instalment.number = 1;
    instalment.paymentId = 1;
    instalment.paidOn = Today;
    instalment.customer = u"M01 (Ani)"_qs;
    // A second instalment after a down payment: the paper shows what was owed before it,
    // so that its figures add up.
    instalment.total = 275000;
    instalment.totalWithFine = 275000;
    // Owed before 175000, less 75000 paid, leaves the 100000 owed.
    instalment.owedBefore = 175000;
    instalment.paid = 75000;
    instalment.owed = 100000;
    instalment.items = noteItems(db(), 1);
    report = Report::prepare(u"FakturBayarJual"_qs, instalmentReportData(instalment, {}));
    ASSERT_TRUE(report);
    text = QString::fromUtf8(reportToText(*report)).simplified();
    for (const QString &part : {u"M01 (Ani)"_qs, u"Hutang Sebelum Bayar 175,000"_qs,
                                u"Bayar 75,000"_qs, u"Sisa 100,000"_qs})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    SettlementNote settlement;
    settlement.memberId = u"M01"_qs;
    settlement.rows = {{2, Today, 20000, 20000, 20000}};
    settlement.toPay = 18000;
    report = Report::prepare(u"CetakBayarJual"_qs, settlementReportData(settlement, {}));
    ASSERT_TRUE(report);
    text = QString::fromUtf8(reportToText(*report)).simplified();
    EXPECT_TRUE(text.contains(u"18,000"_qs)) << text.toStdString();
}

// Runs each test of the fixture once per database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(CollectionBrowser);

} // namespace
