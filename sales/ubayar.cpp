/*
 * Takes the payment of one sale, keeping every figure in the PaymentDraft member Draft and using
 * the widgets only to show it. setAmounts and setPayments load the draft; adding or removing a
 * line and editing the donation change Draft, then RecalcPayment redraws the grid, the paid total
 * and the remainder from it. showEvent reloads the payment methods each time the dialog opens.
 * BitBtn2Click asks Draft for a refusal and then for confirmation, and on yes sets Confirmed and
 * accepts; payment() afterwards reads the lines, the donation, the change kept in the deposit and
 * the WA number. The receipt switches and the Enter-saves option are written the moment they are
 * toggled.
 */
#include "ubayar.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReceiptSwitches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the large, bold, right-aligned label used for the sale total, the paid total and the
// remainder.
QLabel *bigLabel(const char *name, const QString &text)
{
    auto *label = named(new QLabel(text), name);
    QFont f = label->font();
    f.setPointSize(20);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TFBayar::TFBayar(QWidget *parent)
    : QDialog(parent), lblNilai(bigLabel("lblNilai", u"Rp 0"_qs)),
      LblID(named(new QLabel, "LblID")), LblNama(named(new QLabel, "LblNama")),
      Lblsaldo(named(new QLabel, "Lblsaldo")), enowa(named(new QLineEdit, "enowa")),
      cbvia(named(new QComboBox, "cbvia")), Button2(plainButton("Button2", u"+"_qs, nullptr)),
      Button3(plainButton("Button3", u"-"_qs, nullptr)),
      Edit4(named(new QLineEdit(u"0"_qs), "Edit4")),
      BitBtn1(plainButton("BitBtn1", u"&Tambah"_qs, nullptr)),
      BitBtn3(plainButton("BitBtn3", u"Hapus"_qs, nullptr)),
      StringGrid1(named(new QTableWidget(0, 2), "StringGrid1")),
      CheckBox2(checkBox("CheckBox2", u"Enter Langsung Simpan"_qs)),
      panel2(bigLabel("panel2", u"0"_qs)), Edit3(named(new QLineEdit(u"0"_qs), "Edit3")),
      lblSisa(bigLabel("lblSisa", u"Rp 0"_qs)),
      CheckBox1(checkBox("CheckBox1", u"Masukkan Sisa Ke Saldo Member"_qs)),
      esisa(named(new QLineEdit(u"0"_qs), "esisa")), cprint(checkBox("cprint", u"Print"_qs)),
      Cwa(checkBox("Cwa", u"WA"_qs)), c2x(checkBox("c2x", u"Cetak 2x"_qs)),
      BitBtn2(plainButton("BitBtn2", u"&Simpan"_qs, nullptr))
{
    setObjectName(u"FBayar"_qs);
    setWindowTitle(u"Total Nilai"_qs);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Lblsaldo->setStyleSheet(u"color: red"_qs);
    for (QLineEdit *e : {Edit4, Edit3, esisa})
        e->setAlignment(Qt::AlignRight);
    // The change field stays hidden until CheckBox1 is ticked; the toggle handler below shows it
    // and fills it.
    esisa->hide();
    StringGrid1->setHorizontalHeaderLabels({u"VIA"_qs, u"Nilai Rp"_qs});
    StringGrid1->verticalHeader()->hide();
    // Eight rows, the number of payment lines the layout below is sized to show.
    keepRowsInView(StringGrid1, 8);
    // The grid is read-only: lines change only through Draft in BitBtn1Click and BitBtn3Click, and
    // fillGrid rewrites every cell.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    // Starts from the shared option, and the toggle handler below writes it back, so the choice
    // carries over to the next payment.
    CheckBox2->setChecked(mainState().EnterSaves);

    auto *total = new QGroupBox(u" Total Nilai"_qs);
    (new QVBoxLayout(total))->addWidget(lblNilai);
    auto *member = new QGroupBox;
    auto *m = new QGridLayout(member);
    m->addWidget(new QLabel(u"ID Member"_qs), 0, 0);
    m->addWidget(LblID, 0, 1);
    m->addWidget(new QLabel(u"Nama Member"_qs), 1, 0);
    m->addWidget(LblNama, 1, 1);
    m->addWidget(new QLabel(u"Deposit/Saldo"_qs), 2, 0);
    m->addWidget(Lblsaldo, 2, 1);
    m->addWidget(new QLabel(u"Nomor WA"_qs), 3, 0);
    m->addWidget(enowa, 3, 1);
    // The total beside the member, so that eight payment lines show on a 768 pixel screen.
    auto *top = new QHBoxLayout;
    top->addWidget(total, 1);
    top->addWidget(member, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(top);
    layout->addWidget(buildPayment());
    layout->addWidget(buildRemainder());
    layout->addWidget(BitBtn2);
    setFixedWidth(760);

    const QString folder = mainState().WorkFolder;
    // Each receipt switch is stored under its key in the work folder captured at construction as
    // soon as it changes; this dialog only writes the switches and never reads them.
    for (auto [box, key] : {std::pair{cprint, "print"}, {Cwa, "wa"}, {c2x, "c2x"}})
        connect(box, &QCheckBox::toggled, this, [folder, key](bool on) {
            ReceiptSwitches::store(folder, QString::fromLatin1(key), on);
        });
    connect(CheckBox2, &QCheckBox::toggled, this, [](bool on) { mainState().EnterSaves = on; });
    // Ticking proposes the whole remainder, floored at zero, as the change to keep; a remainder of
    // -5000 proposes 0. Unticking resets the field to "0", so neither the refusal check nor
    // payment() sees any leftover change.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        esisa->setVisible(on);
        esisa->setText(on ? std::max(Draft.remainder(), Money()).toDisplay() : u"0"_qs);
    });
    // Only the display is reformatted while typing; the amount is read from the text when a line
    // is added or the sale is saved.
    for (QLineEdit *e : {Edit4, esisa})
        connect(e, &QLineEdit::textEdited, this, [e] { mainState().FormatThousandsEdit(e); });
    // The donation goes into Draft on every keystroke, so the remainder shown follows it at once.
    connect(Edit3, &QLineEdit::textEdited, this, [this] {
        mainState().FormatThousandsEdit(Edit3);
        Draft.donation = typedAmount(Edit3->text());
        RecalcPayment();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFBayar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFBayar::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFBayar::BitBtn3Click);
    connect(Button2, &QPushButton::clicked, this, &TFBayar::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFBayar::Button3Click);

    // Enter in the amount adds the line and, when "Enter Langsung Simpan" is ticked, saves at
    // once; Enter in the donation always saves.
    auto *order = new EnterOrder(this, {Edit4, Edit3});
    order->onEnter(Edit4, [this] {
        BitBtn1Click();
        if (CheckBox2->isChecked())
            BitBtn2Click();
    });
    order->onEnter(Edit3, [this] { BitBtn2Click(); });
}

QWidget *TFBayar::buildPayment()
{
    auto *box = new QGroupBox;
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(u"Metode Bayar"_qs), 0, 0);
    g->addWidget(cbvia, 0, 1);
    g->addWidget(Button2, 0, 2);
    g->addWidget(Button3, 0, 3);
    g->addWidget(new QLabel(u"Nilai Rp"_qs), 1, 0);
    g->addWidget(Edit4, 1, 1);
    g->addWidget(BitBtn1, 1, 2);
    g->addWidget(BitBtn3, 1, 3);
    g->addWidget(StringGrid1, 2, 0, 1, 4);
    g->addWidget(CheckBox2, 3, 0, 1, 4);
    g->addWidget(new QLabel(u"Total Bayar Rp"_qs), 4, 0);
    g->addWidget(panel2, 4, 1, 1, 3);
    g->addWidget(new QLabel(u"Donasi Rp"_qs), 5, 0);
    g->addWidget(Edit3, 5, 1, 1, 3);
    return box;
}

