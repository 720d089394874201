/*
 * Provides the purchase-return window: TFRB gives ReturnWindow its grid columns and a Total Beli
 * footer field. Loading, saving, reading notes and checking prices go to the purchase-return
 * functions on mainState().CN1, and the totals are drawn from the lines and the typed payment.
 */
#include "ureturbeli.h"

#include "MainState.h"
#include "PurchaseReturn.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

QList<LineColumn<ReturnLine>> purchaseColumns()
{
    using L = ReturnLine;
    // The purchase columns carry no VAT. For jumlah 10, direturn 3 and price 2000, Total Beli is
    // 14000 and Total Return is 6000. Only Harga Beli, the returned quantity and Keterangan can be
    // typed into.
    return {
        {u"Kode Barang"_qs, [](const L &l) { return l.kodebrg; }},
        {u"Nama Barang"_qs, [](const L &l) { return l.namabrg; }},
        {u"Jumlah"_qs, [](const L &l) { return l.jumlah.toDisplay(ReturnQuantityDecimals); }, true},
        {u"Satuan"_qs, [](const L &l) { return l.unit; }},
        LineColumn<L>::number(
            u"Harga Beli"_qs, 0, [](const L &l) { return l.price; },
            [](L &l, const QString &t) { l.price = cellNumber(t, u"Harga Beli"_qs, l.price); }),
        {u"Total Beli"_qs,
         [](const L &l) { return ((l.jumlah - l.direturn) * l.price).toDisplay(); }, true},
        returnedColumn(),
        {u"Total Return"_qs, [](const L &l) { return (l.direturn * l.price).toDisplay(); }, true},
        {u"Keterangan"_qs, [](const L &l) { return l.keterangan; }, false,
         [](L &l, const QString &t) {
             l.keterangan = cellText(t, u"treturn_beli_d", u"keterangan");
         }},
    };
}

} // namespace

TFRB::TFRB(QWidget *parent)
    : ReturnWindow({u"FRB"_qs, u"Transaksi Return Pembelian"_qs, u"Nomor Beli"_qs, u"ENoBeli"_qs,
                    u"Kode Supplier"_qs, u"Ekodesupp"_qs, u"Nama Supplier"_qs, u"enamasupp"_qs,
                    u"Tanggal Beli"_qs, u"TglBeli"_qs, u"Nomor Beli tidak ditemukan!"_qs,
                    u"Yakin Simpan Return Pembelian?"_qs, u"Cetak Nota Retur Pembelian ?"_qs,
                    u"FakturReturnBeli"_qs},
                   parent)
{
    // ETotal is created after build, which lays out the footer that footerEdit adds to.
    build(purchaseColumns());
    ETotal = footerEdit("ETotal", u"Total Beli"_qs);
}

std::optional<QList<ReturnLine>> TFRB::load(qint64 number)
{
    // An unknown purchase returns nothing, and no header is shown. When it is found, the header is
    // filled before the lines are handed back.
    const std::optional<PurchaseForReturn> purchase =
        loadPurchaseForReturn(mainState().CN1, number);
    if (!purchase)
        return std::nullopt;
    showDocument(*purchase);
    return purchase->lines;
}

void TFRB::refreshTotals()
{
    // The remaining value goes to ETotal, while the balance and the returned value go to the base
    // window's footer.
    const PurchaseReturnTotals t = purchaseReturnTotals(lines(), typedMoney(eBayar->text(), 0));
    ETotal->setText(t.remaining.toDisplay());
    setBalance(t.balance, t.returned);
}

qint64 TFRB::save(qint64 number)
{
    // The flag is raised only after savePurchaseReturn returns, so a save that throws leaves
    // PurchasesChanged as it was.
    const qint64 noreturn = savePurchaseReturn(mainState().CN1, PurchaseContext::forSave(this),
                                               {number, TglReturn->dateTime(), lines()});
    mainState().PurchasesChanged = true;
    return noreturn;
}

ReturnNote TFRB::readNote(qint64 noreturn)
{
    return readPurchaseReturnNote(mainState().CN1, noreturn);
}

QStringList TFRB::questionsBeforeSave() const
{
    return priceQuestions(lines());
}

void TFRB::clearFooter()
{
    // Only ETotal is reset here; the base window handles the rest of the footer.
    ETotal->setText(u"0"_qs);
}
