/*
 * Drives the item picker dialog the way a user does: searching by name or code, scanner bursts,
 * the expiry filter, ticking rows and the scanner tab. Each test seeds its items before open(),
 * which builds a fresh picker, shows it and waits until it is active so that simulated keys reach
 * it. Results are read from the picker's public fields after OK, Enter or a double click, and the
 * shown list is read through the grid model.
 */
#include "MasterDataFixture.h"

#include "BusyMachine.h"
#include "IniFile.h"
#include "SqlGridModel.h"
#include "ulistbarang.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Expiry dates in the hiding test are placed around this day. Later lies beyond it, so items given
// Later are not hidden as expired.
const QDate Today(2026, 3, 10); // the fixture's clock: 03:00 in Jakarta, still the 9th in UTC
const QDate Later(2030, 1, 1);

class ItemPickerTest : public MasterDataFixture {
protected:
    // Each call replaces any earlier picker, which lets a test close one and open another.
    void open()
    {
        picker = std::make_unique<TFListBarang>();
        picker->show();
        QApplication::setActiveWindow(picker.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get(), BusyMachineMs));
    }

    // Reads only the rows the model holds, so after a search this is the limited result and not
    // the whole table.
    QStringList shownCodes() const
    {
        QStringList codes;
        for (int r = 0; r < picker->gridModel()->rowCount(); ++r)
            codes << picker->gridModel()->text(r, u"kodebrg"_qs);
        return codes;
    }

    // Uses column 1 because column 0 is the check column. Moving the current row is what refreshes
    // the name memo and the picture.
    void selectRow(int row)
    {
        picker->DBGrid1->setCurrentIndex(picker->gridModel()->index(row, 1));
    }

    std::unique_ptr<TFListBarang> picker;
};

// Sixty items but at most fifty rows. Codes and names are zero-padded, so string order is numeric
// order and BRG00 comes first.
TEST_P(ItemPickerTest, ShowsAtMostFiftyRowsOfTheSearch)
{
    for (int i = 0; i < 60; ++i)
        addItem(u"BRG%1"_qs.arg(i, 2, 10, QChar(u'0')), u"BARANG %1"_qs.arg(i, 2, 10, QChar(u'0')),
                Later);
    open();
    EXPECT_EQ(picker->gridModel()->rowCount(), 50);
    EXPECT_EQ(shownCodes().first(), u"BRG00"_qs);

    // The lower-case "barang 5" matches BARANG 50 to BARANG 59, ten rows. The Down key runs the
    // search without waiting for the pause.
    QTest::keyClicks(picker->Edit1, u"barang 5"_qs);
    QTest::keyClick(picker->Edit1, Qt::Key_Down);
    EXPECT_EQ(picker->gridModel()->rowCount(), 10);
    picker->cbCari->setCurrentIndex(1); // Kode Barang
    picker->Edit1->clear();
    // Switched to code search, "G0" matches only BRG00 to BRG09.
    QTest::keyClicks(picker->Edit1, u"G0"_qs);
    QTest::keyClick(picker->Edit1, Qt::Key_Return);
    EXPECT_EQ(shownCodes().size(), 10);
}

TEST_P(ItemPickerTest, AScannerBurstAndEnterPickFromTheListOfTheLastTextTyped)
{
    addItem(u"8991001"_qs, u"KOPI BUBUK"_qs, Later);
    addItem(u"8991002"_qs, u"KOPI SUSU"_qs, Later);
    addItem(u"8992001"_qs, u"TEH CELUP"_qs, Later);
    open();
    picker->cbCari->setCurrentIndex(1); // Kode Barang
    // The keys come faster than the pause: nothing is searched until Enter.
    QTest::keyClicks(picker->Edit1, u"899100"_qs);
    // The six keys arrived before the pause ran out, so the list still holds all three items.
    EXPECT_EQ(shownCodes().size(), 3);
    QTest::keyClicks(picker->Edit1, u"2"_qs);
    // Enter searches the whole text "8991002" at once, and Enter on the grid then picks its
    // current row.
    QTest::keyClick(picker->Edit1, Qt::Key_Return);
    EXPECT_EQ(shownCodes(), QStringList{u"8991002"_qs});
    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(picker->ItemCode, u"8991002"_qs);
}

