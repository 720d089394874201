/*
 * Runs the entry window of a stock count: each scanned or picked item becomes one line carrying
 * its recorded stock and a counted quantity, which is edited in the "Stok Nyata" cell of a
 * LinesModel built from stockCountColumns. StockEntryWindow drives the flow: it resolves a code
 * and calls addFound, then refreshTotals, and on save calls saveDocument before offering the note
 * through reportData or noteLines. document() snapshots the date and lines into a StockCount,
 * which every total, save and print reads. Each refusal is both warned and appended to Memo2,
 * which appears with the first refusal and hides after a successful save.
 */
#include "ustockopname.h"

#include "DialogService.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "StockNote.h"
#include "StockPosting.h"

#include <QDateTimeEdit>
#include <QPlainTextEdit>

namespace {

// The Setup fields are positional, in the struct's declared order, so this list must follow it.
// The default quantity "0" gives an item scanned without a quantity a counted stock of 0 until its
// cell is edited. The picker, delete and code keys and the hints keep their defaults.
StockEntryWindow::Setup stockCountEntry()
{
    return {QStringLiteral("FStockOpname"),
            QStringLiteral("Stock Opname"),
            QStringLiteral("Kode Barang"),
            QStringLiteral("Tanggal Opname"),
            QStringLiteral("Tgl"),
            QStringLiteral("EnoTrx"),
            QStringLiteral("&Hapus (F8)"),
            QStringLiteral("&Keluar (F10)"),
            Qt::Key_F10,
            QStringLiteral("0"),
            QStringLiteral("Daftar Barang masih kosong!"),
            QStringLiteral("Yakin Simpan Stock Opname Barang?"),
            QStringLiteral("Cetak Nota Stock Opname?"),
            QStringLiteral("FakturOpname")};
}

// The same decimals drive both the display and the editable column, so refuseHiddenDecimals
// refuses "3.125" typed into Stok Nyata, while it keeps "3.12".
constexpr int QuantityDecimals = 2;

QString quantity(Money value)
{
    return value.toDisplay(QuantityDecimals);
}

// View column 0 is the model's row number, so these start at view column 1. Only "Stok Nyata" has
// a setter, and columns marked true are right-aligned. Selisih and the totals are recomputed from
// the line on each display, so they follow an edit once the row's dataChanged fires.
QList<LineColumn<StockCountLine>> stockCountColumns()
{
    using L = StockCountLine;
    return {
        {QStringLiteral("Kode Barang"), [](const L &l) { return l.kodebrg; }},
        {QStringLiteral("Nama Barang"), [](const L &l) { return l.namabrg; }},
        {QStringLiteral("Stok Awal"), [](const L &l) { return quantity(l.stokpc); }, true},
        LineColumn<L>::number(
            QStringLiteral("Stok Nyata"), QuantityDecimals, [](const L &l) { return l.stoknyata; },
            [](L &l, const QString &t) {
                // Empty text gives 0 rather than a refusal. Unreadable or negative text throws
                // CellRefused, which setData shows while the cell keeps its old value.
                l.stoknyata = cellNumber(t, QStringLiteral("Stok Nyata"), 0);
            }),
        {QStringLiteral("Selisih"), [](const L &l) { return quantity(l.selisih()); }, true},
        {QStringLiteral("Satuan"), [](const L &l) { return l.satuan; }},
        {QStringLiteral("Harga Beli"), [](const L &l) { return l.hargajual.toDisplay(0); }, true},
        {QStringLiteral("Total Stok"), [](const L &l) { return l.stockValue().toDisplay(0); },
         true},
        {QStringLiteral("Total Selisih"), [](const L &l) { return l.total().toDisplay(0); }, true},
    };
}

} // namespace

TFStockOpname::TFStockOpname(QWidget *parent)
    : StockEntryWindow(stockCountEntry(), parent), ETBarang(totalEdit("ETBarang")),
      ETNilai(totalEdit("ETNilai")), Memo2(named(new QPlainTextEdit, "Memo2")),
      m_model(stockCountColumns(), this)
{
    Memo2->setReadOnly(true);
    Memo2->setMaximumHeight(90);
    Memo2->hide();
    auto *totals = new QHBoxLayout;
    totals->addWidget(Memo2, 1);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Stok")));
    totals->addWidget(ETBarang);
    totals->addWidget(new QLabel(QStringLiteral("Total Selisih")));
    totals->addWidget(ETNilai);
    // The totals row must be complete before build places it under the grid and hands the grid
    // this model.
    build(&m_model, totals);
    // Cell edits emit dataChanged, but append and remove do not, which is why AddItem and
    // DeleteLine call refreshTotals themselves.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &TFStockOpname::refreshTotals);
}

