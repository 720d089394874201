#include "FileReadBack.h"
#include "LapBeliViews.h"
#include "LapDokumenViews.h"
#include "ModalScript.h"
#include "ReportPreview.h"
#include "ReportRows.h"
#include "ReportsFixture.h"
#include "ulappembelian.h"
#include "ulappembuangan.h"
#include "ulapstockopname.h"
#include "ulistbarang.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;

class DocumentReports : public ReportsFixture {
protected:
    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 10)};

    // "<document>/<item>" of each row and the total of the view.
    std::pair<QStringList, Money> listed(const DetailView &view, const QString &number)
    {
        QStringList lines;
        for (const QStringList &row :
             reportRows(db(), view.sql(), view.binds(), {number, u"kodebrg"_qs}))
            lines << row[0] + u'/' + row[1];
        return {lines, view.totals(db()).sums.value(0)};
    }
};

TEST_P(DocumentReports, PurchaseLinesAreWorthTheirCostTimesTheBaseUnitsKept)
{
    DetailView view(purchaseDetailPlan());
    view.setPeriod(March, db().dialect());
    EXPECT_EQ(
        reportRows(db(), view.sql(), view.binds(), {u"nobeli"_qs, u"kodebrg"_qs, u"total"_qs}),
        (Rows{{u"1"_qs, u"A1"_qs, u"9600"_qs},
              {u"1"_qs, u"B1"_qs, u"6000"_qs},
              {u"3"_qs, u"C1"_qs, u"16000"_qs},
              {u"3"_qs, u"A1"_qs, u"450"_qs}}));
    EXPECT_EQ(view.totals(db()).sums, (QList<Money>{Money(32050), Money(10)}));
    EXPECT_EQ(view.totals(db()).rows, 4);
}