TEST_P(ItemPickerTest, OkRunsTheWaitingSearchAndASearchKeepsTheTitleOrder)
{
    addItem(u"A1"_qs, u"KOPI A"_qs, Later);
    addItem(u"B1"_qs, u"KOPI B"_qs, Later);
    addItem(u"C1"_qs, u"TEH"_qs, Later);
    open();
    // Two title clicks sort by code descending: C1, B1, A1.
    picker->DBGrid1TitleClick(picker->gridModel()->viewColumnOf(u"Kode Barang"_qs)); // ascending
    picker->DBGrid1TitleClick(picker->gridModel()->viewColumnOf(u"Kode Barang"_qs)); // descending
    EXPECT_EQ(shownCodes(), (QStringList{u"C1"_qs, u"B1"_qs, u"A1"_qs}));
    QTest::keyClicks(picker->Edit1, u"kopi"_qs);
    // Clicking OK runs the search still waiting for "kopi". The result keeps the descending order,
    // and its first row, B1, is returned.
    picker->BitBtn1->click();
    EXPECT_EQ(shownCodes(), (QStringList{u"B1"_qs, u"A1"_qs}));
    EXPECT_EQ(picker->ItemCode, u"B1"_qs);
}

// An item expiring today counts as expired, just like yesterday's. Ticking the box shows all three
// in name order.
TEST_P(ItemPickerTest, ItemsExpiredTodayOrEarlierAreHiddenUntilAskedFor)
{
    addItem(u"KEMARIN"_qs, u"A KEMARIN"_qs, Today.addDays(-1));
    addItem(u"HARIINI"_qs, u"B HARI INI"_qs, Today);
    addItem(u"BESOK"_qs, u"C BESOK"_qs, Today.addDays(1));
    open();
    EXPECT_EQ(shownCodes(), QStringList{u"BESOK"_qs});

    picker->CheckBox1->setChecked(true);
    EXPECT_EQ(shownCodes(), (QStringList{u"KEMARIN"_qs, u"HARIINI"_qs, u"BESOK"_qs}));
    picker->CheckBox1->setChecked(false);
    EXPECT_EQ(shownCodes(), QStringList{u"BESOK"_qs});
}

TEST_P(ItemPickerTest, OkReturnsTheTickedRowsInListOrderAndTheCurrentRow)
{
    // B gets a fractional cost and stock. By name, the rows are ALFA, BETA, CHARLIE at 0, 1 and 2.
    db().execute(u"insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,hargajual,"
                 "stokakhir,expired) values('B','BETA','MINUMAN','BTL',2500.25,3000,12.5,:e)"_qs,
                 {{u":e"_qs, db().dialect().date(Later)}});
    addItem(u"A"_qs, u"ALFA"_qs, Later);
    addItem(u"C"_qs, u"CHARLIE"_qs, Later);
    open();

    // Space ticks C on row 2, and a click in column 0 ticks A. A click in column 2 ticks nothing,
    // and Enter on row 1 accepts.
    selectRow(2);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Space);
    picker->DBGrid1CellClick(0, 0);
    picker->DBGrid1CellClick(1, 2); // not the check column
    selectRow(1);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);

    EXPECT_EQ(picker->result(), QDialog::Accepted);
    // Ticked codes come in list order with "=1" appended.
    EXPECT_EQ(picker->CheckedCodes, (QStringList{u"A=1"_qs, u"C=1"_qs}));
    EXPECT_EQ(picker->ItemCode, u"B"_qs);
    EXPECT_EQ(picker->ItemName, u"BETA"_qs);
    EXPECT_EQ(picker->ItemCategory, u"MINUMAN"_qs);
    EXPECT_EQ(picker->ItemUnit, u"BTL"_qs);
    // The inserted 2500.25 and 12.5 compare equal to raw 25002500 and 125000, so the raw value is
    // ten thousand times the amount.
    EXPECT_EQ(picker->ItemCost, Money::fromRaw(25002500));
    EXPECT_EQ(picker->ItemPrice, Money(3000));
    EXPECT_EQ(picker->ItemStock, Money::fromRaw(125000));
}

