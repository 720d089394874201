/*
 * Checks serial-number handling at three levels: the run helpers serialRunTotal and serialRun,
 * refusedSerials against a seeded database, and the TFDataSN browser window driven through its
 * widgets. The SerialNumbers fixture seeds the same supplier, items, purchases and serials for
 * every window test. listed turns the window's grid into comparable strings, and stored reads one
 * value straight from the database. Each dialog answer is queued before the click that asks for
 * it, and dialog().shown() keeps the messages in the order they appeared.
 */
#include "MasterDataFixture.h"
#include "SerialNumbers.h"
#include "SerialRun.h"
#include "SqlGridModel.h"
#include "udatasn.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The total is last minus first plus one and may be negative: 125 to 120 gives 120 - 125 + 1 = -4.
// An empty first counts as 0, so empty to 3 gives 4. A non-digit, or more than 18 digits, gives no
// total.
TEST(SerialRun, TotalsAndSerialsKeepTheWidthOfALeadingZero)
{
    struct Case {
        const char *first;
        const char *last;
        std::optional<qint64> total;
        QStringList serials;
    };
    const Case cases[] = {
        {"000120",
         "000125",
         6,
         {u"000120"_qs, u"000121"_qs, u"000122"_qs, u"000123"_qs, u"000124"_qs, u"000125"_qs}},
        {"120", "122", 3, {u"120"_qs, u"121"_qs, u"122"_qs}},
        {"098", "101", 4, {u"098"_qs, u"099"_qs, u"100"_qs, u"101"_qs}},
        {"0998", "10001", 9004, {}}, // the serials outgrow four digits
        {"7", "7", 1, {u"7"_qs}},
        {"0", "2", 3, {u"0"_qs, u"1"_qs, u"2"_qs}},
        {"125", "120", -4, {}},
        {"", "3", 4, {}},
        {"12A", "15", std::nullopt, {}},
        {"1", "1234567890123456789", std::nullopt, {}}, // beyond 18 digits
    };
    for (const Case &c : cases) {
        const QString first = QString::fromLatin1(c.first);
        // Tags each failure with the case's first serial, since the loop reports no index.
        SCOPED_TRACE(c.first);
        EXPECT_EQ(serialRunTotal(first, QString::fromLatin1(c.last)), c.total);
        // Only cases with expected serials call serialRun, and each of them has a total, so
        // *c.total is always set here.
        if (!c.serials.isEmpty()) {
            EXPECT_EQ(serialRun(first, *c.total), c.serials);
        }
    }
    // 0998 to 10001 is 10001 - 998 + 1 = 9004 serials. The first three keep four digits, and the
    // last three start at index 9001 (998 + 9001 = 9999), where the width grows to five.
    const QStringList outgrown = serialRun(u"0998"_qs, 9004);
    EXPECT_EQ(outgrown.mid(0, 3), (QStringList{u"0998"_qs, u"0999"_qs, u"1000"_qs}));
    EXPECT_EQ(outgrown.mid(9001), (QStringList{u"9999"_qs, u"10000"_qs, u"10001"_qs}));
    EXPECT_EQ(serialRun(u"999999999999999998"_qs, 2),
              (QStringList{u"999999999999999998"_qs, u"999999999999999999"_qs}));
}

