/*
 * Sales-return window: it loads a saved sale by number into the shared return grid, lets the user
 * set the returned quantity, PPN and note per line, keeps the footer figures in step, and saves
 * the return. ReturnWindow drives the flow and calls the overridden load, refreshTotals, save,
 * readNote and clearFooter. This class supplies the sale-specific columns, the footer edits and
 * the calls into the sales-return functions. Shipping and donation come from the sale, not from
 * its lines, and they enter the totals together with the payment edit.
 */
#include "ureturjual.h"

#include "MainState.h"
#include "NumberText.h"
#include "SalesReturn.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

// The price and total columns and the footer amounts all go through this one helper, so they are
// displayed alike.
QString wholeText(Money value)
{
    return value.toDisplay();
}

// Only PPN and Keterangan have an edit function here, besides whatever returnedColumn supplies.
// Total Jual and Total Return are not stored on the line: each is derived from the line through
// salesReturnValues when its cell is read.
QList<LineColumn<ReturnLine>> salesColumns()
{
    using L = ReturnLine;
    return {
        {u"Kode Barang"_qs, [](const L &l) { return l.kodebrg; }},
        {u"Nama Barang"_qs, [](const L &l) { return l.namabrg; }},
        {u"Jumlah"_qs, [](const L &l) { return l.jumlah.toDisplay(ReturnQuantityDecimals); }, true},
        {u"Satuan"_qs, [](const L &l) { return l.unit; }},
        {u"Harga Jual"_qs, [](const L &l) { return wholeText(l.price); }, true},
        LineColumn<L>::number(
            u"PPN(%)"_qs, 0, [](const L &l) { return l.ppn; },
            [](L &l, const QString &t) { l.ppn = cellNumber(t, u"PPN"_qs, 0); }),
        {u"Total Jual"_qs, [](const L &l) { return wholeText(salesReturnValues(l).remaining); },
         true},
        returnedColumn(),
        {u"Total Return"_qs, [](const L &l) { return wholeText(salesReturnValues(l).returned); },
         true},
        {u"Keterangan"_qs, [](const L &l) { return l.keterangan; }, false,
         [](L &l, const QString &t) {
             // The typed note goes through cellText, together with the detail table and column
             // that it is saved into.
             l.keterangan = cellText(t, u"treturn_jual_d", u"keterangan");
         }},
    };
}

// Reads a footer edit's display text back into money, so the totals work from what the user sees.
Money amountIn(const QLineEdit *edit)
{
    return typedMoney(edit->text(), 0);
}

} // namespace

TFReturJual::TFReturJual(QWidget *parent)
    : ReturnWindow({u"FReturJual"_qs, u"Transaksi Return Penjualan"_qs, u"Nomor Jual"_qs,
                    u"ENoJual"_qs, u"ID Member"_qs, u"EIDMember"_qs, u"Nama Member"_qs,
                    u"ENamamember"_qs, u"Tanggal Jual"_qs, u"TglJual"_qs,
                    u"Nomor Jual tidak ditemukan!"_qs, u"Yakin Simpan Return Penjualan?"_qs,
                    u"Cetak Nota Retur Penjualan ?"_qs, u"FakturReturnJual"_qs},
                   parent)
{
    build(salesColumns());
    ETBarang = footerEdit("ETBarang", u"Total Barang"_qs);
    eppng = footerEdit("eppng", u"PPN Global"_qs);
    EOngkir = footerEdit("EOngkir", u"Ongkir"_qs);
    // EDonasi is the only footer edit created with the extra true argument, and it is the only one
    // with an edit handler below.
    EDonasi = footerEdit("EDonasi", u"Donasi"_qs, true);
    ETJual = footerEdit("ETJual", u"Total Nilai"_qs);
    ETNilai = footerEdit("ETNilai", u"Total ++"_qs);
    connect(EDonasi, &QLineEdit::textEdited, this, [this] {
        // Each edit to the donation reformats it with thousand separators, except while the text
        // is exactly "0", and then recomputes the totals, because the donation is one of the
        // inputs to salesReturnTotals.
        if (EDonasi->text() != u"0")
            mainState().FormatThousandsEdit(EDonasi);
        refreshTotals();
    });
}

std::optional<QList<ReturnLine>> TFReturJual::load(qint64 number)
{
    const std::optional<SaleForReturn> sale = loadSaleForReturn(mainState().CN1, number);
    // An unknown sale number yields an empty result, which is passed on to the base window
    // unchanged.
    if (!sale)
        return std::nullopt;
    showDocument(*sale);
    // Shipping and donation are filled from the sale header here, so totals computed later include
    // the sale's own values.
    EOngkir->setText(wholeText(sale->nilaiongkir));
    EDonasi->setText(wholeText(sale->nilaidonasi));
    return sale->lines;
}

void TFReturJual::refreshTotals()
{
    // A single salesReturnTotals call over the grid lines and the three footer amounts gives the
    // quantity, the remaining and with-extras totals, and the balance and returned value that go
    // to setBalance.
    const SalesReturnTotals t =
        salesReturnTotals(lines(), amountIn(EOngkir), amountIn(EDonasi), amountIn(eBayar));
    ETBarang->setText(plainNumberText(t.quantity));
    ETJual->setText(wholeText(t.remaining));
    ETNilai->setText(wholeText(t.withExtras));
    setBalance(t.balance, t.returned);
}

qint64 TFReturJual::save(qint64 number)
{
    // The return is built from the number, the return date, the chosen payment type and the grid
    // lines, with this window's PurchaseContext. The result is whatever number saveSalesReturn
    // returns.
    return saveSalesReturn(mainState().CN1, PurchaseContext::forSave(this),
                           {number, TglReturn->dateTime(), cbTipeBayar->currentText(), lines()});
}

ReturnNote TFReturJual::readNote(qint64 noreturn)
{
    return readSalesReturnNote(mainState().CN1, noreturn);
}

void TFReturJual::clearFooter()
{
    // When the window is cleared, these footer figures go back to "0".
    for (QLineEdit *edit : {ETBarang, EOngkir, EDonasi, ETJual, ETNilai})
        edit->setText(u"0"_qs);
}
