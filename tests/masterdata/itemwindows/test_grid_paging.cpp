#include "ItemsFixture.h"

#include "CetakDataBarang.h"
#include "DataBarangGrid.h"
#include "FileReadBack.h"
#include "GridSheetOf.h"
#include "SqlGridModel.h"
#include "StopBeside.h"
#include "Transaction.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

constexpr int Items = 450; // more than two pages

// A catalogue larger than a page, with names that repeat, names missing and costs that tie,
// so pages meet inside runs of equal order values and across the nulls.
class GridPaging : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Transaction t(db());
        for (int i = 0; i < Items; ++i) {
            db().execute(
                u"insert into tm_barang(kodebrg,namabrg,kategori,hargabeli,stokakhir,"
                "hargajual,satuan,expired) values(:k,:n,'SABUN',:b,:s,2000,'PCS',:e)"_qs,
                {{u":k"_qs, u"K%1"_qs.arg(i, 3, 10, QChar(u'0'))},
                 {u":n"_qs, i % 7 == 0 ? QVariant(QMetaType(QMetaType::QString))
                                       : QVariant(u"N%1"_qs.arg(i % 40, 2, 10, QChar(u'0')))},
                 {u":b"_qs, 1000 + (i % 13) * 250},
                 {u":s"_qs, i % 5},
                 {u":e"_qs, db().dialect().date(QDate(2030, 1, 1).addDays(i % 9))}});
        }
        t.commit();
    }

    QStringList expectedOrder(const QString &expression, bool descending)
    {
        const QString direction = descending ? u" desc"_qs : u" asc"_qs;
        return column(db(), u"select kodebrg from tm_barang order by "_qs + expression + direction
                                + u",kodebrg"_qs + direction);
    }

    // Runs what reads the catalogue beside the window while another connection holds the
    // items table, stopping it as the user does once its progress shows; then waits until
    // the stopped read ended and closed its connection. MariaDB only: no connection holds
    // SQLite's readers under WAL.
    void stopWhileTheItemsAreLocked(StopBy by, const std::function<void()> &read)
    {
        const QStringList before = QSqlDatabase::connectionNames();
        {
            Database holding(u"holding"_qs);
            holding.open(settings());
            holding.execDirect(u"LOCK TABLES tm_barang WRITE"_qs);
            const StopWhenShown stop(by);
            read();
            holding.execDirect(u"UNLOCK TABLES"_qs);
        }
        for (const QString &reader : QSqlDatabase::connectionNames()) {
            if (!before.contains(reader)) {
                EXPECT_TRUE(waitUntilClosed(reader)) << reader.toStdString();
            }
        }
    }

    PagedQuery query(const QString &expression, bool descending)
    {
        return {u"select kodebrg,namabrg,hargabeli,expired from tm_barang where 1=1"_qs,
                {},
                expression,
                descending,
                u"kodebrg"_qs};
    }
};

