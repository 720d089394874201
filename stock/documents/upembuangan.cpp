/*
 * Provides the entry window for disposals, built on StockEntryWindow. disposalEntry gives the
 * names and texts, columns defines how each DisposalLine is shown and edited, and m_model holds
 * the lines. addFound brings scanned items in, adding to an existing line of the same item or
 * appending a new one. Saving, the printed report and the receipt note all build the same Disposal
 * through document(), so they use the window's lines and date as they stand; loading refills those
 * lines from the database.
 */
#include "upembuangan.h"

#include "DbError.h"
#include "DialogService.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "StockNote.h"
#include "StockPosting.h"

#include <QDateTimeEdit>

namespace {

StockEntryWindow::Setup disposalEntry()
{
    // Setup is filled by position, so the order must follow its declaration.
    return {QStringLiteral("FPembuangan"),
            QStringLiteral("Pembuangan Barang"),
            QStringLiteral("Input Kode"),
            QStringLiteral("Tanggal Pembuangan"),
            QStringLiteral("TglBuang"),
            QStringLiteral("EnoBuang"),
            QStringLiteral("&Hapus"),
            QStringLiteral("&Keluar (F11)"),
            Qt::Key_F11,
            QStringLiteral("1"),
            QStringLiteral("Daftar Barang yang dibeli masih kosong!"),
            QStringLiteral("Yakin Simpan Pembuangan Barang?"),
            QStringLiteral("Cetak Nota Pembuangan?"),
            QStringLiteral("FakturBuang")};
}

QList<LineColumn<DisposalLine>> columns()
{
    using L = DisposalLine;
    return {
        {QStringLiteral("Kode Barang"), [](const L &l) { return l.kodebrg; }},
        {QStringLiteral("Nama Barang"), [](const L &l) { return l.namabrg; }},
        LineColumn<L>::number(
            QStringLiteral("Jumlah"), 2, [](const L &l) { return l.jumlah; },
            [](L &l, const QString &t) {
                // AboveZero holds the cell to the rule saveDisposal enforces on save, where a
                // quantity of 0 or less is refused.
                l.jumlah = cellNumber(t, QStringLiteral("Jumlah"), 1, AtLeast::AboveZero);
            }),
        {QStringLiteral("Satuan"), [](const L &l) { return l.satuan; }},
        LineColumn<L>::number(
            QStringLiteral("Harga Beli"), 0, [](const L &l) { return l.hargajual; },
            [](L &l, const QString &t) {
                // No lower bound is given here; a negative price is refused by saveDisposal when
                // the disposal is saved.
                l.hargajual = cellNumber(t, QStringLiteral("Harga Beli"), l.hargajual);
            }),
        {QStringLiteral("Total"), [](const L &l) { return l.total().toDisplay(0); }, true},
        {QStringLiteral("Keterangan"), [](const L &l) { return l.keterangan; }, false,
         [](L &l, const QString &t) { l.keterangan = cellText(t, u"tbuang_d", u"keterangan"); }},
    };
}

} // namespace

TFPembuangan::TFPembuangan(QWidget *parent)
    : StockEntryWindow(disposalEntry(), parent), TglBuang(Tgl), EnoBuang(ENomor),
      LblTotal(named(new QLabel(QStringLiteral("Total Rp 0")), "LblTotal")),
      ETBarang(totalEdit("ETBarang")), ETJual(totalEdit("ETJual")), m_model(columns(), this)
{
    auto *totals = new QHBoxLayout;
    QFont big = LblTotal->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    LblTotal->setFont(big);
    totals->addWidget(LblTotal, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total Barang")));
    totals->addWidget(ETBarang);
    totals->addWidget(new QLabel(QStringLiteral("Total Nilai")));
    totals->addWidget(ETJual);
    build(&m_model, totals);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &TFPembuangan::refreshTotals);
}

