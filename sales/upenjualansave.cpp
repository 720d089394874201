// The sales window's save and reprint: it gathers the cart and the payment, the save and
// the receipt live in save/ and receipt/.
#include "upenjualan.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MemberRecord.h"
#include "ReceiptPrint.h"
#include "ReceiptSources.h"
#include "ReceiptSwitches.h"
#include "SaleReprint.h"
#include "SaleSave.h"
#include "ubayar.h"
#include "utotal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

// Shown on the pole display after every reset for the next customer.
const QString ThankYou = QStringLiteral("********************    TERIMA KASIH    ");

// A failure after the commit: the sale stays saved, the cashier learns what did not happen.
void showAfterCommit(qint64 number, const std::exception &e)
{
    // The saved sale's number leads the message, so the cashier can reprint it or follow it up.
    dialogs().warning(QStringLiteral("Penjualan %1 sudah tersimpan, tetapi: ").arg(number)
                      + QString::fromStdString(e.what()));
}

} // namespace

// SpinEdit1 starts at the value read from tnomor's nojual, so the reprint button works without
// typing a number.
QWidget *TFPenjualan::buildSaveButtons()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    SpinEdit1->setRange(0, std::numeric_limits<int>::max());
    SpinEdit1->setValue(
        mainState().CN1.scalar(QStringLiteral("select nojual from tnomor")).toInt());
    row->addWidget(BitBtn4);
    row->addWidget(BitBtn5);
    row->addStretch(1);
    row->addWidget(new QLabel(u"No. Jual"_qs));
    row->addWidget(SpinEdit1);
    row->addWidget(BitBtn8);
    row->addWidget(BtnSimpan);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFPenjualan::BtnSimpanClick);
    connect(BitBtn8, &QPushButton::clicked, this, &TFPenjualan::BitBtn8Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFPenjualan::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFPenjualan::BitBtn5Click);
    return panel;
}

// For the replaced sale's own member, the replaced sale's deposit is added back. For example, a
// deposit of 50000 plus 20000 given back shows as 70000; for another member it stays 50000. The
// payment type is set from the confirmed payment, on credit or not.
std::optional<SaleDocument> TFPenjualan::askPayment()
{
    MainState &s = mainState();
    const ReceiptSwitches switches = ReceiptSwitches::load(s.WorkFolder);
    TFBayar pay(this);
    pay.cprint->setChecked(switches.print);
    pay.Cwa->setChecked(switches.wa);
    pay.c2x->setChecked(switches.twice);
    pay.LblID->setText(u": "_qs + m_member.id);
    pay.LblNama->setText(u": "_qs + m_member.name);
    // An edit gives the replaced sale's member its deposit back before this sale takes its own.
    const Money deposit =
        m_member.deposit + (m_member.id == m_editMember ? m_editDepositBack : Money());
    pay.Lblsaldo->setText(u": Rp "_qs + deposit.toDisplay());
    pay.enowa->setText(m_member.phone);
    pay.setAmounts(m_totals.amountDue, deposit, m_donation);
    if (m_editing) {
        pay.setPayments(m_editPayments);
        // The reversal takes the kept change out of the deposit; confirming keeps it again.
        if (m_member.id == m_editMember)
            pay.keepChange(m_editChangeKept);
    }
    pay.exec();
    if (!pay.Confirmed)
        return std::nullopt;
    SaleDocument doc;
    doc.memberId = m_member.id;
    doc.memberName = m_member.name;
    doc.replacing = m_editing;
    doc.alias = ealias->text().trimmed();
    doc.saleDate = TglJual->dateTime();
    doc.dueDate = TglTempo->date();
    doc.lines = m_cart.lines();
    doc.serials = m_cart.serials();
    doc.totals = m_totals;
    const TotalsInput in = totalsInput();
    doc.discount = in.discount;
    doc.shipping = in.shipping;
    doc.payment = pay.payment();
    doc.parkedSales = m_loadedParkedSales;
    doc.courier = m_courier;
    doc.courierService = m_courierService;
    cbTipeBayar->setCurrentIndex(doc.onCredit() ? 1 : 0);
    return doc;
}

