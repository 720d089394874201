/*
 * Drives the options window TFOption and checks what pressing BitBtn1 writes: shop options as
 * key/value rows in topsi, station settings in Setting.ini, and new values in the shared state the
 * station runs on. defaultRows and defaultIni hold what an untouched window saves. Each case
 * states only what differs from them, and with() merges the two into the full expectation. Further
 * tests cover refused input, which must leave all three places untouched, plus the edit filters,
 * enable rules and category, port and folder choosers. They also cover VAT per category, which
 * BitBtn9 and BitBtn10 save apart from BitBtn1.
 */
#include "FileSizeLimit.h"
#include "ModalScript.h"
#include "QtPrinters.h"
#include "ShopOptions.h"
#include "StationTest.h"
#include "uoption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Rows = QMap<QString, QString>;

// What a station that never saved its options writes when "&Apply" is pressed as is.
const Rows defaultRows{
    {u"cetaktagihan"_qs, u"0"_qs}, {u"cetaknoprev"_qs, u"0"_qs}, {u"cetakdisk"_qs, u"0"_qs},
    {u"ppng"_qs, u"0"_qs},         {u"cetakalamat"_qs, u"0"_qs}, {u"langsungcari"_qs, u"0"_qs},
    {u"cetaknik"_qs, u"0"_qs},     {u"nokosong"_qs, u"0"_qs},    {u"tgltrx"_qs, u"0"_qs},
    {u"diskon"_qs, u"0"_qs},       {u"hargajual"_qs, u"0"_qs},   {u"nilaicair"_qs, u"0"_qs},
    {u"nama"_qs, u""_qs},          {u"denda"_qs, u"0"_qs},       {u"jatuh"_qs, u"7"_qs},
    {u"hj1"_qs, u"0"_qs},          {u"gojml"_qs, u"0"_qs},       {u"updatehb"_qs, u"0"_qs},
    {u"cbsm"_qs, u"0"_qs},         {u"hj2"_qs, u"0"_qs},         {u"hj3"_qs, u"0"_qs},
    {u"cetakpoin"_qs, u"0"_qs},    {u"tidakrugi"_qs, u"0"_qs},   {u"th"_qs, u"0"_qs},
    {u"cekpoin"_qs, u"0"_qs},      {u"spoin"_qs, u"0"_qs},       {u"pitem"_qs, u"0"_qs},
    {u"sistempoin"_qs, u"0"_qs},   {u"npoin"_qs, u"0"_qs},       {u"cair"_qs, u"0"_qs},
    {u"tglcair"_qs, u"01"_qs},     {u"promo"_qs, u"0"_qs},       {u"standar"_qs, u"0"_qs},
    {u"csatuan"_qs, u"0"_qs},      {u"disc"_qs, u"0"_qs},        {u"tanpastok"_qs, u""_qs},
    {u"noitem"_qs, u"0"_qs},       {u"enterkode"_qs, u"1"_qs},
};

// Setting.ini keys as "Section/key".
const Rows defaultIni{
    {u"Font/Name"_qs, u"Lucida Console"_qs},
    {u"Font/Size"_qs, u"7"_qs},
    {u"Printer/LM"_qs, u"10"_qs},
    {u"Printer/TM"_qs, u"5"_qs},
    {u"Printer/MC"_qs, u"40"_qs},
    {u"Printer/Jenis"_qs, u"Inkjet"_qs},
    {u"Printer/printer"_qs, u"0"_qs},
    {u"Printer/paper"_qs, u"A4 210 x 297 mm"_qs},
    {u"Printer/info1"_qs, u""_qs},
    {u"Printer/info2"_qs, u""_qs},
    {u"Printer/footer1"_qs, u""_qs},
    {u"Printer/footer2"_qs, u""_qs},
    {u"Printer/footer3"_qs, u""_qs},
    {u"Printer/footer4"_qs, u""_qs},
    {u"Printer/footer5"_qs, u""_qs},
    {u"Printer/listcom"_qs, u""_qs},
    {u"Printer/csj"_qs, u"0"_qs},
    {u"Koneksi/backup"_qs, u""_qs},
    {u"Koneksi/fdb"_qs, u""_qs},
    {u"Koneksi/gambar"_qs, u""_qs},
};