TEST_P(DocumentReports, PurchaseFiltersTakeHostileTextAsText)
{
    struct Case {
        const char *what;
        std::function<void(DetailView &)> choose;
        QStringList lines;
        int total;
    };
    const QList<Case> cases{
        {"supplier",
         [](DetailView &v) { v.setFilter(Filter::Supplier, u"SP1"_qs); },
         {u"1/A1"_qs, u"1/B1"_qs},
         15600},
        {"user",
         [](DetailView &v) { v.setFilter(Filter::User, u"kasir"_qs); },
         {u"3/C1"_qs, u"3/A1"_qs},
         16450},
        {"supplier name with a quote and a backslash",
         [](DetailView &v) { v.setSearch(u"Nama Supplier"_qs, u"o'neil \\"_qs); },
         {u"1/A1"_qs, u"1/B1"_qs},
         15600},
        {"note",
         [](DetailView &v) { v.setSearch(u"Keterangan"_qs, u"dus"_qs); },
         {u"1/A1"_qs},
         9600},
        {"a quote that ends the text",
         [](DetailView &v) { v.setFilter(Filter::Supplier, u"SP1' or '1'='1"_qs); },
         {},
         0},
        {"category",
         [](DetailView &v) { v.setFilter(Filter::Category, u"SAYUR"_qs); },
         {u"3/C1"_qs},
         16000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DetailView view(purchaseDetailPlan());
        view.setPeriod(March, db().dialect());
        c.choose(view);
        EXPECT_EQ(listed(view, u"nobeli"_qs), std::make_pair(c.lines, Money(c.total)));
    }
}

TEST_P(DocumentReports, PurchaseGlobalSumsBaseUnitsPerItem)
{
    GlobalView view(purchaseGlobalPlan());
    view.setPeriod(March, db().dialect());
    EXPECT_EQ(reportRows(db(), view.sql(), view.binds(),
                         {u"kodebrg"_qs, u"hargaakhir"_qs, u"jml"_qs, u"rtr"_qs, u"jumlahjual"_qs,
                          u"totalnilai"_qs}),
              (Rows{{u"A1"_qs, u"450"_qs, u"25"_qs, u"0"_qs, u"25"_qs, u"10050"_qs},
                    {u"B1"_qs, u"1500"_qs, u"5"_qs, u"1"_qs, u"4"_qs, u"7500"_qs},
                    {u"C1"_qs, u"8000"_qs, u"2"_qs, u"0"_qs, u"2"_qs, u"16000"_qs}}));
    EXPECT_EQ(view.total(db()), Money(33550));
    view.setFilter(Filter::User, u"admin"_qs);
    EXPECT_EQ(view.total(db()), Money(17100));
}

// How a statement reads the purchase lines `a`: the index alone, or what else it takes.
QStringList purchaseLinesRead(Database &db, const ReportQuery &query)
{
    const bool mysql = db.dialect().isMySql();
    QSqlQuery plan =
        db.exec((mysql ? u"explain "_qs : u"explain query plan "_qs) + query.sql, query.binds);
    QStringList reads;
    while (plan.next()) {
        if (mysql) {
            if (plan.value(u"table"_qs).toString() != u"a")
                continue;
            const QString key = plan.value(u"key"_qs).toString();
            reads << (plan.value(u"Extra"_qs).toString().contains(u"Using index"_qs)
                          ? key
                          : key + u" and the lines"_qs);
        } else {
            // "SEARCH a USING COVERING INDEX <index> (nobeli=?)", "SCAN a ..."
            const QString detail = plan.value(u"detail"_qs).toString();
            static const QRegularExpression lines(u"^(SCAN|SEARCH) (TABLE )?a\\b"_qs);
            static const QRegularExpression covering(u"USING COVERING INDEX (\\w+)"_qs);
            if (!lines.match(detail).hasMatch())
                continue;
            const QRegularExpressionMatch index = covering.match(detail);
            reads << (index.hasMatch() ? index.captured(1) : detail);
        }
    }
    return reads;
}

// The Global page's footer (its total and item count, statements as the view builds them)
// reads the lines from their compact index alone: for a year on a server just restarted, a
// third of the pages the report index would take.
TEST_P(DocumentReports, PurchaseGlobalFooterReadsTheLinesFromTheirCompactIndex)
{
    const GlobalViewPlan plan = purchaseGlobalPlan();
    QueryLines lines(plan.lines);
    setPeriodLine(lines, plan.periodLine, plan.periodColumn, March, db().dialect(),
                  PeriodForm::Range);
    const QString period = lines.text(1, plan.periodLine);
    const Binds binds = lines.binds(1, plan.periodLine);
    const QList<std::pair<const char *, ReportQuery>> footer{
        {"total", {plan.totalHead + u' ' + period, binds}},
        {"items",
         {u"select a.kodebrg "_qs + plan.linesFrom + u' ' + period + u" group by a.kodebrg"_qs,
          binds}}};
    for (const auto &[what, query] : footer)
        EXPECT_EQ(purchaseLinesRead(db(), query), QStringList{u"tbeli_d_global"_qs}) << what;
}

TEST_P(DocumentReports, ReturnListsHoldOnlyReturnedLinesWithTheirPartner)
{
    DetailView purchases(purchaseReturnPlan());
    purchases.setPeriod(March, db().dialect());
    EXPECT_EQ(listed(purchases, u"noreturn"_qs),
              std::make_pair(QStringList{u"1/B1"_qs}, Money(1500)));
    EXPECT_EQ(reportRows(db(), purchases.sql(), purchases.binds(), {u"namasupplier"_qs}),
              (Rows{{u"PT O'Neil \\ Sons"_qs}}));
    purchases.setFilter(Filter::Supplier, u"SP2"_qs);
    EXPECT_EQ(listed(purchases, u"noreturn"_qs), std::make_pair(QStringList{}, Money()));

    DetailView sales(saleReturnPlan());
    sales.setPeriod({QDate(2026, 3, 10), QDate(2026, 3, 10)}, db().dialect());
    EXPECT_EQ(listed(sales, u"noreturn"_qs), std::make_pair(QStringList{u"1/B1"_qs}, Money(2500)));
}

TEST_P(DocumentReports, DisposalAndStockCountLists)
{
    DetailView disposals(disposalPlan());
    // Before a first "Tampil" the period line holds no condition.
    disposals.setSearch(u"Kode Barang"_qs, u"B"_qs);
    EXPECT_EQ(listed(disposals, u"nobuang"_qs),
              std::make_pair(QStringList{u"2/B1"_qs}, Money(4500)));
    disposals.clearSearch(noFilter());
    disposals.setPeriod({QDate(2026, 3, 6), QDate(2026, 3, 6)}, db().dialect());
    EXPECT_EQ(listed(disposals, u"nobuang"_qs),
              std::make_pair(QStringList{u"1/C1"_qs}, Money(4000)));

    DetailView counts(stockCountPlan());
    counts.setPeriod(March, db().dialect());
    EXPECT_EQ(listed(counts, u"notrx"_qs),
              std::make_pair(QStringList{u"1/A1"_qs, u"2/A1"_qs, u"2/B1"_qs}, Money(-4500)));
    counts.setFilter(Filter::User, u"kasir"_qs);
    EXPECT_EQ(listed(counts, u"notrx"_qs),
              std::make_pair(QStringList{u"2/A1"_qs, u"2/B1"_qs}, Money(5500)));

    StockCountGlobalView global;
    global.setPeriod(March, db().dialect());
    EXPECT_EQ(reportRows(db(), global.sql(), global.binds(),
                         {u"kodebrg"_qs, u"selisih"_qs, u"hargajual"_qs, u"total"_qs}),
              (Rows{{u"A1"_qs, u"-1"_qs, u"5500"_qs, u"-4500"_qs},
                    {u"B1"_qs, u"0"_qs, u"2500"_qs, u"0"_qs}}));
}

TEST_P(DocumentReports, PurchaseWindowShowsPrintsAndExports)
{
    TFLapBeli window;
    window.show();
    // It opens with today's purchases: none on 10 March.
    EXPECT_EQ(window.Detil->lbljml->text(), u"Jumlah Data = 0"_qs);
    window.Detil->Tgl1->setDate(March.from);
    window.Detil->BitBtn1->click();
    EXPECT_EQ(window.Detil->lbljml->text(), u"Jumlah Data = 4"_qs);
    EXPECT_EQ(window.Detil->lbltotal->text(), u"Total Nilai = Rp 32,050"_qs);
    EXPECT_EQ(window.Detil->quantity->text(), u"10"_qs);

    const QString book = workFolder() + u"/beli.xlsx"_qs;
    dialog().answerFile(book);
    window.Detil->BitBtn6->click();
    const WorkbookContents cells = readWorkbook(book);
    EXPECT_EQ(cells.cells.value({0, 2}), u"Laporan Detil Pembelian"_qs);
    EXPECT_EQ(cells.cells.value({3, 14}), u"9600"_qs);

    GlobalPage *global = window.Global;
    global->Tgl3->setDate(March.from);
    global->BitBtn5->click();
    EXPECT_EQ(global->total->text(), u"Total Nilai = Rp 33,550"_qs);
    const QString before = db().scalar(u"select userid from tlap"_qs).toString();
    const QString pdf = workFolder() + u"/beli.pdf"_qs;
    ModalScript modals;
    modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
        dialog().answerFile(pdf);
        EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
        preview->close();
    });
    global->BitBtn7->click();
    const QString text = pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains(u"Laporan Pembelian Global"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"33,550"_qs)) << text.toStdString();
    // The purchase report keeps no filter row.
    EXPECT_EQ(db().scalar(u"select userid from tlap"_qs).toString(), before);
}