TEST_P(GridPaging, RowsReadInAnyOrderOfScrollingMatchTheWholeQuery)
{
    struct Order {
        const char *expression;
        bool descending;
    } orders[] = {{"namabrg", false},
                  {"namabrg", true},
                  {"hargabeli * stokakhir", false},
                  {"hargabeli * stokakhir", true},
                  {"expired", false}};
    for (const Order &order : orders) {
        const QString expression = QString::fromLatin1(order.expression);
        const std::string name = order.expression + std::string(order.descending ? " desc" : "");
        const QStringList expected = expectedOrder(expression, order.descending);
        const auto codeAt = [&](SqlGridModel &model, int row) {
            return model.text(row, u"kodebrg"_qs);
        };

        SqlGridModel down(DataBarangGrid::columns());
        down.openPaged(db(), query(expression, order.descending));
        ASSERT_EQ(down.rowCount(), Items) << name;
        QStringList read;
        for (int row = 0; row < Items; ++row) // scrolling down, page after page
            read << codeAt(down, row);
        EXPECT_EQ(read, expected) << name;

        SqlGridModel up(DataBarangGrid::columns());
        up.openPaged(db(), query(expression, order.descending));
        read.clear();
        for (int row = Items - 1; row >= 0; --row) // a jump to the end, then scrolling up
            read.prepend(codeAt(up, row));
        EXPECT_EQ(read, expected) << name;

        for (int row : {300, 10, 299, 301, 449, 150, 0})
            EXPECT_EQ(codeAt(up, row), expected[row]) << name << " row " << row;

        // Opened on its last page, as a list that selects its last row: scrolling up from
        // there meets every row in its place.
        SqlGridModel atEnd(DataBarangGrid::columns());
        atEnd.openPagedAtEnd(db(), query(expression, order.descending));
        ASSERT_EQ(atEnd.rowCount(), Items) << name;
        EXPECT_EQ(atEnd.rowOfKey(expected.last()), Items - 1) << name;
        read.clear();
        for (int row = Items - 1; row >= 0; --row)
            read.prepend(codeAt(atEnd, row));
        EXPECT_EQ(read, expected) << name;

        // Opened around an item, of a null name (K007) or not: it stands in its place.
        for (const QString &code : {u"K007"_qs, u"K123"_qs}) {
            SqlGridModel around(DataBarangGrid::columns());
            around.openPaged(db(), query(expression, order.descending), code);
            const int row = around.rowOfKey(code);
            EXPECT_EQ(row, expected.indexOf(code)) << name << ' ' << code.toStdString();
            EXPECT_EQ(codeAt(around, row - 101), expected.value(row - 101)) << name;
            EXPECT_EQ(codeAt(around, row + 1), expected.value(row + 1)) << name;
        }
    }
}

TEST_P(GridPaging, TheWindowShowsASavedRenamedOrDeletedItemInItsPlace)
{
    openWindow();
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = %1"_qs.arg(Items));
    const auto current = [&] {
        return window->gridModel()->text(window->DBGrid1->currentIndex().row(), u"kodebrg"_qs);
    };
    const auto placeOf = [&](const QString &code) {
        return int(expectedOrder(u"namabrg"_qs, false).indexOf(code));
    };

    typeItem(u"baru"_qs, u"N20 BARU"_qs);
    dialog().answerYes();
    window->btnSimpanClick();
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = %1"_qs.arg(Items + 1));
    EXPECT_EQ(current(), u"BARU"_qs);
    EXPECT_EQ(window->DBGrid1->currentIndex().row(), placeOf(u"BARU"_qs));

    select(u"K399"_qs);
    window->BitBtn2Click(); // "Edit"
    window->EKode->setText(u"K399B"_qs);
    window->eNama->setText(u"N05 GANTI"_qs);
    window->EJual[0]->setText(u"9000"_qs);
    dialog().answerYes();
    window->btnSimpanClick();
    EXPECT_EQ(dialog().shown().size(), 2) << dialog().shown().join(u'|').toStdString();
    EXPECT_EQ(current(), u"K399B"_qs);
    EXPECT_EQ(window->DBGrid1->currentIndex().row(), placeOf(u"K399B"_qs));
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = %1"_qs.arg(Items + 1));

    const int row = window->DBGrid1->currentIndex().row();
    const QString next = expectedOrder(u"namabrg"_qs, false).value(row + 1);
    dialog().answerYes();
    window->btnHapusClick();
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = %1"_qs.arg(Items));
    EXPECT_EQ(window->DBGrid1->currentIndex().row(), row);
    EXPECT_EQ(current(), next);
}

TEST_P(GridPaging, PrintExportAndTotalHoldEveryRowNotThePageHeld)
{
    openWindow();
    const SqlGridModel &grid = *window->gridModel();
    const std::optional<GridSheet> sheet = CetakDataBarang::sheet(window.get(), grid, true);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->rowCount(), Items);
    const std::optional<ReportData> read = CetakDataBarang::reportData(window.get(), grid, true);
    ASSERT_TRUE(read);
    const ReportData &data = *read;
    EXPECT_EQ(data.source(u"barang"_qs)->rows.size(), Items);
    EXPECT_EQ(
        CetakDataBarang::stockValue(grid),
        Money::fromVariant(db().scalar(u"select sum(hargabeli*stokakhir) from tm_barang"_qs)));
    // Read as the grid reads its pages: dates as dates, no field of the paging.
    EXPECT_EQ(sheet->row(0).value(0).typeId(), QMetaType::QDate);
    EXPECT_FALSE(data.source(u"barang"_qs)->columns.contains(KeysetPage::OrderField));
}

