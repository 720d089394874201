/*
 * Seeds two purchase returns and two sales returns straight into the database, then opens the
 * TFDataReturBeli and TFDataReturJual browsers and checks what they show. The checks cover the
 * return numbers in the master model, the count and total labels, the detail lines of the selected
 * return, and filtering through the cbCari/ECari search pair. The helper numbers() turns the
 * master model into an ordered list so each check can compare the whole listing at once. Each test
 * runs once per protocol.
 */
#include "PurchaseFixture.h"

#include "udatareturbeli.h"
#include "udatareturjual.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QDate ReturnsToday(2026, 3, 10); // the fixture's clock

// Purchase returns 1 (yesterday) and 2 (today) against purchase 7 of "S1"; sales returns 1
// (today, of sale 5 to member "M1") and 2 (today, of sale 6 to member "M2").
class ReturnBrowsers : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only ends that function, so this SetUp
        // must return by itself before it writes any rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(
            u"insert into tbeli_m(nobeli,kodesupplier,nilaibeli,sts) values(7,'S1',90000,'Asli')"_qs);
        db().execute(
            u"insert into tmember(idmember,namamember) values('M1','BUDI'),('M2','SITI')"_qs);
        db().execute(u"insert into tjual_m(nojual,idmember,nilaijual,nilaibayar,nilaiongkir) "
                     "values(5,'M1',50000,50000,0),(6,'M2',70000,70000,0)"_qs);
        // Each tuple is table prefix, source-document column, return number, return date and
        // value, and yields one master row and one line row.
        for (const auto &[table, document, number, day, value] :
             std::initializer_list<std::tuple<const char *, const char *, int, QDate, int>>{
                 {"treturn_beli", "nobeli", 1, ReturnsToday.addDays(-1), 9000},
                 {"treturn_beli", "nobeli", 2, ReturnsToday, 18000},
                 {"treturn_jual", "nojual", 1, ReturnsToday, 12500},
                 {"treturn_jual", "nojual", 2, ReturnsToday, 25000},
             }) {
            const QString t = QString::fromLatin1(table);
            // Every purchase return points at purchase 7. A sales return points at sale 4 +
            // number: return 1 goes to sale 5 of M1 and return 2 to sale 6 of M2.
            const qint64 source = t == u"treturn_beli"_qs ? 7 : 4 + number;
            // %1 becomes the table prefix, so "treturn_beli" writes treturn_beli_m, and %2 the
            // source column. The date goes through the dialect so each protocol stores it in its
            // own form.
            db().execute(u"insert into %1_m(noreturn,%2,tglreturn,nilaireturn,userid) "
                         "values(:n,:s,:d,:v,'kasir')"_qs.arg(t, QLatin1String(document)),
                         {{u":n"_qs, number},
                          {u":s"_qs, source},
                          {u":d"_qs, db().dialect().date(day)},
                          {u":v"_qs, value}});
            // Each return gets one SBN line whose total equals the master value, so header totals
            // and line totals agree.
            db().execute(u"insert into %1_d(noreturn,kodebrg,jumlah,direturn,sat,total) "
                         "values(:n,'SBN',2,1,'BOX',:v)"_qs.arg(t),
                         {{u":n"_qs, number}, {u":v"_qs, value}});
        }
    }
    // Reads the noreturn text of each master row in model order, so the comparisons below also
    // check the order of the listing.
    static QStringList numbers(const DocumentBrowser &browser)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, u"noreturn"_qs);
        return result;
    }
};

TEST_P(ReturnBrowsers, PurchaseReturnsOfThePeriodWithTheirLines)
{
    TFDataReturBeli browser;
    // Only return 2 is listed at first; return 1 is dated the day before and falls outside the
    // period the browser opens with.
    EXPECT_EQ(numbers(browser), QStringList{u"2"_qs});
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 1"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 18,000"_qs);
    EXPECT_EQ(browser.Label8->text(), u"Total Hutang = Rp 0"_qs);
    // The detail model follows the selected return; the line stores only kodebrg 'SBN', so the
    // item name and unit checked here are joined in.
    ASSERT_EQ(browser.detailModel()->rowCount(), 1);
    EXPECT_EQ(browser.detailModel()->text(0, u"namabrg"_qs), u"SABUN MANDI"_qs);
    EXPECT_EQ(browser.detailModel()->text(0, u"satuan"_qs), u"BOX"_qs);

    // Moving the start date back one day takes in return 1, and the total becomes 9,000 + 18,000 =
    // 27,000.
    browser.Tgl1->setDate(ReturnsToday.addDays(-1));
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 27,000"_qs);
    // Both returns are against purchase 7 of supplier S1, so a match on its name keeps both rows.
    browser.cbCari->setCurrentText(u"Nama Supplier"_qs);
    browser.ECari->setText(u"sumber"_qs);
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser).size(), 2);
    browser.ECari->setText(u"maju"_qs);
    browser.ECariEnter();
    // A search that matches nothing also empties the total and the detail lines, not just the
    // master list.
    EXPECT_TRUE(numbers(browser).isEmpty());
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 0"_qs);
    EXPECT_EQ(browser.detailModel()->rowCount(), 0);
    EXPECT_TRUE(browser.BtnHapus->isHidden() && browser.BtnEdit->isHidden()
                && browser.BtnExport->isHidden() && browser.BtnCetakDaftar->isHidden())
        << "it only lists";
}

TEST_P(ReturnBrowsers, SalesReturnsAreFoundByTheMemberOfTheSale)
{
    TFDataReturJual browser;
    // Both sales returns are dated today, so both are listed: 12,500 + 25,000 = 37,500.
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 37,500"_qs);
    EXPECT_EQ(browser.selectedNumber(), u"2"_qs) << "the last return is selected";
    ASSERT_EQ(browser.detailModel()->rowCount(), 1);
    // With return 2 selected, its single line carries the 25,000 inserted for it.
    EXPECT_EQ(Money::fromVariant(browser.detailModel()->value(0, u"total"_qs)), 25000);

    // Return 1 reaches member M1 only through sale 5, so the member search goes through the sale,
    // and the member name comes from tmember.
    browser.cbCari->setCurrentText(u"ID Member"_qs);
    browser.ECari->setText(u"M1"_qs);
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser), QStringList{u"1"_qs});
    EXPECT_EQ(browser.masterModel()->text(0, u"namamember"_qs), u"BUDI"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 12,500"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReturnBrowsers);

} // namespace