// The warning dialog is dismissed, but the message stays listed in Memo2, so refusals collected
// during a run of scans remain visible.
void TFStockOpname::refuse(const QString &message)
{
    dialogs().warning(message);
    Memo2->show();
    Memo2->appendPlainText(message);
}

void TFStockOpname::codeNotFound(const QString &code)
{
    // Routed through refuse, so unknown codes are logged as well as warned.
    refuse(QStringLiteral("Kode Barang : ") + code + QStringLiteral(" tidak ditemukan!"));
}

void TFStockOpname::addFound(const ItemRecord &item, const QString &quantity)
{
    // A count holds each item once. A second scan of the same code is refused and logged instead
    // of being merged into the existing line.
    if (m_model.find([&](const StockCountLine &l) { return l.kodebrg == item.kodebrg; }) >= 0) {
        refuse(QStringLiteral("Kode Barang : ") + item.kodebrg + QStringLiteral(" sudah terdaftar!"));
        return;
    }
    Money counted;
    try {
        // An empty quantity gives 0 here, matching the default "0". Unreadable or negative text is
        // refused, and no line is added.
        counted = cellNumber(quantity, QStringLiteral("Stok Nyata"), 0);
    } catch (const CellRefused &refused) {
        refuse(refused.message);
        return;
    }
    m_model.append(countLineOf(mainState().CN1, item, counted));
    // columnOf counts the row-number column, so "Stok Nyata" is view column 4 and the cursor lands
    // on the new line's counted quantity.
    focusCell(m_model.rowCount() - 1, m_model.columnOf(QStringLiteral("Stok Nyata")));
}

QString TFStockOpname::lineName(int row) const
{
    // The row comes from DeleteLine, which only calls this with lines present and picks either the
    // current row or the last.
    return m_model.lines().at(row).namabrg;
}

void TFStockOpname::removeLine(int row)
{
    m_model.remove(row);
}

StockCount TFStockOpname::document() const
{
    // The snapshot is rebuilt on every call from the current date and lines.
    return {Tgl->dateTime(), m_model.lines()};
}

void TFStockOpname::refreshTotals()
{
    const StockCount current = document();
    ETNilai->setText(current.difference().toDisplay(0));
    ETBarang->setText(current.stockValue().toDisplay(0));
}

qint64 TFStockOpname::saveDocument(qint64)
{
    // A count is always a new document: it moved stock, so it is never written again.
    const qint64 number = saveStockCount(StockContext::forSave(mainState(), this), document());
    // The hide is reached only when saveStockCount returns; if it throws, runWrite handles the
    // throw and the log stays shown.
    Memo2->hide();
    return number;
}

void TFStockOpname::clearDocument()
{
    // Only the lines are cleared here; resetDocument resets the date, number field, totals and
    // delete button around this call.
    m_model.reset();
}

ReportData TFStockOpname::reportData(qint64 number) const
{
    const MainState &state = mainState();
    const StockCount current = document();
    // The header's single row puts the difference under "nilai" and the stock value under "nn".
    // Number 0, as BitBtn1Click passes, gives the designer sample data.
    RowSource header{{QStringLiteral("notrx"), QStringLiteral("tglopname"), QStringLiteral("nilai"),
                      QStringLiteral("nn"), QStringLiteral("userid"), QStringLiteral("username"),
                      QStringLiteral("host")},
                     {{number, current.date.date(), current.difference().toVariant(),
                       current.stockValue().toVariant(), state.UserId, state.UserName,
                       state.HostId}}};
    RowSource lines{{QStringLiteral("kodebrg"), QStringLiteral("namabrg"), QStringLiteral("stokpc"),
                     QStringLiteral("stoknyata"), QStringLiteral("selisih"),
                     QStringLiteral("satuan"), QStringLiteral("hargajual"), QStringLiteral("total"),
                     QStringLiteral("total2")},
                    {}};
    // Each line gives one detail row, with "total" taking the line's total() and "total2" its
    // stock value.
    for (const StockCountLine &l : current.lines)
        lines.rows.append({l.kodebrg, l.namabrg, l.stokpc.toVariant(), l.stoknyata.toVariant(),
                           l.selisih().toVariant(), l.satuan, l.hargajual.toVariant(),
                           l.total().toVariant(), l.stockValue().toVariant()});
    ReportData data;
    data.addSource(QStringLiteral("topname_m"), header);
    data.addSource(QStringLiteral("topname_d"), lines);
    return withShop(data);
}

QStringList TFStockOpname::noteLines(qint64 number) const
{
    const MainState &state = mainState();
    // Only the dot-matrix and thermal printer kinds use these lines; the inkjet kind uses
    // reportData.
    return stockCountNote({state.CompanyName, state.ReceiptInfo1, state.ReceiptInfo2, number,
                           state.UserName, Tgl->date()},
                          document(), state.ReceiptWidth);
}
