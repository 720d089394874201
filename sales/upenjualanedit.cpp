// The sales window's edit mode: a saved sale loaded into the cart, saved again as its
// replacement ("Editan") by the one save.

#include "upenjualan.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SaleLoad.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

// A refused or missing sale returns false before anything is changed. The cart, member and fields
// are replaced only once the load has succeeded.
bool TFPenjualan::openForEdit(qint64 number)
{
    MainState &s = mainState();
    std::optional<SaleForEdit> sale;
    try {
        sale = loadSaleForEdit(StockContext::of(s), number);
    } catch (const DocumentRefused &refused) {
        dialogs().warning(refused.message());
        return false;
    }
    if (!sale) {
        dialogs().warning(QStringLiteral("Nomor Penjualan %1 tidak ditemukan!").arg(number));
        return false;
    }
    // The "No. Jual" box is built on the first edit and reused afterwards. It is inserted at the
    // top of the window's layout, which this cast takes to be a box layout.
    if (!GNojual) {
        GNojual = named(new QGroupBox, "GNojual");
        EnoJual = named(new QLineEdit, "EnoJual");
        EnoJual->setReadOnly(true);
        auto *row = new QHBoxLayout(GNojual);
        row->addWidget(new QLabel(QStringLiteral("No. Jual")));
        row->addWidget(EnoJual);
        row->addStretch();
        static_cast<QBoxLayout *>(layout())->insertWidget(0, GNojual);
    }
    m_cart.clear();
    for (const SaleLine &line : sale->lines)
        m_cart.add(line);
    // Each stored serial has the form item=serial. The text before the first '=' is the item, and
    // everything after it is the serial. For example, "B01=SN=7" becomes "B01" and "SN=7".
    for (const QString &serial : sale->serials)
        m_cart.addSerial(serial.section(u'=', 0, 0), serial.section(u'=', 1));
    m_editing = number;
    ealias->setText(sale->alias);
    m_editMember = sale->memberId;
    m_editedSalePoints = sale->points;
    m_typedMultiple.reset();
    m_editDepositBack = sale->depositBack;
    m_donation = sale->donation;
    m_courier = sale->courier;
    m_courierService = sale->courierService;
    m_editPayments = sale->payments;
    m_editChangeKept = sale->changeKept;
    // The amount already paid is rebuilt from the replaced sale's own payment lines.
    m_paidTotal = SalePayment{.lines = sale->payments}.paidTotal();
    eIDMember->setText(sale->memberId);
    EOngkir->setText(sale->shipping.toDisplay(0));
    Ediskon->setText(sale->discount.toDisplay(0));
    TglJual->setDateTime(sale->saleDate);
    // Only "Tempo" selects credit and restores the due date. Any other type shows as "Lunas" and
    // keeps the current due date.
    cbTipeBayar->setCurrentIndex(sale->paymentType == u"Tempo" ? 1 : 0);
    if (sale->paymentType == u"Tempo")
        TglTempo->setDate(sale->dueDate);
    EnoJual->setText(QString::number(number));
    GNojual->show();
    if (!m_cart.serials().isEmpty())
        lsn->show();
    // The member is loaded after its id is set, and the totals are recalculated after that, so
    // prices, points and the deposit follow the loaded sale.
    LoadMember();
    RecalcTotals();
    return true;
}

// Clears only the edit state and hides the "No. Jual" box. The cart, courier, donation and dates
// stay, and each caller resets those itself.
void TFPenjualan::endEdit()
{
    m_editing = 0;
    m_editMember.clear();
    m_editedSalePoints = Money();
    m_editDepositBack = Money();
    m_editPayments.clear();
    m_editChangeKept = Money();
    if (GNojual) {
        EnoJual->clear();
        GNojual->hide();
    }
}
