/*
 * Drives the item master window through its edits and buttons and checks what it writes to
 * tm_barang and tbarcode, the statements it queues, the dialogs it shows and the grid it
 * refreshes. Each test stores items with storeItem() or raw SQL, opens the window, and types
 * through typeItem() or the edits directly. It scripts the answer to a confirm dialog before
 * pressing the button that asks, then reads results back with storedRow(), itemCodes() and
 * queuedStatements(). Queued statements address items as "B1-" plus the code, while tm_barang
 * holds the bare, upper-cased code. Refusals show an info dialog and store nothing, while a save
 * shows one confirm and then resets the edits for the next item.
 */
#include "ItemsFixture.h"

#include "Dialect.h"
#include "DropDownComboBox.h"
#include "ItemRecord.h"
#include "Keyboard.h"
#include "ModalScript.h"
#include "SqlGridModel.h"
#include "ulistbarang.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ItemsWindow : public ItemsFixture {
protected:
    // A code with no row records a non-fatal failure, and the test goes on with whatever record
    // the query returns.
    QSqlRecord storedRow(const QString &code)
    {
        QSqlQuery query =
            db().exec(u"select * from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}});
        EXPECT_TRUE(query.next()) << code.toStdString();
        return query.record();
    }
    Money stored(const QSqlRecord &row, const char *column)
    {
        // Reads the column as Money, the type in which these tests compare amounts.
        return Money::fromVariant(row.value(QString::fromLatin1(column)));
    }
    // The four threshold edits for levels 2 to 5, in order; Es[0] feeds s2.
    QStringList thresholdEdits() const
    {
        QStringList texts;
        for (QLineEdit *e : window->Es)
            texts << e->text();
        return texts;
    }
    QStringList itemCodes()
    {
        // The codes come back sorted, so they can be compared as a list.
        return column(db(), u"select kodebrg from tm_barang order by kodebrg"_qs);
    }
};

