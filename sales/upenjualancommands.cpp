// The sales window's smaller commands: delete row, reset, the member's points, deposit and
// gift flag, the payment-type check, the order memo, clipboard texts, notes, the template
// designer and the shipping-rate calculator. What they change lives in loyalty/ and
// commands/.
#include "upenjualan.h"

#include "DbError.h"
#include "DialogService.h"
#include "EntryKeys.h"
#include "MainState.h"
#include "MemberChange.h"
#include "MemberLoyalty.h"
#include "MemberRecord.h"
#include "NamedWidgets.h"
#include "OrderMemo.h"
#include "ReceiptSources.h"
#include "Report.h"
#include "StockPosting.h"
#include "ucatatan.h"
#include "udesain.h"
#include "udialogimport.h"
#include "ulistongkir.h"
#include "ulistpenjualan.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

// Builds the row under the cart and wires its buttons. It also connects cbTipeBayar and F12, so
// cbTipeBayar and the rest of the window must already exist when this runs.
QWidget *TFPenjualan::buildCommands()
{
    btnHapus = plainButton("btnHapus", u"Hapus (F12)"_qs, nullptr);
    // "thapus" = "1" on this PC: rows are not deleted here, by button or by F12.
    btnHapus->setEnabled(mainState().OptShowDeleteButton);
    bReset = plainButton("bReset", u"Reset"_qs, nullptr);
    BitBtn3 = plainButton("BitBtn3", u"Reset Poin"_qs, nullptr);
    Button1 = plainButton("Button1", u"Tukar Poin dg saldo"_qs, nullptr);
    CheckBox1 = named(new QCheckBox(u"Hadiah"_qs), "CheckBox1");
    BitBtn6 = plainButton("BitBtn6", u"Ongkir..."_qs, nullptr);
    BitBtn7 = plainButton("BitBtn7", u"Memo"_qs, nullptr);
    Button3 = plainButton("Button3", u"Cara Pemesanan"_qs, nullptr);
    Button4 = plainButton("Button4", u"Katalog"_qs, nullptr);
    Button5 = plainButton("Button5", u"Form Pemesanan"_qs, nullptr);
    Button6 = plainButton("Button6", u"Catatan"_qs, nullptr);
    BitBtn1 = plainButton("BitBtn1", u"Desain Faktur"_qs, nullptr);
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The row shows the commands in this order, left to right. The stretch after them keeps them
    // packed to the left.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnHapus, bReset, BitBtn3, Button1, CheckBox1, BitBtn6,
                                          BitBtn7, Button3, Button4, Button5, Button6, BitBtn1})
        row->addWidget(w);
    row->addStretch(1);

    connect(btnHapus, &QPushButton::clicked, this, &TFPenjualan::btnHapusClick);
    connect(bReset, &QPushButton::clicked, this, &TFPenjualan::bResetClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFPenjualan::BitBtn3Click);
    connect(Button1, &QPushButton::clicked, this, &TFPenjualan::Button1Click);
    // Only the user's click: loading a member sets the box without writing it.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFPenjualan::CheckBox1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFPenjualan::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFPenjualan::BitBtn7Click);
    // These three buttons copy fixed file names, resolved against the working folder by
    // ClipboardText. Each button's text file is kept apart from the others.
    connect(Button3, &QPushButton::clicked, this, [this] { ClipboardText(u"cara_pesan.txt"_qs); });
    connect(Button4, &QPushButton::clicked, this, [this] { ClipboardText(u"katalog.txt"_qs); });
    connect(Button5, &QPushButton::clicked, this, [this] { ClipboardText(u"form.txt"_qs); });
    connect(Button6, &QPushButton::clicked, this, &TFPenjualan::Button6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFPenjualan::BitBtn1Click);
    // QComboBox::activated fires only when the user picks an entry. The setCurrentIndex calls made
    // by the resets and by askPayment therefore never run the paid-or-credit check.
    connect(cbTipeBayar, &QComboBox::activated, this, &TFPenjualan::cbTipeBayarSelect);
    // The key checks the same enabled state as the button, so "thapus" turns off both ways of
    // deleting a row.
    addWindowKey(this, Qt::Key_F12, [this] {
        if (btnHapus->isEnabled())
            btnHapusClick();
    });
    return panel;
}