TEST_P(ItemPickerTest, ADoubleClickReturnsThatRowAloneAndSpaceUnticks)
{
    addItem(u"A"_qs, u"ALFA"_qs, Later);
    addItem(u"B"_qs, u"BETA"_qs, Later);
    open();
    // Space ticks A on row 0, and two presses on row 1 tick and then untick B.
    QTest::keyClick(picker->DBGrid1, Qt::Key_Space);
    selectRow(1);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Space);
    QTest::keyClick(picker->DBGrid1, Qt::Key_Space);
    EXPECT_TRUE(picker->gridModel()->isChecked(0));
    EXPECT_FALSE(picker->gridModel()->isChecked(1));

    // A double click returns B alone, with CheckedCodes empty even though A stays ticked.
    picker->DBGrid1DblClick();
    EXPECT_EQ(picker->ItemCode, u"B"_qs);
    EXPECT_TRUE(picker->CheckedCodes.isEmpty());
}

// With no rows, OK leaves the code, the ticked list and the price at their empty defaults.
TEST_P(ItemPickerTest, ChoosingFromAnEmptyListReturnsNothing)
{
    open();
    picker->BitBtn1Click();
    EXPECT_TRUE(picker->ItemCode.isEmpty());
    EXPECT_TRUE(picker->CheckedCodes.isEmpty());
    EXPECT_EQ(picker->ItemPrice, Money());
}

TEST_P(ItemPickerTest, EscapeOrF11CloseWithoutAChoice)
{
    addItem(u"A"_qs, u"ALFA"_qs, Later);
    // The picker is reopened each round because the key hides it.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_F11)}) {
        open();
        QTest::keyClick(picker->Edit1, Qt::Key(key));
        EXPECT_FALSE(picker->isVisible()) << key;
        EXPECT_EQ(picker->result(), QDialog::Rejected);
        EXPECT_TRUE(picker->ItemCode.isEmpty());
    }
}

TEST_P(ItemPickerTest, TheScannerTabReturnsItsLinesAndKeepsTheSeparators)
{
    open();
    // Each "code;count" line, split on the separator in Etab, becomes "code=count".
    picker->Memo2->setPlainText(u"BRG01;2\nBRG02;5\n"_qs);
    picker->Etab->setText(u";"_qs);
    picker->Eenter->clear();
    picker->BitBtn3Click();
    EXPECT_EQ(picker->CheckedCodes, (QStringList{u"BRG01=2"_qs, u"BRG02=5"_qs}));
    EXPECT_TRUE(picker->ItemCode.isEmpty());
    // The separator is written to Setting.ini under trx/spacer, and the next open reads it back
    // into Etab.
    EXPECT_EQ(IniFile(IniFile::pathIn(workFolder())).value(u"trx"_qs, u"spacer"_qs), u";"_qs);

    open();
    EXPECT_EQ(picker->Etab->text(), u";"_qs);
    EXPECT_TRUE(picker->CheckedCodes.isEmpty());
}

TEST_P(ItemPickerTest, TheScannerTabStillReturnsItsLinesWhenSettingIniCannotBeWritten)
{
    // A folder named Setting.ini makes the write fail. The single warning must not stop the dialog
    // from accepting its lines.
    ASSERT_TRUE(QDir(workFolder()).mkdir(u"Setting.ini"_qs)); // a folder in the file's place
    open();
    picker->Memo2->setPlainText(u"BRG01;2\n"_qs);
    picker->Etab->setText(u";"_qs);
    picker->BitBtn3->click();
    ASSERT_EQ(dialog().shown().size(), 1);
    EXPECT_TRUE(dialog().last().startsWith(u"warning: File "_qs)) << dialog().last().toStdString();
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->CheckedCodes, QStringList{u"BRG01=2"_qs});
}