QWidget *TFBayar::buildRemainder()
{
    auto *box = new QGroupBox(u" Sisa"_qs);
    auto *g = new QGridLayout(box);
    g->addWidget(lblSisa, 0, 0, 1, 2);
    g->addWidget(CheckBox1, 1, 0);
    g->addWidget(esisa, 1, 1);
    auto *print = new QGroupBox(u"Cetak Nota"_qs);
    auto *p = new QHBoxLayout(print);
    p->addWidget(cprint);
    p->addWidget(Cwa);
    p->addWidget(c2x);
    g->addWidget(print, 2, 0, 1, 2);
    return box;
}

// Edit3 is set from the donation because BitBtn2Click reads the donation back from Edit3 before
// saving.
void TFBayar::setAmounts(Money saleTotal, Money depositBalance, Money donation)
{
    Draft.saleTotal = saleTotal;
    Draft.depositBalance = depositBalance;
    Draft.donation = donation;
    lblNilai->setText(u"Rp "_qs + saleTotal.toDisplay());
    Edit3->setText(donation.toDisplay());
    RecalcPayment();
}

void TFBayar::setPayments(const QList<PaymentLine> &lines)
{
    Draft.setLines(lines);
    RecalcPayment();
}

// Keeps at most the change that exists. With amount 50,000 and remainder 20,000, 20,000 is kept; a
// remainder of zero or less keeps nothing and leaves the tick as it was. Ticking fires the toggle
// handler, which first fills in the whole remainder, and setText then overwrites that with the
// capped amount.
void TFBayar::keepChange(Money amount)
{
    const Money kept = std::min(amount, std::max(Draft.remainder(), Money()));
    if (kept <= Money())
        return;
    CheckBox1->setChecked(true);
    esisa->setText(kept.toDisplay());
}

// The methods are reloaded on every show, so changes made through Button2 and Button3 elsewhere
// appear, and the first method is chosen again.
void TFBayar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    cbvia->clear();
    cbvia->addItems(loadPaymentMethods(mainState().CN1));
    cbvia->setCurrentIndex(0);
    focusField(Edit4);
}