TEST_P(DocumentReports, StockCountWindowOpensOnTheMonthAndDisposalsWaitForTampil)
{
    TFLapOpname counts;
    counts.show();
    EXPECT_EQ(counts.Detail->lbljml->text(), u"Jumlah Data = 3"_qs);
    counts.Global->TampilClick();
    EXPECT_EQ(counts.Global->StatusBar1->currentMessage(), u"Jumlah Data = 2"_qs);

    TFLapPembuangan disposals;
    disposals.show();
    EXPECT_EQ(disposals.lbljml->text(), u"Jumlah Data = 0"_qs);
    disposals.combo(Filter::User)->setEditText(u"kasir"_qs);
    disposals.Tgl1->setDate(March.from);
    disposals.BitBtn1->click();
    EXPECT_EQ(disposals.lbltotal->text(), u"Total Nilai = Rp 4,500"_qs);
}

TEST_P(DocumentReports, StockCountPickerSearchesAndCetakPrintsTheGlobalPageToo)
{
    TFLapOpname counts;
    counts.show();
    DetailPage *detail = counts.Detail;
    ASSERT_NE(detail->EcariButton, nullptr);
    {
        ModalScript modals;
        modals.then(u"FListBarang"_qs, closeWindow); // nothing picked: nothing changes
        modals.then(u"FListBarang"_qs, [](QWidget *window) {
            static_cast<TFListBarang *>(window)->ItemCode = u"B1"_qs;
            static_cast<TFListBarang *>(window)->accept();
        });
        detail->EcariButton->click();
        EXPECT_TRUE(detail->ECari->text().isEmpty());
        EXPECT_EQ(detail->lbljml->text(), u"Jumlah Data = 3"_qs);
        detail->EcariButton->click();
    }
    EXPECT_EQ(detail->ECari->text(), u"B1"_qs);
    EXPECT_EQ(detail->lbljml->text(), u"Jumlah Data = 1"_qs);

    counts.Global->TampilClick();
    const QString pdf = workFolder() + u"/opname.pdf"_qs;
    {
        ModalScript modals;
        modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
            dialog().answerFile(pdf);
            EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
            preview->close();
        });
        detail->BitBtn2->click();
    }
    const QString text = pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains(u"Laporan Stock Opname"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Selisih per Barang"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"AQUA 600"_qs)) << "only in the Global rows: " << text.toStdString();
    EXPECT_TRUE(text.contains(u"-4,500"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Jumlah Barang = 2"_qs)) << text.toStdString();
}

TEST_P(DocumentReports, DesainWritesTheWindowsPeriodFirst)
{
    TFLapOpname counts;
    counts.Detail->Tgl1->setDate(March.from);
    counts.Detail->Tgl2->setDate(March.to);
    ModalScript modals;
    modals.then(u"ReportDesigner"_qs, closeWindow);
    counts.Detail->BitBtn3->click();
    const Dialect &dialect = db().dialect();
    EXPECT_EQ(db().scalar(u"select tglawal from tperiode"_qs).toString(),
              dialect.periodDate(March.from).toString());
    EXPECT_EQ(db().scalar(u"select tglakhir from tperiode"_qs).toString(),
              dialect.periodDate(March.to).toString());
}

TEST_P(DocumentReports, CetakBeforeTampilPrintsTheColumnsOfViewsNotReadYet)
{
    // Printed straight after opening: the Detail lines, and the Global page's section empty
    // as that page shows nothing before its "Tampil".
    TFLapOpname counts;
    counts.show();
    const QString countText = printed(counts.Detail->BitBtn2);
    EXPECT_TRUE(countText.contains(u"Jumlah Data = 3"_qs)) << countText.toStdString();
    EXPECT_TRUE(countText.contains(u"Selisih per Barang"_qs)) << countText.toStdString();
    EXPECT_TRUE(countText.contains(u"Jumlah Barang = 0"_qs)) << countText.toStdString();
    EXPECT_EQ(counts.Global->model().rowCount(), 0) << "no Global rows read for the print";

    TFLapPembuangan disposals;
    disposals.show();
    const QString disposalText = printed(disposals.BitBtn2);
    EXPECT_TRUE(disposalText.contains(u"Laporan Pembuangan"_qs)) << disposalText.toStdString();
    EXPECT_TRUE(disposalText.contains(u"Jumlah Data = 0"_qs)) << disposalText.toStdString();
    EXPECT_TRUE(dialog().shown().filter(u"error:"_qs).isEmpty())
        << dialog().shown().join(u'\n').toStdString();
}

TEST_P(DocumentReports, DisposalCategoriesAreListedAfreshOnEachDropDown)
{
    TFLapPembuangan disposals;
    disposals.show();
    QComboBox *categories = disposals.combo(Filter::Category);
    db().execute(u"insert into tm_barang(kodebrg,namabrg,kategori,subkat,satuan) "
                 "values('D1','DETERJEN','SABUN','CUCI','PCS')"_qs);
    categories->showPopup();
    categories->hidePopup();
    EXPECT_EQ(categories->itemText(0), u"Semua"_qs);
    EXPECT_GE(categories->findText(u"SABUN"_qs), 0) << "added after the window opened";
    EXPECT_GE(categories->findText(u"SAYUR"_qs), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DocumentReports);

} // namespace