// Takes rows by value, then overwrites or adds each key from changes. For example,
// with(defaultRows, {{"jatuh", "14"}}) is defaultRows with jatuh turned from "7" to "14" and every
// other row as it was.
Rows with(Rows rows, const Rows &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        rows[it.key()] = it.value();
    return rows;
}

// Its helpers read back what a save left in topsi, tppnkategori and Setting.ini in forms that
// compare directly with the expected maps and lists.
class OptionsWindow : public StationTest {
protected:
    Rows topsiRows()
    {
        // A QMap keyed by ket, so the comparison with the expected rows does not depend on the
        // order the database returns them in.
        Rows rows;
        // The database's source id shares the table but is no option.
        QSqlQuery q = db().exec(u"select ket, isi from topsi where ket<>'sumber'"_qs);
        while (q.next())
            rows.insert(q.value(0).toString(), q.value(1).toString());
        return rows;
    }

    QStringList vatRows()
    {
        QStringList rows;
        // Rows come back as "kategori=ppn", sorted by category. In the VAT test a typed "05" comes
        // back as "Sembako=5".
        QSqlQuery q = db().exec(u"select kategori, ppn from tppnkategori order by kategori"_qs);
        while (q.next())
            rows << q.value(0).toString() + u'=' + q.value(1).toString();
        return rows;
    }

    Rows iniKeys()
    {
        // Only keys listed in defaultIni are read; each "Section/key" is split at its first slash,
        // so "Printer/footer5" becomes section Printer, key footer5. A key the save writes beyond
        // these is never compared.
        Rows keys;
        for (const QString &name : defaultIni.keys())
            keys.insert(name, iniValue(name.section(u'/', 0, 0), name.section(u'/', 1)));
        return keys;
    }

    // The station as it was before any option was saved.
    void resetStation()
    {
        // Assigns default-constructed ShopOptions and PcSettings over those two base parts of
        // state, leaving any other part of state as it is.
        static_cast<ShopOptions &>(state) = {};
        static_cast<PcSettings &>(state) = {};
    }
};

// One window state to test: a change applied to a freshly opened window, and the topsi rows and
// ini keys expected to differ from the defaults after saving.
struct StateCase {
    const char *name;
    std::function<void(TFOption &)> change;
    Rows rows;
    Rows ini;
};