class SerialNumbers : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(u"S1"_qs, u"PT SUMBER"_qs, u"Jl. Pasar"_qs);
        addItem(u"HP"_qs, u"Telepon"_qs, QDate(2030, 1, 1));
        addItem(u"555"_qs, u"Barang Lima"_qs, QDate(2030, 1, 1));
        purchase(1, QDate(2026, 3, 2));
        purchase(2, QDate(2026, 2, 27));
        // 121 and SN-AB belong to purchase 1 of 2 March and 0999 to purchase 2 of 27 February, so
        // the window's period decides which are listed.
        serial(u"121"_qs, 1, u"2026/09/01"_qs);
        serial(u"SN-AB"_qs, 1, u"2026/09/02"_qs);
        serial(u"0999"_qs, 2, u"2026/09/03"_qs);
        // Having no purchase number, 8991 is not listed even for February to March, but
        // refusedSerials still knows it.
        db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991','HP')"_qs); // barcode
    }
    void purchase(int number, const QDate &date)
    {
        db().execute(u"insert into tbeli_m(nobeli,kodesupplier,tglbeli) values(:n,'S1',:d)"_qs,
                     {{u":n"_qs, number}, {u":d"_qs, db().dialect().date(date)}});
    }
    void serial(const QString &code, int number, const QString &expiry)
    {
        db().execute(u"insert into tbarcode(barcode,kodebrg,xpr,nobeli) values(:b,'HP',:x,:n)"_qs,
                     {{u":b"_qs, code}, {u":x"_qs, expiry}, {u":n"_qs, number}});
    }
    QStringList listed(TFDataSN &window)
    {
        QStringList result;
        SqlGridModel &model = *window.gridModel();
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.text(row, u"barcode"_qs) + u'|' + model.text(row, u"xpr"_qs) + u'|'
                          + model.text(row, u"namasupplier"_qs) + u'|'
                          + (model.isChecked(row) ? u"x"_qs : u"-"_qs);
        return result;
    }
    QString stored(const QString &sql) { return db().scalar(sql).toString(); }
};

// Refused here are stored serials, barcodes and item codes compared without case (sn-ab, 8991,
// hp), the empty text, and a repeat within the list (new1 after NEW1). Each refused text appears
// once, so the final NEW1 adds nothing.
TEST_P(SerialNumbers, KnownEmptyAndTwiceListedSerialsAreRefusedOnce)
{
    EXPECT_EQ(refusedSerials(db(),
                             {u"sn-ab"_qs, u"NEW1"_qs, u"new1"_qs, u""_qs, u"8991"_qs, u"hp"_qs,
                              u"NEW2"_qs, u"NEW1"_qs},
                             false),
              (QStringList{u"sn-ab"_qs, u"new1"_qs, u""_qs, u"8991"_qs, u"hp"_qs}));
    // A run compares by number too: 000121 is the stored 121, 999 the stored 0999.
    EXPECT_EQ(refusedSerials(db(), {u"000120"_qs, u"000121"_qs, u"000122"_qs}, true),
              QStringList{u"000121"_qs});
    // 555 is refused as an item code; 998 passes because only 0999 is stored.
    EXPECT_EQ(refusedSerials(db(), {u"998"_qs, u"999"_qs, u"555"_qs}, true),
              (QStringList{u"999"_qs, u"555"_qs}));
    EXPECT_EQ(refusedSerials(db(), {u"000121"_qs}, false), QStringList())
        << "a scanned serial is compared as it is";
}

