/*
 * Runs the stock card window for one item: a code field with a picker and a name label, a period,
 * buttons, and a grid with a row count beneath it. A code can come from typing and Enter, which
 * looks the item up and shows its card at once, or from the picker, which fills in the code and
 * name but shows nothing. Tampil first replaces the typed code with the code as the item stores
 * it, then loads stockCardQuery into the model and writes the count. Print and design pass on the
 * model's rows together with the code and name that are in the fields at that moment.
 */
#include "ukartustok.h"

#include "ItemRecord.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReportWidgets.h"
#include "ulistbarang.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Print and design share this template name.
const QString Template = QStringLiteral("KartuStok");

} // namespace

TFKartuStok::TFKartuStok(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(stockCardColumns(), this))
{
    setWindowTitle(QStringLiteral("Kartu Stok"));
    const ReportPeriod month = ReportPeriod::thisMonth();
    eKodebrg = named(new QLineEdit, "eKodebrg");
    btnKodebrg = button("btnKodebrg", QStringLiteral("..."));
    lblNama = named(new QLabel(QStringLiteral("?")), "lblNama");
    Tgl1 = periodEdit("Tgl1", month.from);
    Tgl2 = periodEdit("Tgl2", month.to);
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain Laporan"));
    DBGrid1 = reportGrid("DBGrid1", m_model);
    // The footer starts with a count of 0, before any card is shown.
    lblJumlah = footerLabel("lblJumlah", countCaption(0));

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Kode Barang")), 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(eKodebrg);
    code->addWidget(btnKodebrg);
    code->addWidget(lblNama, 1);
    header->addLayout(code, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Periode Tanggal")), 1, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(Tgl1);
    period->addWidget(new QLabel(QStringLiteral("s/d")));
    period->addWidget(Tgl2);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        period->addWidget(b);
    period->addStretch();
    header->addLayout(period, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblJumlah);

    // Enter on a known code shows its card at once, as "Tampil" would.
    (new EnterOrder(this, {eKodebrg, Tgl1, Tgl2, BitBtn1}))->onEnter(eKodebrg, [this] {
        // Only a code that resolves shows the card; focus then moves to the first date so that the
        // period can be changed next.
        if (eKodebrgKeyDown()) {
            BitBtn1Click();
            focusField(Tgl1);
        }
    });
    connect(btnKodebrg, &QPushButton::clicked, this, &TFKartuStok::eKodebrgButtonClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFKartuStok::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFKartuStok::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFKartuStok::BitBtn3Click);
}

// Returns true only when readItem finds the code. In that case the field takes the stored form of
// the code and the label takes the name. A database error shows its message and returns false
// without the not-found warning.
bool TFKartuStok::eKodebrgKeyDown()
{
    try {
        if (const std::optional<ItemRecord> item = readItem(mainState().CN1, eKodebrg->text())) {
            eKodebrg->setText(item->kodebrg);
            lblNama->setText(item->namabrg);
            return true;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    // Reached only when the lookup found no item; the label keeps whatever name it showed before.
    dialogs().warning(QStringLiteral("Kode Barang : ") + eKodebrg->text()
                      + QStringLiteral(" tidak ditemukan!"));
    return false;
}

// Choosing an item does not show its card, so Tampil still has to be pressed. A picker closed with
// no code chosen leaves the field and the label as they were.
void TFKartuStok::eKodebrgButtonClick()
{
    TFListBarang picker(this);
    picker.exec();
    if (picker.ItemCode.isEmpty())
        return;
    eKodebrg->setText(picker.ItemCode);
    lblNama->setText(picker.ItemName);
}

void TFKartuStok::BitBtn1Click()
{
    // The card's statements compare codes exactly: take the code as the item stores it.
    try {
        // When no item has the typed code, the text stays as typed and the query still runs with
        // it; unlike Enter, no warning is shown.
        if (const std::optional<ItemRecord> item = readItem(mainState().CN1, eKodebrg->text()))
            eKodebrg->setText(item->kodebrg);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    const StockCardQuery query =
        stockCardQuery(eKodebrg->text(), periodOf(Tgl1, Tgl2), mainState().CN1.dialect());
    const FooterFigures footer({countLine(lblJumlah)});
    // The count is emptied before the query, so a failed open leaves no earlier count on screen;
    // it is written from the model's rows only when openView succeeds.
    footer.empty();
    if (openView(m_model, DBGrid1, query.sql, query.binds))
        footer.show({QString::number(m_model->rowCount())});
}

ReportData TFKartuStok::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_model));
    // The code and name are taken from the fields at print time, not from the query that filled
    // the rows.
    data.setVariable(QStringLiteral("kodebrg"), eKodebrg->text());
    data.setVariable(QStringLiteral("namabrg"), lblNama->text());
    return data;
}

void TFKartuStok::BitBtn2Click()
{
    printReport(this, Template, printData(), periodOf(Tgl1, Tgl2), std::nullopt);
}

void TFKartuStok::BitBtn3Click()
{
    designReport(Template, printData(), periodOf(Tgl1, Tgl2));
}