TEST_P(OptionsWindow, EachWindowStateWritesExactlyItsRowsAndKeys)
{
    const StateCase cases[] = {
        {"as opened", [](TFOption &) {}, {}, {}},
        {"every tick on, every choice last",
         [](TFOption &w) {
             // Every checkbox is ticked, csurat and centerkode included. enterkode does not appear
             // among the changes because its default is already "1", while csurat shows up as
             // Printer/csj. Each listed combo goes to its last item, which gives spoin "2" and
             // tglcair "30".
             for (QCheckBox *box : w.findChildren<QCheckBox *>())
                 box->setChecked(true);
             for (QComboBox *box :
                  {w.cbupdatehb, w.cbsm, w.cbsistempoin, w.cspoin, w.cbcekpoin, w.cbtglcair})
                 box->setCurrentIndex(box->count() - 1);
         },
         {{u"cetaktagihan"_qs, u"1"_qs}, {u"cetaknoprev"_qs, u"1"_qs},  {u"cetakdisk"_qs, u"1"_qs},
          {u"cetakalamat"_qs, u"1"_qs},  {u"langsungcari"_qs, u"1"_qs}, {u"cetaknik"_qs, u"1"_qs},
          {u"nokosong"_qs, u"1"_qs},     {u"tgltrx"_qs, u"1"_qs},       {u"diskon"_qs, u"1"_qs},
          {u"hargajual"_qs, u"1"_qs},    {u"hj1"_qs, u"1"_qs},          {u"gojml"_qs, u"1"_qs},
          {u"updatehb"_qs, u"1"_qs},     {u"cbsm"_qs, u"1"_qs},         {u"hj2"_qs, u"1"_qs},
          {u"hj3"_qs, u"1"_qs},          {u"cetakpoin"_qs, u"1"_qs},    {u"tidakrugi"_qs, u"1"_qs},
          {u"th"_qs, u"1"_qs},           {u"cekpoin"_qs, u"1"_qs},      {u"spoin"_qs, u"2"_qs},
          {u"sistempoin"_qs, u"1"_qs},   {u"cair"_qs, u"1"_qs},         {u"tglcair"_qs, u"30"_qs},
          {u"csatuan"_qs, u"1"_qs},      {u"disc"_qs, u"1"_qs},         {u"noitem"_qs, u"1"_qs}},
         {{u"Printer/csj"_qs, u"1"_qs}}},
        {"every tick off",
         [](TFOption &w) {
             // With every box unticked, enterkode is the only row that leaves its default, going
             // to "0".
             for (QCheckBox *box : w.findChildren<QCheckBox *>())
                 box->setChecked(false);
         },
         {{u"enterkode"_qs, u"0"_qs}},
         {}},
        {"numbers and texts",
         [](TFOption &w) {
             // The expected rows show how typed text is normalised. The quote and backslash in the
             // name come back verbatim, "014" days become "14", "2,5" becomes "2.5" and "1.500"
             // becomes "1500". The two categories join with a comma, the one with a space in
             // double quotes.
             w.ENama->setText(u"Toko O'Brien \\ Jaya"_qs);
             w.eppng->setText(u"11"_qs);
             w.ejatuh->setText(u"014"_qs);
             w.Esaldo->setText(u"50000"_qs);
             w.cbtglcair->setCurrentText(u"15"_qs);
             w.Edenda->setText(u"2,5"_qs);
             w.estandar->setText(u"25000"_qs); // shown as 25,000
             w.epromo->setText(u"1.500"_qs);
             w.Epitem->setText(u"3"_qs);
             w.Enpoin->setText(u"100"_qs);
             w.ListBox2->addItems({u"MAKANAN"_qs, u"MINUMAN DINGIN"_qs});
         },
         {{u"nama"_qs, u"Toko O'Brien \\ Jaya"_qs},
          {u"ppng"_qs, u"11"_qs},
          {u"jatuh"_qs, u"14"_qs},
          {u"nilaicair"_qs, u"50000"_qs},
          {u"tglcair"_qs, u"15"_qs},
          {u"denda"_qs, u"2.5"_qs},
          {u"standar"_qs, u"25000"_qs},
          {u"promo"_qs, u"1500"_qs},
          {u"pitem"_qs, u"3"_qs},
          {u"npoin"_qs, u"100"_qs},
          {u"tanpastok"_qs, u"MAKANAN,\"MINUMAN DINGIN\""_qs}},
         {}},
        {"empty number edits take their defaults",
         [](TFOption &w) {
             // Cleared number edits save the same rows as an untouched window, for example jatuh
             // "7" and ppng "0".
             for (QLineEdit *edit :
                  {w.eppng, w.ejatuh, w.Esaldo, w.Edenda, w.estandar, w.epromo, w.Epitem, w.Enpoin})
                 edit->clear();
         },
         {},
         {}},
        {"printer, receipt, folders and ports",
         [](TFOption &w) {
             // These fields go only to Setting.ini. footerEdits[0] and [4] land in footer1 and
             // footer5, the two ports join into listcom with a comma, and csurat writes
             // Printer/csj.
             w.cbJenis->setCurrentText(u"Dot Matrix"_qs);
             w.EMC->setText(u"48"_qs);
             w.CbFName->setCurrentText(u"DejaVu Sans Mono"_qs);
             w.cbFSize->setCurrentText(u"9"_qs);
             w.ELM->setText(u"3"_qs);
             w.ETM->setText(u"0"_qs);
             w.cbPaper->setCurrentText(u"Letter"_qs);
             w.EInfo1->setText(u"Jl. Merdeka 1"_qs);
             w.EInfo2->setText(u"Telp 0274"_qs);
             w.footerEdits[0]->setText(u"Terima kasih"_qs);
             w.footerEdits[4]->setText(u"Barang tidak dapat ditukar"_qs);
             w.DirectoryEdit1->setText(u"/srv/backup"_qs);
             w.DirectoryEdit2->setText(u"/srv/gambar"_qs);
             w.DirectoryEdit3->setText(u"/srv/db"_qs);
             w.ListBox1->addItems({u"ttyS0"_qs, u"ttyUSB0"_qs});
             w.csurat->setChecked(true);
         },
         {},
         {{u"Printer/Jenis"_qs, u"Dot Matrix"_qs},
          {u"Printer/MC"_qs, u"48"_qs},
          {u"Font/Name"_qs, u"DejaVu Sans Mono"_qs},
          {u"Font/Size"_qs, u"9"_qs},
          {u"Printer/LM"_qs, u"3"_qs},
          {u"Printer/TM"_qs, u"0"_qs},
          {u"Printer/paper"_qs, u"Letter"_qs},
          {u"Printer/info1"_qs, u"Jl. Merdeka 1"_qs},
          {u"Printer/info2"_qs, u"Telp 0274"_qs},
          {u"Printer/footer1"_qs, u"Terima kasih"_qs},
          {u"Printer/footer5"_qs, u"Barang tidak dapat ditukar"_qs},
          {u"Koneksi/backup"_qs, u"/srv/backup"_qs},
          {u"Koneksi/gambar"_qs, u"/srv/gambar"_qs},
          {u"Koneksi/fdb"_qs, u"/srv/db"_qs},
          {u"Printer/listcom"_qs, u"ttyS0,ttyUSB0"_qs},
          {u"Printer/csj"_qs, u"1"_qs}}},
    };
    // Each case starts from a reset station and a new window. Every case compares all of
    // defaultRows and defaultIni, so a value left by the previous case would have to be
    // overwritten by this save to pass.
    for (const StateCase &c : cases) {
        resetStation();
        dialogs.clear();
        TFOption window;
        c.change(window);
        window.BitBtn1->click();
        EXPECT_EQ(dialogs.shown(), QStringList{u"info: Update Setting berhasil disimpan!"_qs})
            << c.name;
        EXPECT_EQ(topsiRows(), with(defaultRows, c.rows)) << c.name;
        EXPECT_EQ(iniKeys(), with(defaultIni, c.ini)) << c.name;
    }
}