TEST_P(ItemsWindow, AddsAnItemWithItsCentralCopyAndLeavesTheEditsForTheNext)
{
    openWindow();
    // The lower-case code and name are stored upper-cased, and the cost keeps its decimal 1000.5.
    typeItem(u"brg-01"_qs, u"sabun mandi"_qs, u"1000.5"_qs, u"1500"_qs);
    window->cbsubkat->setEditText(u"lux"_qs);
    window->EJual[1]->setText(u"15000"_qs);
    window->cbSatuan[1]->setEditText(u"LUSIN"_qs);
    window->Eisi[0]->setText(u"12"_qs);
    window->Es[0]->setText(u"3"_qs);
    window->Es[1]->setText(u"5"_qs); // level 3 is priced "0": its threshold becomes 0
    window->Ediskon->setText(u"100"_qs);
    window->eStokMin->setText(u"5"_qs);
    window->EKet->setText(u"wangi"_qs);
    // The weight 90.5 ends up in the idbrg column.
    window->eberat->setText(u"90.5"_qs);
    window->egambar->setText(u"sabun"_qs);
    window->exp->setDate(QDate(2030, 1, 31));
    window->cppn->setChecked(true);
    window->cbsistem->setCurrentIndex(1);
    EXPECT_EQ(window->EJual[1]->text(), u"15,000"_qs); // regrouped while typed

    // The confirm is answered before the click because the save asks modally.
    dialog().answerYes();
    window->btnSimpanClick();

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Barang?"_qs});
    const QSqlRecord row = storedRow(u"BRG-01"_qs);
    EXPECT_EQ(row.value(u"namabrg"_qs).toString(), u"SABUN MANDI"_qs);
    EXPECT_EQ(row.value(u"kategori"_qs).toString(), u"SABUN"_qs);
    EXPECT_EQ(row.value(u"subkat"_qs).toString(), u"LUX"_qs);
    EXPECT_EQ(stored(row, "hargabeli"), Money::fromRaw(10005000));
    // ht receives the same cost as hargabeli.
    EXPECT_EQ(stored(row, "ht"), Money::fromRaw(10005000));
    EXPECT_EQ(stored(row, "hargajual"), Money(1500));
    EXPECT_EQ(stored(row, "hargajual2"), Money(15000));
    // Eisi[0] is the contents of level 2, stored in isi2; levels typed without contents keep 1 in
    // the queued statement.
    EXPECT_EQ(stored(row, "isi2"), Money(12));
    EXPECT_EQ(stored(row, "s2"), Money(3));
    EXPECT_EQ(stored(row, "s3"), Money(0));
    EXPECT_EQ(stored(row, "diskon"), Money(100));
    // fromRaw(905000) is 90.5 at four decimals, the weight typed into eberat.
    EXPECT_EQ(stored(row, "idbrg"), Money::fromRaw(905000));
    EXPECT_EQ(stored(row, "stokakhir"), Money(0));
    EXPECT_EQ(row.value(u"sj"_qs).toInt(), 1);
    EXPECT_EQ(row.value(u"pkp"_qs).toString(), u"YA"_qs);
    EXPECT_EQ(row.value(u"stsjual"_qs).toString(), u"Standar"_qs);
    EXPECT_EQ(row.value(u"gambar"_qs).toString(), u"sabun"_qs);
    EXPECT_EQ(db().dialect().readDate(row.value(u"expired"_qs)), QDate(2030, 1, 31));
    EXPECT_EQ(db().dialect().readDateTime(row.value(u"tgledit"_qs)),
              QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    // Exactly one insert is queued. It carries the branch B1 before the item and master codes,
    // amounts in C form without grouping, and the date as year/month/day.
    EXPECT_EQ(queuedStatements(),
              QStringList{u"insert into tm_barang(kodebrg,kodecabang,namabrg,hargabeli,ht,"
                          "hargajual,hargajual2,hargajual3,hargajual4,hargajual5,diskon,stokmin,"
                          "pecahan,satuan,satuan2,satuan3,satuan4,satuan5,isi2,isi3,isi4,isi5,s2,"
                          "s3,s4,s5,sj,kategori,subkat,pkp,kodemaster,stsjual,expired,idbrg,"
                          "keterangan,sg,stokakhir) values('B1-BRG-01','B1','SABUN MANDI',"
                          "'1000.5','1000.5','1500','15000','0','0','0','100','5','1','PCS',"
                          "'LUSIN','','','','12','1','1','1','3','0','0','0','1','SABUN','LUX',"
                          "'YA','B1-','Standar','2030/01/31','90.5','wangi',0,0)"_qs});

    // After a save, the code and amounts are cleared and the thresholds reset to 0, while the tax
    // box stays ticked and the sale system goes back to Manual.
    EXPECT_TRUE(window->EKode->text().isEmpty());
    EXPECT_EQ(window->eBeli->text(), u"0"_qs);
    EXPECT_EQ(thresholdEdits(), QStringList(4, u"0"_qs));
    EXPECT_EQ(window->cbsistem->currentText(), u"Manual"_qs);
    EXPECT_TRUE(window->cbSatuan[1]->currentText().isEmpty());
    EXPECT_TRUE(window->cppn->isChecked());
    EXPECT_EQ(window->btnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 1"_qs);
    // The grid refreshes and selects the new item.
    EXPECT_EQ(window->gridModel()->text(window->DBGrid1->currentIndex().row(), u"kodebrg"_qs),
              u"BRG-01"_qs);
}

TEST_P(ItemsWindow, AnItemSavedAfterOneWithThreeUnitsStartsWithNone)
{
    openWindow();
    typeItem(u"brg-01"_qs, u"sabun mandi"_qs, u"1000"_qs, u"1500"_qs);
    const char *units[] = {"LUSIN", "DUS"};
    const char *prices[] = {"15000", "50000"};
    const char *contents[] = {"12", "40"};
    // Levels 2 and 3 get a unit, a price and contents, while the second item types none of these.
    for (int i = 0; i < 2; ++i) {
        window->cbSatuan[i + 1]->setEditText(QString::fromLatin1(units[i]));
        window->EJual[i + 1]->setText(QString::fromLatin1(prices[i]));
        window->Eisi[i]->setText(QString::fromLatin1(contents[i]));
    }
    dialog().answerYes();
    window->btnSimpanClick();
    ASSERT_EQ(storedRow(u"BRG-01"_qs).value(u"satuan3"_qs).toString(), u"DUS"_qs);

    typeItem(u"brg-02"_qs, u"sabun cair"_qs, u"2000"_qs, u"2500"_qs);
    dialog().answerYes();
    window->btnSimpanClick();

    // The units and prices of the first save must not carry into the second.
    const QSqlRecord next = storedRow(u"BRG-02"_qs);
    for (const char *unit : {"satuan2", "satuan3", "satuan4", "satuan5"})
        EXPECT_TRUE(next.value(QString::fromLatin1(unit)).toString().isEmpty()) << unit;
    for (const char *price : {"hargajual2", "hargajual3"})
        EXPECT_EQ(stored(next, price), Money(0)) << price;
}

// One row of the price-check table: prices are levels 1 to 5, contents2 is level 2's contents,
// soldAtLoss ticks cjr, and refusal is the expected info text.
struct PriceCase {
    const char *name;
    const char *cost;
    std::array<const char *, 5> prices;
    const char *contents2;
    bool soldAtLoss;
    const char *refusal;                    // nullptr: saved
    std::array<const char *, 4> thresholds; // stored when saved, left in the edits when refused
};

// Every level's threshold is typed as 5.
const PriceCase PriceCases[] = {
    {"level 1 below cost",
     "1000",
     {"999", "0", "0", "0", "0"},
     "1",
     false,
     "Harga Jual harus lebih tinggi dari HPP!",
     {"0", "0", "0", "0"}},
    {"prices equal to the cost pass",
     "1000",
     {"1000", "12000", "0", "0", "0"},
     "12",
     false,
     nullptr,
     {"5", "0", "0", "0"}},
    {"level 2 per unit below cost",
     "1000",
     {"1000", "12000", "0", "0", "0"},
     "13",
     false,
     "Harga Jual 2 harus lebih tinggi dari HPP!",
     {"5", "0", "0", "0"}},
    {"level 5 below cost after unpriced levels",
     "1000",
     {"1500", "0", "0", "0", "500"},
     "1",
     false,
     "Harga Jual 5 harus lebih tinggi dari HPP!",
     {"0", "0", "0", "5"}},
    {"the cost's decimals count",
     "1000.5",
     {"1000", "0", "0", "0", "0"},
     "1",
     false,
     "Harga Jual harus lebih tinggi dari HPP!",
     {"0", "0", "0", "0"}},
    {"fractional contents",
     "1000",
     {"1500", "1500", "0", "0", "0"},
     "1.5",
     false,
     nullptr,
     {"5", "0", "0", "0"}},
    {"fractional contents below cost",
     "1000",
     {"1500", "1500", "0", "0", "0"},
     "1.6",
     false,
     "Harga Jual 2 harus lebih tinggi dari HPP!",
     {"5", "0", "0", "0"}},
    {"priced level with contents 0",
     "1000",
     {"1500", "1500", "0", "0", "0"},
     "0",
     false,
     "Isi 2 tidak boleh 0!",
     {"5", "0", "0", "0"}},
    {"sold at a loss: no checks, thresholds kept",
     "1000",
     {"10", "5", "0", "0", "0"},
     "0",
     true,
     nullptr,
     {"5", "5", "5", "5"}},
    {"a cost without digits is 0",
     "",
     {"1", "0", "0", "0", "0"},
     "1",
     false,
     nullptr,
     {"0", "0", "0", "0"}},
    {"a cost that is not a number never reaches SQL",
     "1);delete from tm_barang;--",
     {"1500", "0", "0", "0", "0"},
     "1",
     true,
     "Harga Beli harus berupa angka!",
     {"5", "5", "5", "5"}},
};

TEST_P(ItemsWindow, PricesAreCheckedAgainstTheCostPerBaseUnit)
{
    // KEEP is stored so that the final count also shows that refusals added nothing.
    storeItem({u"KEEP"_qs, u"TETAP"_qs});
    int n = 0;
    for (const PriceCase &c : PriceCases) {
        // Each case gets its own code, P1 to P11, and a freshly opened window.
        const QString code = u"P%1"_qs.arg(++n);
        openWindow();
        typeItem(code, u"BARANG %1"_qs.arg(n), QString::fromLatin1(c.cost),
                 QString::fromLatin1(c.prices[0]));
        for (int i = 1; i < 5; ++i)
            window->EJual[i]->setText(QString::fromLatin1(c.prices[i]));
        // Level 2's price is divided by these contents: 12000 over 12 is 1000, equal to the cost
        // and accepted, but over 13 it is about 923 and refused; 1500 over 1.5 passes, while over
        // 1.6 it is 937.5 and fails.
        window->Eisi[0]->setText(QString::fromLatin1(c.contents2));
        for (QLineEdit *e : window->Es)
            e->setText(u"5"_qs);
        // Ticking cjr skips the price checks and keeps every threshold as typed.
        window->cjr->setChecked(c.soldAtLoss);
        dialog().clear();
        // Only a saving case scripts a confirm answer, since a refused one must not ask.
        if (!c.refusal)
            dialog().answerYes();
        window->btnSimpanClick();

        QStringList thresholds;
        for (const char *t : c.thresholds)
            thresholds << QString::fromLatin1(t);
        if (c.refusal) {
            EXPECT_EQ(dialog().shown(), QStringList{u"info: "_qs + QString::fromLatin1(c.refusal)})
                << c.name;
            // When a price check refuses, the thresholds of unpriced levels are already zeroed in
            // the edits; the non-number cost case has cjr ticked, so its edits keep 5.
            EXPECT_EQ(thresholdEdits(), thresholds) << c.name;
            EXPECT_EQ(
                column(db(), u"select count(*) from tm_barang where kodebrg='"_qs + code + u"'"_qs),
                QStringList{u"0"_qs})
                << c.name;
            continue;
        }
        EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Simpan Data Barang?"_qs})
            << c.name;
        const QSqlRecord row = storedRow(code);
        QStringList storedThresholds;
        for (const char *s : {"s2", "s3", "s4", "s5"})
            storedThresholds << stored(row, s).toSqlText();
        EXPECT_EQ(storedThresholds, thresholds) << c.name;
    }
    // KEEP plus the four saved cases.
    EXPECT_EQ(column(db(), u"select count(*) from tm_barang"_qs), QStringList{u"5"_qs});
}

TEST_P(ItemsWindow, NumbersTheFieldDoesNotTakeAreRefusedWithItsMessage)
{
    struct Case {
        const char *name;
        std::function<void()> change;
        const char *refusal;
    };
    // Each change breaks one number on an otherwise valid item; 99999999999.99995 is refused
    // although it passes the maximum only in a fifth decimal.
    const Case cases[] = {
        {"malformed grouping", [&] { window->eBeli->setText(u"12,5"_qs); },
         "Harga Beli harus berupa angka!"},
        {"negative cost", [&] { window->eBeli->setText(u"-1"_qs); },
         "Harga Beli tidak boleh kurang dari 0!"},
        {"negative minimum stock", [&] { window->eStokMin->setText(u"-1"_qs); },
         "Stok Min tidak boleh kurang dari 0!"},
        {"negative weight", [&] { window->eberat->setText(u"-1"_qs); },
         "Berat tidak boleh kurang dari 0!"},
        {"a price beyond the maximum", [&] { window->EJual[0]->setText(u"100000000000"_qs); },
         "Harga Jual 1 tidak boleh lebih dari 99.999.999.999,9999!"},
        {"a cost beyond the maximum", [&] { window->eBeli->setText(u"99999999999.99995"_qs); },
         "Harga Beli tidak boleh lebih dari 99.999.999.999,9999!"},
    };
    for (const Case &c : cases) {
        openWindow();
        typeItem(u"N1"_qs, u"ANGKA"_qs);
        // cjr is ticked so that no price check comes before the number check.
        window->cjr->setChecked(true);
        c.change();
        dialog().clear();
        window->btnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{u"info: "_qs + QString::fromLatin1(c.refusal)})
            << c.name;
        // No refusal stored anything.
        EXPECT_TRUE(itemCodes().isEmpty()) << c.name;
    }

    // The maximum itself is stored and read back exactly.
    openWindow();
    // The cost is the maximum from the messages, Money::MaxRaw, and the price is the largest whole
    // number below it.
    typeItem(u"N1"_qs, u"ANGKA"_qs, u"99999999999.9999"_qs, u"99999999999"_qs);
    window->cjr->setChecked(true);
    dialog().clear();
    dialog().answerYes();
    window->btnSimpanClick();
    const QSqlRecord row = storedRow(u"N1"_qs);
    EXPECT_EQ(stored(row, "hargabeli"), Money::fromRaw(Money::MaxRaw));
    EXPECT_EQ(stored(row, "hargajual"), Money::fromWhole(99999999999));
}

TEST_P(ItemsWindow, AStoredPriceMoneyCannotHoldIsShownEmptyAndCannotBeEdited)
{
    storeItem({u"OK"_qs, u"BIASA"_qs});
    // Raw SQL gets round the window's checks to store a price with more whole digits than the
    // maximum allows.
    db().execute(u"insert into tm_barang(kodebrg,namabrg,hargajual) values('BAD','RUSAK',"
                 "'999999999999999')"_qs);
    openWindow();
    const SqlGridModel &grid = *window->gridModel();
    const int price = grid.viewColumnOf(u"Harga Jual 1"_qs);
    QStringList shown;
    for (int row = 0; row < grid.rowCount(); ++row)
        shown << grid.data(grid.index(row, price), Qt::DisplayRole).toString();
    // Grid rows follow name order, BIASA then RUSAK, and the price Money cannot hold shows as an
    // empty cell.
    EXPECT_EQ(shown, (QStringList{u"1,500"_qs, QString()}));

    select(u"BAD"_qs);
    dialog().clear();
    // Editing BAD shows one dialog naming the stored value and does not load the item into the
    // edits.
    window->BitBtn2Click();
    ASSERT_EQ(dialog().shown().size(), 1);
    EXPECT_TRUE(dialog().shown().first().contains(u"999999999999999"_qs))
        << dialog().shown().first().toStdString();
    EXPECT_NE(window->EKode->text(), u"BAD"_qs);
}

TEST_P(ItemsWindow, IncompleteDataAndAMissingPackItemAreRefusedBeforeAnythingIsAsked)
{
    openWindow();
    // Each entry empties one required field of an otherwise complete item.
    const std::function<void()> blanks[] = {
        [&] { window->eNama->clear(); },
        [&] { window->cbKategori->setEditText(QString()); },
        [&] { window->cbSatuan[0]->setEditText(QString()); },
        [&] { window->EJual[3]->setText(u"00"_qs); }, // regrouped to empty
        [&] { window->EPecahan->clear(); },
    };
    for (const auto &blank : blanks) {
        dialog().clear();
        typeItem(u"N1"_qs, u"BARU"_qs);
        blank();
        window->btnSimpanClick();
        EXPECT_EQ(dialog().shown(), QStringList{u"info: Data Anda Belum Lengkap!"_qs});
        // Restores EJual[3] and EPecahan, which the last two entries empty, before the next round.
        window->EJual[3]->setText(u"0"_qs);
        window->EPecahan->setText(u"1"_qs);
    }
    dialog().clear();
    typeItem(u"N1"_qs, u"BARU"_qs);
    // A pack item code that no item has is refused once the completeness check passes.
    window->eMaster->setText(u"DUS-1"_qs);
    window->btnSimpanClick();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"info: Master Kode Barang \"DUS-1 tidak ditemukan! Silakan "
                          "dikosongkan jika tidak ada."_qs});
    // Neither refusal stored anything.
    EXPECT_TRUE(itemCodes().isEmpty());
}