// The items table locked by another connection keeps the catalogue's read beside the window
// open: its progress shows, and "Batal" or Esc stop it with nothing to preview. Once the
// table is free the stopped read ends and its connection closes; the next read has every row.
// (No connection holds SQLite's readers under WAL; the stop itself is the same under both.)
TEST_P(GridPaging, CetakDataShowsItsProgressAndStopsOnBatal)
{
    if (protocol() == Protocol::Sqlite)
        GTEST_SKIP() << "no lock holds a reader under SQLite's WAL";
    openWindow();
    window->show();
    const SqlGridModel &grid = *window->gridModel();
    for (const auto &[name, by] : everyStop()) {
        SCOPED_TRACE(name);
        std::optional<ReportData> data;
        stopWhileTheItemsAreLocked(
            by, [&] { data = CetakDataBarang::reportData(window.get(), grid, true); });
        EXPECT_FALSE(data);
    }
    const std::optional<ReportData> data = CetakDataBarang::reportData(window.get(), grid, true);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->source(u"barang"_qs)->rows.size(), Items);
}

// "Export To Excel" stopped while its rows are read asks for no file, writes none and tells
// nothing; the next export writes every row.
TEST_P(GridPaging, AnExportStoppedWhileItsRowsAreReadWritesNoFile)
{
    if (protocol() == Protocol::Sqlite)
        GTEST_SKIP() << "no lock holds a reader under SQLite's WAL";
    openWindow();
    window->show();
    for (const auto &[name, by] : everyStop()) {
        SCOPED_TRACE(name);
        stopWhileTheItemsAreLocked(by, [&] { window->BitBtn6Click(); });
        EXPECT_EQ(dialog().shown(), QStringList()) << "no file asked for, no message";
        EXPECT_EQ(QDir(workFolder()).entryList({u"*.xlsx*"_qs}, QDir::Files), QStringList());
    }
    const QString path = workFolder() + u"/barang.xlsx"_qs;
    dialog().answerFile(path);
    window->BitBtn6Click();
    EXPECT_TRUE(dialog().last().contains(u"berhasil"_qs)) << dialog().last().toStdString();
    const WorkbookContents book = readWorkbook(path);
    EXPECT_TRUE(book.cells.contains({2 + Items, 1}));
    EXPECT_FALSE(book.cells.contains({3 + Items, 1}));
}

// The export's sheet made beside the window is the one made on it: a paged grid's rows read
// beside it, a grid read whole shared at once; the same values in the same order, the same
// closing lines.
TEST_P(GridPaging, TheSheetMadeBesideTheWindowIsTheSheetMadeOnIt)
{
    SqlGridModel paged(DataBarangGrid::columns());
    paged.openPaged(db(), query(u"namabrg"_qs, false));
    SqlGridModel whole(DataBarangGrid::columns());
    whole.open(db(), query(u"namabrg"_qs, false).select + u" order by namabrg,kodebrg"_qs, {});
    const ClosingLines closing{1, 4, {u"Total Rp 1.000"_qs, u"Jumlah Data = 450"_qs}};
    QWidget from;
    for (const SqlGridModel *grid : {&paged, &whole}) {
        SCOPED_TRACE(grid == &paged ? "paged" : "whole");
        const GridSheet before = sheetOf(u"Data Barang"_qs, *grid, closing);
        const std::optional<GridSheet> beside =
            sheetOfBeside(&from, u"Data Barang"_qs, *grid, closing);
        ASSERT_TRUE(beside);
        EXPECT_EQ(beside->title, before.title);
        EXPECT_EQ(beside->columns, before.columns);
        EXPECT_EQ(beside->titleRow, before.titleRow);
        EXPECT_EQ(beside->closing.gapRows, closing.gapRows);
        EXPECT_EQ(beside->closing.column, closing.column);
        EXPECT_EQ(beside->closing.texts, closing.texts);
        ASSERT_EQ(before.rowCount(), Items);
        ASSERT_EQ(beside->rowCount(), Items);
        for (qsizetype r = 0; r < Items; ++r)
            ASSERT_EQ(beside->row(r), before.row(r)) << "row " << r;
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(GridPaging);

} // namespace