TEST_P(OptionsWindow, TheMainWindowTakesTheNewValuesAtOnceButThePortsAtTheNextStart)
{
    // Ports and category VAT are set before the window opens, so it shows them. ListBox1 starts
    // with the one port.
    state.PoleDisplayPorts = {u"ttyS1"_qs};
    state.CategoryVat = {u"ROKOK=10"_qs};
    TFOption window;
    EXPECT_EQ(window.ListBox1->count(), 1);
    window.ListBox1->addItem(u"ttyUSB0"_qs);
    window.Edenda->setText(u"2.5"_qs);
    window.epromo->setText(u"2000"_qs);
    window.Enpoin->setText(u"250"_qs);
    window.ENama->setText(u"Toko Maju"_qs);
    window.cbJenis->setCurrentText(u"Thermal"_qs);
    window.EMC->setText(u"32"_qs);
    window.footerEdits[1]->setText(u"Salam"_qs);
    window.DirectoryEdit1->setText(u"/srv/backup"_qs);
    window.cth->setChecked(true);
    window.centerkode->setChecked(false);
    window.ListBox2->addItem(u"ROKOK"_qs);
    window.BitBtn1->click();

    // The typed fine of 2.5 becomes Money::fromRaw(25000), so one raw unit is a ten-thousandth.
    // The fine test below stores "2,125" as "2.1250" to the same scale.
    EXPECT_EQ(state.OptLateFee, Money::fromRaw(25000));
    EXPECT_EQ(state.PointRates.value(u"Promo"_qs), u"2000"_qs);
    EXPECT_EQ(state.PointRates.value(u"Standar"_qs), u"0"_qs);
    // The point value 250 is a whole amount, built with Money(250) rather than from a raw value.
    EXPECT_EQ(state.OptPointValue, Money(250));
    EXPECT_EQ(state.CompanyName, u"Toko Maju"_qs);
    EXPECT_EQ(state.PrinterKind, u"Thermal"_qs);
    EXPECT_EQ(state.ReceiptWidth, 32);
    // footerEdits[1] fills the second of the five footer entries; the untouched ones stay empty
    // strings.
    EXPECT_EQ(state.ReceiptFooter, (QStringList{u""_qs, u"Salam"_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(state.BackupFolder, u"/srv/backup"_qs);
    EXPECT_TRUE(state.OptMustPayInFull);
    EXPECT_FALSE(state.OptEnterOpensItemList);
    EXPECT_EQ(state.NoStockCategories, QStringList{u"ROKOK"_qs});
    // Apply leaves CategoryVat as it was, and keeps PoleDisplayPorts at the single port even
    // though listcom in Setting.ini now names both ports.
    EXPECT_EQ(state.CategoryVat, QStringList{u"ROKOK=10"_qs});
    EXPECT_EQ(state.PoleDisplayPorts, QStringList{u"ttyS1"_qs});
    EXPECT_EQ(iniValue(u"Printer"_qs, u"listcom"_qs), u"ttyS1,ttyUSB0"_qs);

    // What was saved is what the next opening shows.
    TFOption again;
    // A new window reads the saved values back: the fine as "2.5", and the promo grouped as
    // "2,000".
    EXPECT_EQ(again.Edenda->text(), u"2.5"_qs);
    EXPECT_EQ(again.epromo->text(), u"2,000"_qs);
    EXPECT_EQ(again.cbJenis->currentText(), u"Thermal"_qs);
    EXPECT_TRUE(again.cth->isChecked());
}

TEST_P(OptionsWindow, TheFineIsStoredLocaleFreeOnEveryPc)
{
    // Runs under US English and then Indonesian. In both, "2,5" and "2.5" are stored as "2.5" and
    // "2,125" as "2.1250", and reading the row back through loadShopOptions gives the OptLateFee
    // the window put into state.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale &locale : {english, QLocale(QLocale::Indonesian, QLocale::Indonesia)}) {
        QLocale::setDefault(locale);
        for (const char *typed : {"2,5", "2.5", "2,125"}) {
            TFOption window;
            window.Edenda->setText(QString::fromLatin1(typed));
            window.BitBtn1->click();
            const QString stored = topsiRows().value(u"denda"_qs);
            EXPECT_EQ(stored, typed == std::string_view("2,125") ? u"2.1250"_qs : u"2.5"_qs)
                << typed << " in " << locale.name().toStdString();
            ShopOptions read;
            loadShopOptions(db(), read);
            EXPECT_EQ(read.OptLateFee, state.OptLateFee) << typed;
        }
    }
    // Resets the default locale so later tests do not run under Indonesian.
    QLocale::setDefault(english);
}

TEST_P(OptionsWindow, ABadValueWritesNothingAnywhere)
{
    // An existing name row and matching CompanyName are the old values each bad case must leave
    // alone, together with the absence of Setting.ini.
    db().execute(u"insert into topsi(ket,isi) values('nama','Toko Lama')"_qs);
    state.CompanyName = u"Toko Lama"_qs;
    struct Case {
        const char *name;
        std::function<void(TFOption &)> change;
        QString message;
    } cases[] = {
        {"empty Max Char", [](TFOption &w) { w.EMC->clear(); },
         u"Isian \"Max Char\" harus berupa angka 1 sampai 999!"_qs},
        {"font size 0", [](TFOption &w) { w.cbFSize->setCurrentText(u"0"_qs); },
         u"Isian \"Font Size\" harus berupa angka 1 sampai 99!"_qs},
        {"letters as margin", [](TFOption &w) { w.ELM->setText(u"abc"_qs); },
         u"Isian \"Left Margin\" harus berupa angka 0 sampai 999!"_qs},
        {"a fine that is no number", [](TFOption &w) { w.Edenda->setText(u"2.5.1"_qs); },
         u"Isian \"Denda\" harus berupa angka, misalnya 2.5!"_qs},
        {"VAT above 100", [](TFOption &w) { w.eppng->setText(u"101"_qs); },
         u"Isian \"PPN Global (%)\" harus berupa angka 0 sampai 100!"_qs},
        {"due days with a sign", [](TFOption &w) { w.ejatuh->setText(u"-7"_qs); },
         u"Isian \"Std Jatuh Tempo\" harus berupa angka 0 sampai 9999!"_qs},
        {"a point value with decimals", [](TFOption &w) { w.Enpoin->setText(u"1.5"_qs); },
         u"Isian \"Nilai 1 Poin\" harus berupa angka 0 sampai 99999999999!"_qs},
        {"no payout day", [](TFOption &w) { w.cbtglcair->setCurrentIndex(-1); },
         u"Pilihan \"All Member setiap tgl\" belum dipilih!"_qs},
        {"no stock target", [](TFOption &w) { w.cbsm->setCurrentIndex(-1); },
         u"Pilihan \"Stok masuk ke\" belum dipilih!"_qs},
    };
    // Each case gets a fresh window with a new name typed before the one bad value. It expects a
    // single warning, topsi unchanged, no settings file created and CompanyName still old.
    for (const Case &c : cases) {
        dialogs.clear();
        TFOption window;
        window.ENama->setText(u"Toko Baru"_qs); // would be written first
        c.change(window);
        window.BitBtn1->click();
        EXPECT_EQ(dialogs.shown(), QStringList{u"warning: "_qs + c.message}) << c.name;
        EXPECT_EQ(topsiRows(), (Rows{{u"nama"_qs, u"Toko Lama"_qs}})) << c.name;
        EXPECT_FALSE(QFile::exists(IniFile::pathIn(folder.path()))) << c.name;
        EXPECT_EQ(state.CompanyName, u"Toko Lama"_qs) << c.name;
    }
}

// A trigger refuses the insert of the enterkode key. The name row, though written earlier in the
// same save, must still read "Toko Lama", and neither Setting.ini nor state may change.
TEST_P(OptionsWindow, ARowRefusedByTheDatabaseUndoesEveryRow)
{
    db().execute(u"insert into topsi(ket,isi) values('nama','Toko Lama')"_qs);
    state.CompanyName = u"Toko Lama"_qs;
    // The last key written is refused.
    if (protocol() == Protocol::MySql)
        db().execDirect(u"create trigger tolak before insert on topsi for each row "
                        "if new.ket='enterkode' then signal sqlstate '45000' "
                        "set message_text='ditolak'; end if"_qs);
    else
        db().execDirect(u"create trigger tolak before insert on topsi when new.ket='enterkode' "
                        "begin select raise(abort,'ditolak'); end"_qs);
    TFOption window;
    window.ENama->setText(u"Toko Baru"_qs);
    window.BitBtn1->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.last().startsWith(u"error: "_qs)) << dialogs.last().toStdString();
    EXPECT_EQ(topsiRows(), (Rows{{u"nama"_qs, u"Toko Lama"_qs}}));
    EXPECT_FALSE(QFile::exists(IniFile::pathIn(folder.path())));
    EXPECT_EQ(state.CompanyName, u"Toko Lama"_qs);
}

// A settings file the system refuses to write (a full disk, here a size limit) makes the
// save say it failed and keeps everything as it was: the file byte for byte, the shop's
// rows and the values the station runs on.
TEST_P(OptionsWindow, ASettingsFileThatCannotBeWrittenKeepsEveryOldValue)
{
    db().execute(u"insert into topsi(ket,isi) values('nama','Toko Lama')"_qs);
    state.CompanyName = u"Toko Lama"_qs;
    state.ReceiptWidth = 32;
    const QString path = IniFile::pathIn(folder.path());
    // Setting.ini already holds MC 32, so the test can compare its bytes before and after a failed
    // save.
    IniFile(path).setValue(u"Printer"_qs, u"MC"_qs, u"32"_qs);
    const auto bytes = [&path] {
        QFile file(path);
        // Gives an empty array when the file cannot be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = bytes();
    TFOption window;
    window.ENama->setText(u"Toko Baru"_qs);
    window.EMC->setText(u"48"_qs);
    {
        // The limit lives only for the block, so the byte reads and queries afterwards run without
        // it.
        const FileSizeLimit limit(16);
        window.BitBtn1->click();
    }
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.last().startsWith(u"error: Setting tidak tersimpan"_qs))
        << dialogs.last().toStdString();
    // The file must match byte for byte, while the topsi row, CompanyName and ReceiptWidth keep
    // their old values.
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(topsiRows(), (Rows{{u"nama"_qs, u"Toko Lama"_qs}}));
    EXPECT_EQ(state.CompanyName, u"Toko Lama"_qs);
    EXPECT_EQ(state.ReceiptWidth, 32);
}

TEST_P(OptionsWindow, NumberEditsTakeDigitsOnlyTypedOrPasted)
{
    TFOption window;
    window.ccair->setChecked(true); // the payout amount is enabled with it
    // Each edit keeps only digits: typing "1x2" leaves "12", and inserting "a" as a paste does
    // leaves it unchanged.
    for (QLineEdit *edit : {window.EMC, window.ELM, window.ETM, window.ejatuh, window.Esaldo,
                            window.Epitem, window.Enpoin, window.Edit3, window.eppng}) {
        edit->clear();
        QTest::keyClicks(edit, u"1x2"_qs);
        EXPECT_EQ(edit->text(), u"12"_qs) << edit->objectName().toStdString();
        edit->insert(u"a"_qs); // what a paste does
        EXPECT_EQ(edit->text(), u"12"_qs) << edit->objectName().toStdString();
    }
    // The fine's edit also accepts a comma as decimal mark but drops the percent sign.
    window.Edenda->clear();
    QTest::keyClicks(window.Edenda, u"2,5%"_qs);
    EXPECT_EQ(window.Edenda->text(), u"2,5"_qs);
}

TEST_P(OptionsWindow, PrinterKindDecidesWhichLayoutFieldsApply)
{
    state.PrinterKind = u"Inkjet"_qs;
    TFOption window;
    const auto enabled = [&window] {
        return QList<bool>{window.CbFName->isEnabled(), window.cbFSize->isEnabled(),
                           window.ELM->isEnabled(), window.ETM->isEnabled(),
                           window.EMC->isEnabled()};
    };
    // All five fields are enabled at opening even though the kind is Inkjet. The enable rule only
    // runs when cbJenis changes: Dot Matrix leaves only Max Char, Inkjet none, Thermal all five.
    EXPECT_EQ(enabled(), QList<bool>(5, true)) << "all enabled at opening, whatever the kind";
    window.cbJenis->setCurrentText(u"Dot Matrix"_qs);
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false, true}));
    window.cbJenis->setCurrentText(u"Inkjet"_qs);
    EXPECT_EQ(enabled(), QList<bool>(5, false));
    window.cbJenis->setCurrentText(u"Thermal"_qs);
    EXPECT_EQ(enabled(), QList<bool>(5, true));

    // The payout day and amount stay disabled until ccair is ticked.
    EXPECT_FALSE(window.cbtglcair->isEnabled());
    EXPECT_FALSE(window.Esaldo->isEnabled());
    window.ccair->setChecked(true);
    EXPECT_TRUE(window.cbtglcair->isEnabled());
    EXPECT_TRUE(window.Esaldo->isEnabled());
}