// Does nothing when the grid has no current row. After a confirmed delete, RecalcTotals makes the
// totals, points and pole display follow the smaller cart.
void TFPenjualan::btnHapusClick()
{
    const SaleLine *line = m_cart.currentLine();
    if (!line)
        return;
    if (!dialogs().confirm(u"Yakin Hapus Data Barang : "_qs + line->item.namabrg + u'?'))
        return;
    m_cart.removeCurrent(); // with the serials scanned for its item
    RecalcTotals();
}

// The credit list is not modal: this method returns at once and reacts only when the list reports
// it was closed. The member is reloaded only if eIDMember still holds the id the list was opened
// for. If the cashier switched to another member meanwhile, that member is left untouched.
void TFPenjualan::BitBtn2Click()
{
    TFListPenjualan *list = openCreditList(eIDMember->text().trimmed(), m_member.name);
    connect(list, &TFListPenjualan::closed, this, [this](const QString &memberId) {
        if (eIDMember->text().trimmed() == memberId)
            LoadMember();
        // The next scan goes to the code box, not to "Lihat".
        activateWindow();
        eKodebrg->setFocus();
    });
}

// Outside edit mode, this reset keeps the sale date, due date, payment type, courier, service and
// donation, unlike resetForNextCustomer. It also leaves lsn and Memo1 as they are.
void TFPenjualan::bResetClick()
{
    if (!dialogs().confirm(u"Simpan Reset Transaksi / Hapus Semua)?"_qs))
        return;
    // An opened sale's date, payment type, courier, service and donation are not the next
    // customer's.
    if (m_editing) {
        m_courier = m_courierService = QStringLiteral("-");
        m_donation = Money();
        resetSaleDates();
    }
    endEdit();
    // Parked sales taken up stay parked; the cart's rows and serials go.
    m_loadedParkedSales.clear();
    m_cart.clear();
    m_editedSalePoints = Money();
    m_paidTotal = Money();
    m_typedMultiple.reset();
    ealias->clear();
    // The walk-in member id goes in first, so LoadMember reloads that member's price level, points
    // and deposit.
    eIDMember->setText(WalkInMember);
    LoadMember();
    EOngkir->setText(u"0"_qs);
    Ediskon->setText(u"0"_qs);
    eKodebrg->setFocus();
    RecalcTotals();
}

// Needs the right, then a Yes. The member is reloaded only when changed reports the reset went
// through, so the shown points follow the stored ones.
void TFPenjualan::BitBtn3Click()
{
    if (!allowed(mainState().CanResetPoints, u"mereset poin member"_qs))
        return;
    if (!dialogs().confirm(u"Yakin Reset Poin Member: "_qs + m_member.id + u'?'))
        return;
    if (changed([this] { resetPoints(StockContext::of(mainState()), m_member.id); }))
        LoadMember();
}

// Returns silently, before any right check, when the points are worth nothing. For example, 0
// points, or any points at a point value of 0, give a product of 0 or less.
void TFPenjualan::Button1Click()
{
    MainState &s = mainState();
    if (m_member.points * s.OptPointValue <= Money())
        return;
    if (!allowed(s.CanExchangePoints, u"menukar poin member"_qs))
        return;
    if (!dialogs().confirm(u"Yakin Tukar poin dg saldo Member: "_qs + m_member.id + u'?'))
        return;
    if (changed([&] {
            pointsToDeposit(StockContext::of(s), m_member.id, m_member.name, s.OptPointValue);
        }))
        LoadMember();
}

// Only the user's click reaches this. The box is always set back to m_member.gift at the end.
// Without the right, or when the write fails, a click that ticked the box unticks it again.
void TFPenjualan::CheckBox1Click()
{
    if (!allowed(mainState().CanSetGift, u"mengubah tanda Hadiah member"_qs)) {
        CheckBox1->setChecked(m_member.gift);
        return;
    }
    const bool gift = CheckBox1->isChecked();
    if (changed([&] { setGift(StockContext::of(mainState()), m_member.id, gift); }))
        m_member.gift = gift;
    CheckBox1->setChecked(m_member.gift);
}

// Reads the member fresh from the database to compare its stored spend per point with the one
// typed for this cart. It asks nothing when no stored member is found or when the two are equal.
void TFPenjualan::Edit2Saved()
{
    const std::optional<SaleMember> stored = loadSaleMember(mainState().CN1, m_member.id);
    if (!stored || stored->pointMultiple == m_member.pointMultiple)
        return;
    if (!dialogs().confirm(u"Simpan Kelipatan Poin Member : "_qs + m_member.id + u" ?"_qs))
        return;
    const Money multiple = m_member.pointMultiple;
    changed([&] { setPointMultiple(StockContext::of(mainState()), m_member.id, multiple); });
}