// m_saving blocks a second save while the first is still in its dialogs, for example F9 pressed
// again. The scope guard clears the flag on every return and exception. LoadMember runs first, so
// an unknown member id stops the save with a message.
void TFPenjualan::BtnSimpanClick()
{
    if (m_saving)
        return;
    m_saving = true;
    const auto done = qScopeGuard([this] { m_saving = false; });
    MainState &s = mainState();
    std::optional<SaleDocument> doc;
    SavedSale saved;
    try {
        if (!LoadMember())
            return;
        if (m_cart.isEmpty()) {
            dialogs().information(u"Daftar Barang yang dibeli masih kosong!"_qs);
            return;
        }
        eKodebrg->setFocus();
        RecalcTotals();
        doc = askPayment();
        if (!doc)
            return;
        saved = saveSale(StockContext::forSave(s, this), *doc);
    } catch (const DocumentRefused &refused) {
        dialogs().information(refused.message());
        return;
    } catch (const DbError &e) {
        // The cart stays for another try; only a connection lost at the commit leaves it
        // unknown whether the server kept the sale.
        dialogs().error((e.mayHaveCommitted() ? u"Penjualan belum pasti tersimpan: "_qs
                                              : u"Penjualan belum tersimpan: "_qs)
                        + e.message());
        return;
    }
    // From here on the sale is stored: the window is reset at once, so the same cart can
    // never be saved twice, and everything after works on what the commit left.
    s.SalesChanged = true;
    const QDateTime now = Clock::now();
    // The receipt, item count and address are taken before resetForNextCustomer clears the cart,
    // member and edit state they read.
    const ReceiptSale receipt = receiptOfSave(*doc, saved, memberAddress(s.CN1, doc->memberId),
                                              bill(), s.UserName, now);
    const QString items = ETBarang->text();
    const ReceiptSwitches switches = ReceiptSwitches::load(s.WorkFolder);
    // The reprint number moves to the sale just saved.
    SpinEdit1->setValue(int(saved.number));
    resetForNextCustomer();
    try {
        const ReceiptLayout layout = ReceiptLayout::of(s, hasCategoryVat(s.CN1));
        // With the print switch off, the cashier is asked. Without printing, the lines are still
        // built when they are needed for the message.
        const bool print = switches.print || dialogs().confirm(u"Cetak Nota Penjualan ?"_qs);
        if (print || switches.wa) {
            const QStringList lines =
                print ? printSaleReceipt(s, layout, receipt, saved.waNumber, this)
                      : receiptLines(layout, receipt);
            if (print && switches.twice)
                printTextReceipt(s, lines);
            // OutboxChanged is set only when the message was actually queued.
            if (switches.wa
                && queueReceiptMessage(s.CN1, saved.number, saved.waNumber,
                                       receiptMessage(s, lines, print), now))
                s.OutboxChanged = true;
        }
        if (s.OptPrintDeliveryNote && dialogs().confirm(u"Cetak Surat Jalan ?"_qs))
            printDeliveryNote(s, layout, receipt, saved.waNumber, this);
    } catch (const std::exception &e) {
        showAfterCommit(saved.number, e);
    }
    // Filled from the saved document and the save result, because the window itself has already
    // been reset.
    TFTotal total;
    total.fill(doc->memberId, doc->memberName, items, doc->amountDue(), doc->payment.paidTotal(),
               doc->remainder(), doc->payment.changeToDeposit, saved.changeDeposit);
    total.exec();
    eKodebrg->setFocus();
}

// The walk-in id is set before LoadMember, and LoadMember runs before RecalcTotals, so the empty
// cart is priced and totalled for the walk-in member. endEdit here hides the "No. Jual" box after
// an edit is saved.
void TFPenjualan::resetForNextCustomer()
{
    MainState &s = mainState();
    m_cart.clear();
    m_loadedParkedSales.clear();
    m_courier = m_courierService = QStringLiteral("-");
    m_paidTotal = Money();
    m_donation = Money();
    m_typedMultiple.reset();
    endEdit();
    eIDMember->setText(WalkInMember);
    resetSaleDates();
    EOngkir->setText(u"0"_qs);
    Ediskon->setText(u"0"_qs);
    lsn->clear();
    ealias->clear();
    Memo1->clear();
    Memo1->hide();
    LoadMember();
    RecalcTotals();
    s.ShowOnPoleDisplay(ThankYou);
}

// The due date is today plus the default number of days; for example, 30 days from today. Index 0
// is "Lunas".
void TFPenjualan::resetSaleDates()
{
    TglJual->setDateTime(Clock::now());
    TglTempo->setDate(Clock::today().addDays(mainState().OptDefaultDueDays));
    cbTipeBayar->setCurrentIndex(0);
}

// Reprints the sale numbered in SpinEdit1, read from the database, without touching the cart.
void TFPenjualan::BitBtn8Click()
{
    reprintSale(mainState(), SpinEdit1->value(), this);
}