TEST_P(ItemsWindow, ANewCodeOrNameHeldByAnyItemIsRefusedWhateverItsCase)
{
    storeItem({u"BRG-01"_qs, u"SABUN"_qs});
    storeItem({u"DUS-1"_qs, u"SABUN SEDUS"_qs});
    openWindow();
    window->eCari->setText(u"SEDUS"_qs);
    window->eCariKeyDown();
    // The search hides BRG-01, yet the duplicate check still finds it.
    ASSERT_EQ(shownCodes(), QStringList{u"DUS-1"_qs}); // BRG-01 is not among the rows shown

    // brg-01 matches BRG-01 regardless of case; no confirm is scripted because the save is refused
    // first.
    typeItem(u"brg-01"_qs, u"lain"_qs);
    window->btnSimpanClick();
    // The name sabun matches SABUN in the same way.
    typeItem(u"BRG-02"_qs, u"sabun"_qs);
    window->btnSimpanClick();
    // A code the scanner would take for another item's barcode.
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991001','DUS-1')"_qs);
    // A code already used as a barcode of DUS-1 is refused as well.
    typeItem(u"8991001"_qs, u"baru"_qs);
    window->btnSimpanClick();
    EXPECT_EQ(dialog().shown(),
              (QStringList{u"info: Kode Barang : brg-01 sudah ada!"_qs,
                           u"info: Nama Barang : sabun sudah ada!"_qs,
                           u"info: Kode Barang : 8991001 sudah dipakai sebagai barcode atau SN "
                           "barang DUS-1!"_qs}));

    // With a fresh code and name and an existing pack item, the save goes through.
    typeItem(u"BRG-02"_qs, u"sabun cair"_qs);
    window->eMaster->setText(u"DUS-1"_qs);
    dialog().answerYes();
    window->btnSimpanClick();
    EXPECT_EQ(itemCodes(), (QStringList{u"BRG-01"_qs, u"BRG-02"_qs, u"DUS-1"_qs}));
    EXPECT_EQ(column(db(), u"select kodemaster from tm_barang where kodebrg='BRG-02'"_qs),
              QStringList{u"DUS-1"_qs});
    // The queued insert holds the pack code with the branch before it.
    EXPECT_TRUE(queuedStatements().value(0).contains(u"'B1-DUS-1','Standar'"_qs));
}