void TFPembuangan::addFound(const ItemRecord &item, const QString &quantity)
{
    // An empty result leaves the lines unchanged.
    const std::optional<Money> added = foundQuantity(quantity);
    if (!added)
        return;
    // Items are matched on code. Scanning the same item twice with 1 each gives one line with
    // jumlah 2, not two lines.
    const int row = m_model.find([&](const DisposalLine &l) { return l.kodebrg == item.kodebrg; });
    if (row >= 0) {
        m_model.line(row).jumlah += *added;
        m_model.changed(row);
        return;
    }
    // The cost is the item's hargabeli at scan time, and the note starts empty. Focus moves to the
    // new line's Jumlah cell so the quantity can be typed.
    m_model.append({item.kodebrg, item.namabrg, item.satuan[0], *added, item.hargabeli, {}});
    focusCell(m_model.rowCount() - 1, m_model.columnOf(QStringLiteral("Jumlah")));
}

QString TFPembuangan::lineName(int row) const
{
    return m_model.lines().at(row).namabrg;
}

void TFPembuangan::removeLine(int row)
{
    m_model.remove(row);
}

void TFPembuangan::refreshTotals()
{
    // Only the lines matter for totals, so the number passed is 0.
    const Disposal current = document(0);
    const QString value = current.value().toDisplay(0);
    ETJual->setText(value);
    LblTotal->setText(QStringLiteral("Total Rp ") + value);
    // This is the sum of quantities over all lines, regardless of unit.
    ETBarang->setText(plainNumberText(current.quantity()));
}

Disposal TFPembuangan::document(qint64 number) const
{
    return {number, TglBuang->dateTime(), m_model.lines()};
}

qint64 TFPembuangan::saveDocument(qint64 loadedNumber)
{
    // loadedNumber 0 saves a new disposal. Any other number gives that disposal's old stock back
    // and saves it again under the same number.
    return saveDisposal(StockContext::forSave(mainState(), this), document(loadedNumber));
}

void TFPembuangan::loadDocument(qint64 number)
{
    try {
        const Disposal loaded = loadDisposal(mainState().CN1, number);
        // loadDisposal returns number 0 when no disposal has that number.
        if (loaded.number == 0) {
            dialogs().warning(QStringLiteral("Data Pembuangan dengan Nomor ") + QString::number(number)
                              + QStringLiteral(" tidak ditemukan!"));
            return;
        }
        TglBuang->setDateTime(loaded.date);
        m_model.reset(loaded.lines);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // This is reached after a DbError as well, so the totals always match the lines the model
    // holds.
    refreshTotals();
}

void TFPembuangan::clearDocument()
{
    m_model.reset();
}

ReportData TFPembuangan::reportData(qint64 number) const
{
    const MainState &state = mainState();
    // The report is built from the window's lines and date, not read back from the database. The
    // user and host shown are the current station's.
    const Disposal current = document(number);
    RowSource header{{QStringLiteral("nobuang"), QStringLiteral("tglbuang"),
                      QStringLiteral("nilaibuang"), QStringLiteral("userid"),
                      QStringLiteral("username"), QStringLiteral("host")},
                     {{number, current.date.date(), current.value().toVariant(), state.UserId,
                       state.UserName, state.HostId}}};
    RowSource lines{{QStringLiteral("kodebrg"), QStringLiteral("namabrg"), QStringLiteral("jumlah"),
                     QStringLiteral("satuan"), QStringLiteral("hargajual"), QStringLiteral("total"),
                     QStringLiteral("keterangan")},
                    {}};
    for (const DisposalLine &l : current.lines)
        lines.rows.append({l.kodebrg, l.namabrg, l.jumlah.toVariant(), l.satuan,
                           l.hargajual.toVariant(), l.total().toVariant(), l.keterangan});
    ReportData data;
    data.addSource(QStringLiteral("tbuang_m"), header);
    data.addSource(QStringLiteral("tbuang_d"), lines);
    return withShop(data);
}

QStringList TFPembuangan::noteLines(qint64 number) const
{
    const MainState &state = mainState();
    // The note takes the date from TglBuang and the lines from the same document() the save used.
    return disposalNote({state.CompanyName, state.ReceiptInfo1, state.ReceiptInfo2, number,
                         state.UserName, TglBuang->date()},
                        document(number), state.ReceiptWidth);
}