void TFBayar::fillGrid()
{
    // Setting the row count first drops the rows of removed lines before the remaining rows are
    // rewritten.
    StringGrid1->setRowCount(int(Draft.lines().size()));
    for (int row = 0; row < Draft.lines().size(); ++row) {
        const PaymentLine &line = Draft.lines()[row];
        StringGrid1->setItem(row, 0, new QTableWidgetItem(line.method));
        auto *amount = new QTableWidgetItem(line.amount.toDisplay());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(row, 1, amount);
    }
}

void TFBayar::RecalcPayment()
{
    fillGrid();
    panel2->setText(Draft.paidTotal().toDisplay());
    lblSisa->setText(u"Rp "_qs + Draft.remainder().toDisplay());
}

// An empty method list does nothing. Draft.add decides the outcome: a duplicate moves focus to
// Simpan, an amount above the deposit shows the available balance, and a missing amount returns
// focus to the field. Only an added line clears the amount and redraws the totals.
void TFBayar::BitBtn1Click()
{
    if (cbvia->currentIndex() < 0)
        return;
    switch (Draft.add(cbvia->currentText(), Edit4->text())) {
    case PaymentDraft::Added::Duplicate:
        BitBtn2->setFocus();
        return;
    case PaymentDraft::Added::AboveDeposit:
        dialogs().information(u"Saldo Tersedia hanya "_qs + Lblsaldo->text());
        return;
    case PaymentDraft::Added::NoAmount:
        focusField(Edit4);
        return;
    case PaymentDraft::Added::Yes:
        break;
    }
    Edit4->clear();
    Edit4->setFocus();
    RecalcPayment();
}

void TFBayar::BitBtn3Click()
{
    // The current row is -1 when no row is current; how that is handled is left to Draft.remove.
    Draft.remove(StringGrid1->currentRow());
    RecalcPayment();
}

void TFBayar::BitBtn2Click()
{
    // The donation is read back from Edit3, so what is checked and saved is what the field shows,
    // even if it was never edited.
    Draft.donation = typedAmount(Edit3->text());
    RecalcPayment();
    // An empty or non-numeric change field becomes "0", so the refusal check reads zero instead of
    // text.
    if (mainState().DigitsOnly(esisa->text()).isEmpty())
        esisa->setText(u"0"_qs);
    const std::optional<QString> refusal = Draft.refusal(
        CheckBox1->isChecked(), typedAmount(esisa->text()), mainState().OptMustPayInFull);
    if (refusal) {
        dialogs().information(*refusal);
        return;
    }
    // Confirmed records the cashier's answer for the sales window; the dialog closes only on yes.
    Confirmed = dialogs().confirm(Draft.question());
    if (Confirmed)
        accept();
}

void TFBayar::Button2Click()
{
    MainState &s = mainState();
    if (!mayEditPaymentMethods(s.CN1, s.UserLevel)) {
        dialogs().information(u"Anda tidak berhak mengubah Metode Bayar!"_qs);
        return;
    }
    const std::optional<QString> answer = dialogs().inputText(u"Tambah Metode"_qs, u"Metode"_qs);
    // The name is trimmed and upper-cased, so " qris " is stored as "QRIS". Cancelling or entering
    // a blank name changes nothing.
    const QString method = answer.value_or(QString()).trimmed().toUpper();
    if (method.isEmpty())
        return;
    QStringList methods = loadPaymentMethods(s.CN1);
    // An existing method is not added again, but the list is still stored and the method is
    // selected.
    if (!methods.contains(method))
        methods.append(method);
    storePaymentMethods(s.CN1, methods);
    cbvia->clear();
    cbvia->addItems(methods);
    cbvia->setCurrentText(method);
}

void TFBayar::Button3Click()
{
    MainState &s = mainState();
    // Methods below FixedPaymentMethods cannot be removed, and neither can anything when no method
    // is chosen (index -1); both are refused before the rights check.
    if (cbvia->currentIndex() < FixedPaymentMethods)
        return;
    if (!mayEditPaymentMethods(s.CN1, s.UserLevel)) {
        dialogs().information(u"Anda tidak berhak mengubah Metode Bayar!"_qs);
        return;
    }
    QStringList methods = loadPaymentMethods(s.CN1);
    // removeAll drops every entry equal to the chosen text, and the combo is rebuilt from the
    // stored list.
    methods.removeAll(cbvia->currentText());
    storePaymentMethods(s.CN1, methods);
    cbvia->clear();
    cbvia->addItems(methods);
    cbvia->setCurrentIndex(0);
}

SalePayment TFBayar::payment() const
{
    SalePayment p;
    p.lines = Draft.lines();
    p.donation = Draft.donation;
    p.changeToDeposit = CheckBox1->isChecked();
    // With the box unticked, the kept change is zero whatever the hidden field still shows.
    p.changeDeposit = p.changeToDeposit ? typedAmount(esisa->text()) : Money();
    p.waNumber = enowa->text().trimmed();
    return p;
}