// The window opens on the whole of March 2026, so 0999 from the February purchase stays out until
// tgl1 moves back and Button1 reloads.
TEST_P(SerialNumbers, TheBrowserListsThePurchasePeriodAndSearches)
{
    TFDataSN window;
    EXPECT_EQ(window.tgl1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(window.tgl2->date(), QDate(2026, 3, 31));
    EXPECT_EQ(listed(window),
              (QStringList{u"121|2026/09/01|PT SUMBER|-"_qs, u"SN-AB|2026/09/02|PT SUMBER|-"_qs}));
    EXPECT_EQ(window.lblJumlah->text(), u"Jumlah Data = 2"_qs);

    window.tgl1->setDate(QDate(2026, 2, 1));
    window.Button1->click();
    EXPECT_EQ(window.lblJumlah->text(), u"Jumlah Data = 3"_qs);
    window.eCari->setText(u"99"_qs);
    // eCariKeyUp is called directly after setText; the search 99 leaves only 0999.
    window.eCariKeyUp();
    EXPECT_EQ(listed(window), QStringList{u"0999|2026/09/03|PT SUMBER|-"_qs});
    window.BitBtn3->click();
    EXPECT_TRUE(window.eCari->text().isEmpty());
    EXPECT_EQ(window.lblJumlah->text(), u"Jumlah Data = 3"_qs);
}

TEST_P(SerialNumbers, ExpiryEditAndDeleteNeedTheRightAndAskFirst)
{
    TFDataSN window;
    window.DBGrid1->selectRow(1);
    window.BitBtn4->click(); // "Edit"
    EXPECT_EQ(window.eNama->text(), u"SN-AB"_qs);
    EXPECT_EQ(window.EKode->text(), u"HP"_qs);
    EXPECT_EQ(window.tgl->date(), QDate(2026, 9, 2));
    window.tgl->setDate(QDate(2027, 1, 31));

    // Without the right nothing is asked or written; the user is told which right it takes.
    window.BtnSimpan->click();
    window.BtnHapus->click();
    const QString missing =
        u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Stok Data Barang\"!"_qs;
    EXPECT_EQ(dialog().shown(), (QStringList{missing, missing}));
    EXPECT_EQ(stored(u"select xpr from tbarcode where barcode='SN-AB'"_qs), u"2026/09/02"_qs);
    dialog().clear();

    // With CanEditItemStock set, a No still leaves the expiry as it was. Only Yes writes it, and
    // it also empties the edit fields.
    state().CanEditItemStock = true;
    dialog().answerNo();
    window.BtnSimpan->click();
    EXPECT_EQ(stored(u"select xpr from tbarcode where barcode='SN-AB'"_qs), u"2026/09/02"_qs);
    dialog().answerYes();
    window.BtnSimpan->click();
    EXPECT_EQ(dialog().shown().last(), u"confirm: Yakin Udate Data SN : SN-AB?"_qs);
    EXPECT_EQ(stored(u"select xpr from tbarcode where barcode='SN-AB'"_qs), u"2027/01/31"_qs);
    EXPECT_TRUE(window.eNama->text().isEmpty());

    // The fields are empty after a save, so a second save is refused until Edit is used again.
    dialog().clear();
    window.BtnSimpan->click();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"warning: Pilih SN dengan tombol Edit terlebih dahulu!"_qs});

    // Delete works on the selected grid row without Edit, and the grid reloads afterwards.
    window.DBGrid1->selectRow(0);
    dialog().answerYes();
    window.BtnHapus->click();
    EXPECT_EQ(dialog().shown().last(), u"confirm: Yakin Hapus SN : 121?"_qs);
    EXPECT_EQ(db().scalar(u"select count(*) from tbarcode where barcode='121'"_qs).toInt(), 0);
    EXPECT_EQ(listed(window), QStringList{u"SN-AB|2027/01/31|PT SUMBER|-"_qs});
    window.DBGrid1->selectRow(0);
    dialog().answerYes();
    window.BtnHapus->click();
    dialog().clear();
    window.BtnHapus->click();
    EXPECT_EQ(dialog().shown(), QStringList{u"warning: Data Kosong!"_qs});
    // None of these writes leave a row in tantrian.
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 0);
}

// cek holds Sudah for a ticked serial. A click in column 0 flips the stored value between Sudah
// and belum at once; a click in another column changes nothing.
TEST_P(SerialNumbers, TicksShowAndToggleTheStoredCheck)
{
    db().execute(u"update tbarcode set cek='Sudah' where barcode='SN-AB'"_qs);
    {
        TFDataSN window;
        EXPECT_EQ(listed(window), (QStringList{u"121|2026/09/01|PT SUMBER|-"_qs,
                                               u"SN-AB|2026/09/02|PT SUMBER|x"_qs}));
        window.DBGrid1CellClick(window.gridModel()->index(0, 0));
        EXPECT_EQ(stored(u"select cek from tbarcode where barcode='121'"_qs), u"Sudah"_qs);
        window.DBGrid1CellClick(window.gridModel()->index(1, 0));
        EXPECT_EQ(stored(u"select cek from tbarcode where barcode='SN-AB'"_qs), u"belum"_qs);
        window.DBGrid1CellClick(window.gridModel()->index(1, 2)); // not the check column
        EXPECT_EQ(stored(u"select cek from tbarcode where barcode='SN-AB'"_qs), u"belum"_qs);
    }
    // A fresh window reads the ticks back from cek.
    TFDataSN reopened;
    EXPECT_EQ(listed(reopened),
              (QStringList{u"121|2026/09/01|PT SUMBER|x"_qs, u"SN-AB|2026/09/02|PT SUMBER|-"_qs}));
}

// Runs every SerialNumbers test once for each protocol the macro covers.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SerialNumbers);

} // namespace