// A negative remainder means the payment falls short of the amount due. For example, 100000 due
// and 80000 paid give a remainder of -20000, and picking "Lunas" (index 0) is turned back to
// credit (index 1). A positive remainder on credit is turned back to "Lunas". A remainder of 0
// allows either choice.
void TFPenjualan::cbTipeBayarSelect()
{
    const Money remainder = m_totals.remainder;
    if (remainder < Money() && cbTipeBayar->currentIndex() == 0) {
        dialogs().information(u"Nilai Bayar kurang dari Total Nilai (Belum Lunas)!"_qs);
        cbTipeBayar->setCurrentIndex(1);
    } else if (remainder > Money() && cbTipeBayar->currentIndex() == 1) {
        dialogs().information(u"Nilai Bayar Sudah Lunas!"_qs);
        cbTipeBayar->setCurrentIndex(0);
    }
}

// The cart's total weight in grams goes to the rate calculator as text. On cancel, the shipping
// cost and courier stay as they were. On accept, the cost text, courier and service are kept for
// the save, the park and the memo, and RecalcTotals counts the new shipping.
void TFPenjualan::BitBtn6Click()
{
    TFListOngkir rates(this);
    rates.setWeightGrams(QString::number(m_totals.weight));
    rates.exec();
    if (!rates.Accepted)
        return;
    EOngkir->setText(rates.CostText);
    m_courier = rates.Courier;
    m_courierService = rates.Service;
    RecalcTotals();
}

// The member's details come from the loaded record, not from the edit boxes, because Enter in
// those boxes starts a search. The sale value and amount due are copied as displayed. Shipping is
// passed both as its parsed value and as the text typed.
void TFPenjualan::BitBtn7Click()
{
    const MainState &s = mainState();
    OrderMemo memo;
    memo.company = s.CompanyName;
    memo.info1 = s.ReceiptInfo1;
    memo.info2 = s.ReceiptInfo2;
    memo.width = s.ReceiptWidth;
    memo.saleDate = QLocale().toString(TglJual->date(), QLocale::ShortFormat);
    memo.memberId = m_member.id;
    memo.memberName = m_member.name; // not a search typed into the name
    memo.address = m_member.address; // Enter in the field searches: it may hold a search
    memo.city = m_member.city;
    memo.phone = m_member.phone;
    memo.lines = m_cart.lines();
    memo.saleValue = ETJual->text();
    memo.shipping = totalsInput().shipping;
    memo.shippingText = EOngkir->text();
    memo.courier = m_courier;
    memo.courierService = m_courierService;
    memo.amountDue = ETNilai->text();
    memo.footer = s.ReceiptFooter;
    showTextWindow(this, u"Memo Pesanan"_qs, orderMemoLines(memo).join(u'\n'));
}

// The file name is resolved against the working folder. When clipboardFileText returns nothing,
// the clipboard is left unchanged and no message is shown.
void TFPenjualan::ClipboardText(const QString &fileName)
{
    const std::optional<QString> text =
        clipboardFileText(QDir(mainState().WorkFolder).filePath(fileName));
    if (text)
        QGuiApplication::clipboard()->setText(*text);
}

// LoadMember runs before the notes window, so the notes shown are the stored member's. An unknown
// id stops here with LoadMember's own message.
void TFPenjualan::Button6Click()
{
    if (eIDMember->text().trimmed().isEmpty()) {
        dialogs().information(u"ID Member belum dipilih!"_qs);
        return;
    }
    if (!LoadMember())
        return;
    TFCatatan notes(m_member.id, m_member.name, m_member.note, this);
    notes.exec();
}

// InvoiceChosen picks the invoice template ("FakturJual"); otherwise the delivery-note template
// ("SuratJalan") opens. When the sale numbered in SpinEdit1 cannot be read, the designer gets an
// empty ReceiptSale as its sample.
void TFPenjualan::BitBtn1Click()
{
    MainState &s = mainState();
    if (!allowed(s.CanDesignTemplates, u"mengubah desain faktur"_qs))
        return;
    TFdesain choice;
    choice.exec();
    // A sample to design on: the sale of the reprint number, when there is one.
    const ReceiptSale sample =
        readStoredSale(s.CN1, SpinEdit1->value(), s.UserName).value_or(ReceiptSale{});
    const ReportData data = saleReportData(sample, m_member.phone, ReceiptLayout::of(s, true));
    Report::design(choice.InvoiceChosen ? u"FakturJual"_qs : u"SuratJalan"_qs, data, this);
}