TEST_P(OptionsWindow, NoStockCategoriesComeFromTheItemsInUpperCaseOnce)
{
    int code = 0;
    // Three items with categories "Makanan", "minuman" and "Makanan" again. ComboBox2 lists each
    // category once as stored, and ComboBox1 once in upper case.
    for (const char *category : {"Makanan", "minuman", "Makanan"})
        db().execute(
            u"insert into tm_barang(kodebrg,kategori) values(:k,:c)"_qs,
            {{u":k"_qs, QString::number(++code)}, {u":c"_qs, QString::fromLatin1(category)}});
    TFOption window;
    QStringList asStored, upper;
    for (int i = 0; i < window.ComboBox2->count(); ++i)
        asStored << window.ComboBox2->itemText(i);
    for (int i = 0; i < window.ComboBox1->count(); ++i)
        upper << window.ComboBox1->itemText(i);
    EXPECT_EQ(asStored, (QStringList{u"Makanan"_qs, u"minuman"_qs}));
    EXPECT_EQ(upper, (QStringList{u"MAKANAN"_qs, u"MINUMAN"_qs}));

    // BitBtn5 adds the chosen upper-case category. A second click with the same choice adds
    // nothing, so the list holds MINUMAN once.
    window.ComboBox1->setCurrentIndex(1);
    window.BitBtn5->click();
    window.BitBtn5->click();
    EXPECT_EQ(window.ListBox2->count(), 1);
    EXPECT_EQ(window.ListBox2->item(0)->text(), u"MINUMAN"_qs);
    window.BitBtn6->click(); // nothing selected: nothing removed
    EXPECT_EQ(window.ListBox2->count(), 1);
    window.ListBox2->setCurrentRow(0);
    window.BitBtn6->click();
    EXPECT_EQ(window.ListBox2->count(), 0);
}