TEST_P(ItemPickerTest, APriceBeyondTheAmountRangeShowsEmptyAndTheGridGoesOnPainting)
{
    addItem(u"MAHAL"_qs, u"BARANG MAHAL"_qs, Later);
    // The first price is too large for the amount range and shows as empty text, while 5000 is
    // formatted as "5,000". The repaint must raise no message.
    db().execute(u"update tm_barang set hargajual=999999999999999, hargajual2=5000"_qs);
    open();
    const SqlGridModel &grid = *picker->gridModel();
    ASSERT_EQ(grid.rowCount(), 1);
    const auto shown = [&grid](const char *title) {
        return grid.data(grid.index(0, grid.viewColumnOf(QString::fromLatin1(title))),
                         Qt::DisplayRole);
    };
    EXPECT_EQ(shown("Harga Jual 1").toString(), QString());
    EXPECT_EQ(shown("Harga Jual 2").toString(), u"5,000"_qs);
    picker->DBGrid1->viewport()->repaint();
    EXPECT_TRUE(dialog().shown().isEmpty());
}

TEST_P(ItemPickerTest, ASearchTextPresetByTheOpenerIsSearchedAtOnce)
{
    addItem(u"A"_qs, u"ALFA"_qs, Later);
    addItem(u"B"_qs, u"BETA"_qs, Later);
    picker = std::make_unique<TFListBarang>();
    // The text is set before show(), and showing alone runs the search, leaving only BETA.
    picker->Edit1->setText(u"ET"_qs);
    picker->show();
    EXPECT_EQ(shownCodes(), QStringList{u"B"_qs});
}

TEST_P(ItemPickerTest, PriceColumnsFollowTheOptionsAndThePictureTheRow)
{
    QImage(4, 4, QImage::Format_RGB32).save(QDir(workFolder()).filePath(u"sabun.png"_qs));
    // Pictures are looked up in the work folder, where the gambar value "sabun" finds sabun.png.
    state().ImageFolder = workFolder();
    // With OptShowPrice2 set, only the second price column stays visible.
    state().OptShowPrice2 = true;
    addItem(u"A"_qs, u"ALFA"_qs, Later);
    addItem(u"B"_qs, u"BETA"_qs, Later);
    db().execute(u"update tm_barang set gambar='sabun' where kodebrg='B'"_qs);
    open();

    const SqlGridModel &model = *picker->gridModel();
    EXPECT_TRUE(picker->DBGrid1->isColumnHidden(model.viewColumnOf(u"Harga Jual 1"_qs)));
    EXPECT_FALSE(picker->DBGrid1->isColumnHidden(model.viewColumnOf(u"Harga Jual 2"_qs)));
    EXPECT_TRUE(picker->DBGrid1->isColumnHidden(model.viewColumnOf(u"Harga Jual 3"_qs)));

    EXPECT_EQ(picker->Memo1->toPlainText(), u"ALFA"_qs);
    // ALFA has no picture, so the image stays hidden until row 1 is selected. Button1Click hides
    // it again.
    EXPECT_FALSE(picker->Image1->isVisible());
    selectRow(1);
    EXPECT_EQ(picker->Memo1->toPlainText(), u"BETA"_qs);
    EXPECT_TRUE(picker->Image1->isVisible());
    EXPECT_FALSE(picker->Image1->pixmap().isNull());
    picker->Button1Click();
    EXPECT_FALSE(picker->Image1->isVisible());
}

TEST_P(ItemPickerTest, ATitleClickSortsAndKeepsTheLimit)
{
    // Names run opposite to codes (K00 is N54 and K54 is N00), so name order starts at K54.
    for (int i = 0; i < 55; ++i)
        addItem(u"K%1"_qs.arg(i, 2, 10, QChar(u'0')), u"N%1"_qs.arg(54 - i, 2, 10, QChar(u'0')),
                Later);
    open();
    EXPECT_EQ(shownCodes().first(), u"K54"_qs); // by name
    const int codeColumn = picker->gridModel()->viewColumnOf(u"Kode Barang"_qs);
    // Sorting by code ascending starts at K00 and still holds fifty rows. A second click reverses
    // the order, and a click on column 0 does not sort.
    picker->DBGrid1TitleClick(codeColumn);
    EXPECT_EQ(shownCodes().first(), u"K00"_qs);
    EXPECT_EQ(picker->gridModel()->rowCount(), 50);
    picker->DBGrid1TitleClick(codeColumn);
    EXPECT_EQ(shownCodes().first(), u"K54"_qs);
    picker->DBGrid1TitleClick(0); // the check column does not sort
    EXPECT_EQ(shownCodes().first(), u"K54"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemPickerTest);

} // namespace