TEST_P(ItemsWindow, AnUnchangedItemIsWrittenBackWithTheSameCost)
{
    // The raw 12345678 is a cost of 1234.5678, whose four decimals would show any rounding when
    // the item is written back.
    storeItem({u"BRG-01"_qs, u"SABUN"_qs, u"SABUN"_qs, Money::fromRaw(12345678), 1500});
    storeItem({u"BRG-02"_qs, u"ODOL"_qs});
    openWindow();
    select(u"BRG-01"_qs);
    window->BitBtn2Click();
    // The cost edit shows all four decimals without grouping, while the price is grouped.
    EXPECT_EQ(window->eBeli->text(), u"1234.5678"_qs);
    EXPECT_EQ(window->EJual[0]->text(), u"1,500"_qs);
    EXPECT_EQ(window->exp->date(), QDate(2030, 1, 31));
    // EditedCode holds the loaded item, and the buttons turn into Update and Batal.
    EXPECT_EQ(window->EditedCode, u"BRG-01"_qs);
    EXPECT_EQ(window->btnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(window->btnHapus->text(), u"Batal"_qs);

    select(u"BRG-02"_qs); // the update still addresses the item loaded
    dialog().answerYes();
    window->btnSimpanClick();

    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Update Data Barang?"_qs});
    EXPECT_EQ(moneyOf(u"select hargabeli from tm_barang where kodebrg='BRG-01'"_qs),
              Money::fromRaw(12345678));
    // BRG-02 stays at its stored cost of 1000.
    EXPECT_EQ(moneyOf(u"select hargabeli from tm_barang where kodebrg='BRG-02'"_qs), Money(1000));
    // An update that keeps the code queues the item's row alone, no rename set.
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 1);
    // Unlike the insert, the update sets none of pkp, stsjual, sg or stokakhir.
    EXPECT_EQ(queued.first(),
              u"update tm_barang set kodebrg='B1-BRG-01',namabrg='SABUN',hargabeli='1234.5678',"
              "ht='1234.5678',hargajual='1500',hargajual2='0',hargajual3='0',hargajual4='0',"
              "hargajual5='0',diskon='0',stokmin='0',pecahan='1',satuan='PCS',satuan2='',"
              "satuan3='',satuan4='',satuan5='',isi2='1',isi3='1',isi4='1',isi5='1',s2='0',s3='0',"
              "s4='0',s5='0',sj='0',kategori='SABUN',subkat='',keterangan='',kodemaster='B1-',"
              "expired='2030/01/31',idbrg='0' where kodebrg='B1-BRG-01'"_qs);
    // After the update the window is back to adding.
    EXPECT_EQ(window->btnSimpan->text(), u"Simpan"_qs);
    EXPECT_TRUE(window->EditedCode.isEmpty());
}