TEST_P(OptionsWindow, PortsAreChosenFromTheSerialPortList)
{
    TFOption window;
    ModalScript modals;
    // The two FListCom openings are scripted in order. The first adds ttyUSB0 to the chooser's
    // ComboBox1 and confirms; the second confirms with no port listed, so nothing is added.
    modals
        .then(u"FListCom"_qs,
              [](QWidget *chooser) {
                  auto *ports = chooser->findChild<QComboBox *>(u"ComboBox1"_qs);
                  ports->addItem(u"ttyUSB0"_qs);
                  clickButton(chooser, "BitBtn1");
              })
        .then(u"FListCom"_qs, [](QWidget *chooser) { clickButton(chooser, "BitBtn1"); });
    window.BitBtn3->click();
    window.BitBtn3->click(); // no port chosen: nothing added
    ASSERT_EQ(window.ListBox1->count(), 1);
    EXPECT_EQ(window.ListBox1->item(0)->text(), u"ttyUSB0"_qs);
    // BitBtn4 removes the selected port.
    window.ListBox1->setCurrentRow(0);
    window.BitBtn4->click();
    EXPECT_EQ(window.ListBox1->count(), 0);
}

TEST_P(OptionsWindow, FolderFieldsAreChosenWithTheFolderChooser)
{
    TFOption window;
    window.DirectoryEdit2->setText(u"/srv/lama"_qs);
    // Two answers are queued: a folder, then an empty one that stands for Cancel and must keep the
    // text already chosen. Both openings are titled "Folder Gambar".
    dialogs.answerFile(u"/srv/gambar"_qs);
    dialogs.answerFile(QString()); // cancelled
    auto *choose = window.findChild<QPushButton *>(u"DirectoryEdit2Button"_qs);
    ASSERT_TRUE(choose);
    choose->click();
    EXPECT_EQ(window.DirectoryEdit2->text(), u"/srv/gambar"_qs);
    choose->click();
    EXPECT_EQ(window.DirectoryEdit2->text(), u"/srv/gambar"_qs);
    EXPECT_EQ(dialogs.shown(),
              (QStringList{u"folder: Folder Gambar"_qs, u"folder: Folder Gambar"_qs}));
    // The other two folder fields have choose buttons named after their edit plus "Button".
    for (const char *name : {"DirectoryEdit1Button", "DirectoryEdit3Button"})
        EXPECT_TRUE(window.findChild<QPushButton *>(QString::fromLatin1(name))) << name;
}