TEST_P(ItemsWindow, EnterOnAScannedBarcodeLoadsItsItemAndShowsItAlone)
{
    storeItem({u"BRG-01"_qs, u"SABUN"_qs});
    storeItem({u"BRG-02"_qs, u"ODOL"_qs});
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991002','BRG-02')"_qs);
    openWindow();

    // An unknown code leaves the window in add mode with both items shown.
    window->EKode->setText(u"NEW-9"_qs);
    window->EKodeKeyDown();
    EXPECT_EQ(window->btnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(shownCodes().size(), 2);

    // A barcode of BRG-02 resolves to that item: its code replaces the barcode, the item is loaded
    // for update and the grid shows it alone.
    window->EKode->setText(u"8991002"_qs);
    window->EKodeKeyDown();
    EXPECT_EQ(window->EKode->text(), u"BRG-02"_qs);
    EXPECT_EQ(window->eNama->text(), u"ODOL"_qs);
    EXPECT_EQ(window->EditedCode, u"BRG-02"_qs);
    EXPECT_EQ(window->btnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(shownCodes(), QStringList{u"BRG-02"_qs});

    // In update mode the delete button cancels: the edits are cleared, the grid shows every item,
    // and nothing is asked or deleted.
    window->btnHapusClick(); // "Batal"
    EXPECT_TRUE(window->EKode->text().isEmpty());
    EXPECT_EQ(window->EJual[0]->text(), u"0"_qs);
    EXPECT_EQ(window->btnSimpan->text(), u"Simpan"_qs);
    EXPECT_EQ(window->btnHapus->text(), u"Hapus"_qs);
    EXPECT_EQ(shownCodes().size(), 2);
    EXPECT_TRUE(dialog().shown().isEmpty());
    EXPECT_EQ(itemCodes(), (QStringList{u"BRG-01"_qs, u"BRG-02"_qs}));
}

TEST_P(ItemsWindow, EnterWalksTheEditsInOrderAndTypingReplacesWhatTheyHold)
{
    storeItem({u"BRG-01"_qs, u"SABUN"_qs});
    openWindow();
    // Real key events need a shown, active window with the focus in the code edit.
    window->EKode->setFocus();
    showActive(window.get());
    typeKeys(u"BRG-01"_qs);
    // Enter on an existing code loads it and moves on to the name, selected so that typing
    // replaces it.
    pressEnter();
    ASSERT_EQ(focused(), window->eNama);
    EXPECT_EQ(window->eNama->selectedText(), u"SABUN"_qs);

    QStringList walked;
    // 24 presses walk from cbKategori to EPecahan; typing 10 at Eisi2 shows whether its content
    // was selected on entry.
    for (int i = 0; i < 24; ++i) {
        pressEnter();
        walked << focused()->objectName();
        if (focused() == window->Eisi[0])
            typeKeys(u"10"_qs);
    }
    EXPECT_EQ(walked,
              (QStringList{u"cbKategori"_qs, u"cbsubkat"_qs, u"eBeli"_qs,     u"eJual"_qs,
                           u"cbSatuan"_qs,   u"EJual2"_qs,   u"cbSatuan2"_qs, u"Eisi2"_qs,
                           u"es2"_qs,        u"EJual3"_qs,   u"cbSatuan3"_qs, u"Eisi3"_qs,
                           u"Es3"_qs,        u"EJual4"_qs,   u"cbSatuan4"_qs, u"Eisi4"_qs,
                           u"Es4"_qs,        u"EJual5"_qs,   u"cbSatuan5"_qs, u"Eisi5"_qs,
                           u"Es5"_qs,        u"Ediskon"_qs,  u"eStokMin"_qs,  u"EPecahan"_qs}));
    EXPECT_EQ(window->Eisi[0]->text(), u"10"_qs) << "the 1 it held was not selected";
    pressEnter();
    ASSERT_EQ(focused(), window->cbsistem);
    pressEnter();
    ASSERT_EQ(focused(), window->EKet);
    EXPECT_TRUE(dialog().shown().isEmpty());
    // Enter on EKet, the last edit, asks to update the loaded BRG-01, and the answer is no.
    dialog().answerNo();
    pressEnter();
    EXPECT_EQ(dialog().shown(), QStringList{u"confirm: Yakin Update Data Barang?"_qs});
}

TEST_P(ItemsWindow, DeleteRemovesTheItemWithItsBarcodesAndKeepsTheGridPosition)
{
    storeItem({u"A"_qs, u"ALPHA"_qs});
    storeItem({u"B"_qs, u"BETA"_qs});
    storeItem({u"C"_qs, u"GAMMA"_qs});
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991','B')"_qs);
    // B has a plain barcode and a serial-number row, while A's barcode must survive the delete.
    db().execute(u"insert into tbarcode(barcode,kodebrg,xpr,nobeli) "
                 "values('SN-1','B','2030/01/01',7)"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8992','A')"_qs);
    openWindow();
    select(u"B"_qs);

    // A declined delete keeps all three items; the same confirm is then accepted.
    dialog().answerNo();
    window->btnHapusClick();
    EXPECT_EQ(itemCodes().size(), 3);
    dialog().answerYes();
    window->btnHapusClick();

    EXPECT_EQ(dialog().shown(), (QStringList{u"confirm: Yakin Hapus Data Barang : BETA?"_qs,
                                             u"confirm: Yakin Hapus Data Barang : BETA?"_qs}));
    EXPECT_EQ(itemCodes(), (QStringList{u"A"_qs, u"C"_qs}));
    EXPECT_EQ(column(db(), u"select barcode from tbarcode"_qs), QStringList{u"8992"_qs});
    // The serial number no longer resolves, whatever its case.
    EXPECT_FALSE(resolveItemCode(db(), u"sn-1"_qs).has_value());
    EXPECT_EQ(queuedStatements(), (QStringList{u"delete from tm_barang where kodebrg='B1-B'"_qs,
                                               u"delete from tbarcode where kodebrg='B1-B'"_qs}));
    EXPECT_EQ(window->DBGrid1->currentIndex().row(), 1); // GAMMA took BETA's place
    // pnama follows the row that is now selected.
    EXPECT_EQ(window->pnama->text(), u"GAMMA"_qs);
}

TEST_P(ItemsWindow, FiltersCombineAndRefreshClearsOnlyTheSearch)
{
    // The fields are code, name, category, cost, price, stock, sub-category and tax flag, as the
    // totals below bear out.
    storeItem({u"M1"_qs, u"TEH BOTOL"_qs, u"MINUMAN"_qs, 1000, 1500, 10, u"TEH"_qs, u"YA"_qs});
    storeItem({u"M2"_qs, u"TEH KOTAK"_qs, u"MINUMAN"_qs, 2000, 2500, 3, u"TEH"_qs, u"TIDAK"_qs});
    storeItem({u"M3"_qs, u"KOPI SACHET"_qs, u"MINUMAN"_qs, 500, 700, 4, u"KOPI"_qs, u"YA"_qs});
    storeItem({u"S1"_qs, u"SABUN"_qs, u"SABUN"_qs, 100, 150, 1});
    openWindow();
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 4"_qs);
    // The total value sums cost times stock: 10000 + 6000 + 2000 + 100 = 18,100.
    EXPECT_EQ(window->lblJumlah1->text(), u"Total Nilai = Rp 18,100"_qs);

    window->cbcarikategoriDropDown();
    window->cbcarikategori->setCurrentText(u"MINUMAN"_qs);
    window->cbcarikategoriSelect();
    // Filtered rows keep name order: KOPI SACHET, TEH BOTOL, TEH KOTAK.
    EXPECT_EQ(shownCodes(), (QStringList{u"M3"_qs, u"M1"_qs, u"M2"_qs}));
    window->cbcarikategori1DropDown();
    // After the drop-down, the sub-category list holds Semua and the two sub-categories of
    // MINUMAN.
    EXPECT_EQ(window->cbcarikategori1->count(), 3); // "Semua", KOPI, TEH
    window->cbcarikategori1->setCurrentText(u"TEH"_qs);
    window->cbcarikategori1Select();
    window->ComboBox1->setCurrentText(u"YA"_qs);
    window->ComboBox1Select();
    EXPECT_EQ(shownCodes(), QStringList{u"M1"_qs});
    // Only M1 is left: 1000 times 10.
    EXPECT_EQ(window->lblJumlah1->text(), u"Total Nilai = Rp 10,000"_qs);

    window->ComboBox1->setCurrentText(u"Semua"_qs);
    window->ComboBox1Select();
    // Index 0 searches names, and kotak matches TEH KOTAK regardless of case.
    window->cbCari->setCurrentIndex(0); // Nama Barang
    window->eCari->setText(u"kotak"_qs);
    window->eCariKeyDown();
    EXPECT_EQ(shownCodes(), QStringList{u"M2"_qs});
    EXPECT_EQ(window->lblJumlah->text(), u"Jumlah Data = 1"_qs);

    window->BitBtn1Click();
    EXPECT_TRUE(window->eCari->text().isEmpty());
    EXPECT_EQ(shownCodes(), (QStringList{u"M1"_qs, u"M2"_qs})); // category and sub stay

    // Two clicks on the same title sort by code and then reverse that order.
    window->DBGrid1TitleClick(window->gridModel()->viewColumnOf(u"Kode Barang"_qs));
    window->DBGrid1TitleClick(window->gridModel()->viewColumnOf(u"Kode Barang"_qs));
    EXPECT_EQ(shownCodes(), (QStringList{u"M2"_qs, u"M1"_qs}));
}

TEST_P(ItemsWindow, TickedRowsKeepTheirOrderAcrossRefreshes)
{
    storeItem({u"A"_qs, u"ALPHA"_qs});
    storeItem({u"B"_qs, u"BETA"_qs});
    openWindow();
    // A click in column 0 of a row toggles its tick.
    const auto tick = [&](int row) {
        window->DBGrid1CellClick(window->gridModel()->index(row, 0));
    };
    tick(1);
    tick(0);
    window->BitBtn1Click();
    // CheckedCodes keeps the order of ticking rather than grid order, and survives the refresh.
    EXPECT_EQ(window->CheckedCodes, (QStringList{u"B"_qs, u"A"_qs}));
    // Row 0, item A, still shows ticked after the refresh.
    EXPECT_TRUE(window->gridModel()->isChecked(0));
    tick(1);
    // Ticking B a second time removes it.
    EXPECT_EQ(window->CheckedCodes, QStringList{u"A"_qs});
}

TEST_P(ItemsWindow, ThePictureFollowsItsNameAndTheGridRowWithoutTouchingTheEdits)
{
    // Pictures of different sizes tell which file is shown; egambar names a file in ImageFolder
    // without its extension.
    QImage(4, 4, QImage::Format_RGB32).save(QDir(workFolder()).filePath(u"sabun.png"_qs));
    QImage(6, 6, QImage::Format_RGB32).save(QDir(workFolder()).filePath(u"odol.jpg"_qs));
    state().ImageFolder = workFolder();
    storeItem({u"A"_qs, u"ALPHA"_qs});
    storeItem({u"B"_qs, u"BETA"_qs});
    db().execute(u"update tm_barang set gambar='odol' where kodebrg='B'"_qs);
    openWindow();

    window->egambar->setText(u"sabun"_qs);
    EXPECT_EQ(window->Image1->pixmap().size(), QSize(4, 4));
    window->egambar->setText(u"tidak-ada"_qs); // no file: the picture stays
    EXPECT_EQ(window->Image1->pixmap().size(), QSize(4, 4));
    // Selecting a row shows that item's picture from its gambar column but leaves egambar as
    // typed.
    select(u"B"_qs);
    EXPECT_EQ(window->Image1->pixmap().size(), QSize(6, 6));
    EXPECT_EQ(window->egambar->text(), u"tidak-ada"_qs);
    window->egambar->clear();
    // An empty name clears the picture.
    EXPECT_TRUE(window->Image1->pixmap().isNull());
}

TEST_P(ItemsWindow, ThePackItemIsChosenInTheItemPicker)
{
    storeItem({u"DUS-1"_qs, u"SABUN SEDUS"_qs});
    openWindow();
    ModalScript modals;
    // The picker opens modally, so the script selects its first row and confirms before the button
    // is pressed.
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        picker->DBGrid1->setCurrentIndex(picker->gridModel()->index(0, 1));
        picker->BitBtn1Click();
    });
    window->eMasterButtonClick();
    EXPECT_EQ(window->eMaster->text(), u"DUS-1"_qs);
    // The choice fills the pack code and shows the pack item's name.
    EXPECT_EQ(window->lblNamaBrg->text(), u"SABUN SEDUS"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemsWindow);

} // namespace