TEST_P(OptionsWindow, VatPerCategoryTakesOnePercentToNinetyNineOncePerCategory)
{
    state.CategoryVat = {};
    TFOption window;
    struct Case {
        QString category;
        QString percent;
        QString shown; // empty when it is stored
    } cases[] = {
        {u""_qs, u"10"_qs, u"info: PPN Harus lebih dari 0%!"_qs},
        {u"ROKOK"_qs, u""_qs, u"info: PPN Harus lebih dari 0%!"_qs},
        {u"ROKOK"_qs, u"0"_qs, u"info: PPN Harus lebih dari 0%!"_qs},
        {u"ROKOK"_qs, u"00"_qs, u"info: PPN Harus lebih dari 0%!"_qs},
        {u"ROKOK"_qs, u"10"_qs, {}},
        {u"ROKOK"_qs, u"11"_qs, u"info: Kategori: ROKOK sudah ada!"_qs},
        {u"Sembako"_qs, u"05"_qs, {}},
        {u"Sembako Lain"_qs, u"99"_qs, {}},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        window.ComboBox2->setCurrentText(c.category);
        window.Edit3->setText(c.percent);
        window.BitBtn9->click();
        EXPECT_EQ(dialogs.last(), c.shown)
            << c.category.toStdString() << " " << c.percent.toStdString();
    }
    const QStringList stored{u"ROKOK=10"_qs, u"Sembako=5"_qs, u"Sembako Lain=99"_qs};
    EXPECT_EQ(vatRows(), stored);
    EXPECT_EQ(state.CategoryVat, stored);
    // Only the three accepted cases reach the database, state and grid.
    EXPECT_EQ(window.DBGrid3->rowCount(), 3);

    // The grid's current row is the first after a refresh.
    dialogs.answerNo();
    // With a No answer the confirmation names ROKOK, the first row in category order, and nothing
    // is deleted.
    window.BitBtn10->click();
    EXPECT_EQ(dialogs.last(), u"confirm: Yakin Hapus Ppn Kategori : ROKOK?"_qs);
    EXPECT_EQ(vatRows(), stored);
    // Row 1 is Sembako in category order; a Yes deletes it from the table, from state and from the
    // grid.
    window.DBGrid3->setCurrentCell(1, 0);
    dialogs.answerYes();
    window.BitBtn10->click();
    EXPECT_EQ(vatRows(), (QStringList{u"ROKOK=10"_qs, u"Sembako Lain=99"_qs}));
    EXPECT_EQ(state.CategoryVat, (QStringList{u"ROKOK=10"_qs, u"Sembako Lain=99"_qs}));
    EXPECT_EQ(window.DBGrid3->rowCount(), 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(OptionsWindow);

} // namespace
