/*
 * Builds the instalment dialog for one credit sale: the sale's figures, the late-fee terms for the
 * chosen payment date, the amount typed and the balance left, with the sale's lines beside them.
 * showTerms recomputes the terms whenever the date changes, and EBayarChange redraws Sisa on every
 * text change, so the balance follows both. Saving checks the amount, stores it through
 * payInstalment in one write, emits paymentSaved, offers a printed note and closes.
 * openSalePayment checks the user's right and the sale's state before opening the dialog.
 */
#include "upembayaranjual.h"

#include "Clock.h"
#include "CollectionNotes.h"
#include "CreditSaleLines.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "Report.h"
#include "RunWrite.h"
#include "SaleReceipt.h"
#include "SqlGridModel.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *shown(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Zero is shown as "0" whatever toDisplay would give, matching the "0" that EBayar starts with.
QString amountText(Money value)
{
    return value.isZero() ? QStringLiteral("0") : value.toDisplay();
}

} // namespace

// m_sale is a copy taken when the dialog opens; the charged and paid figures shown come from it
// and are not read again.
TFPembayaranJual::TFPembayaranJual(const CreditSale &sale, QWidget *parent)
    : QDialog(parent), m_sale(sale)
{
    MainState &s = mainState();
    setObjectName(QStringLiteral("FPembayaranJual"));
    setWindowTitle(QStringLiteral("Pembayaran Penjualan"));
    ENoJual = shown("ENoJual");
    // shown() right-aligns, but the number and the name are text, so they are set back to the
    // left.
    ENoJual->setAlignment(Qt::AlignLeft);
    ENoJual->setText(QString::number(sale.number));
    ENama = shown("ENama");
    ENama->setAlignment(Qt::AlignLeft);
    ENama->setText(sale.memberId + QStringLiteral(" (") + sale.memberName + u')');
    EtglJual = shown("EtglJual");
    EtglJual->setText(dateText(sale.saleDate, DayFormat));
    TglBayar = named(new QDateEdit(Clock::today()), "TglBayar");
    TglBayar->setCalendarPopup(true);
    TglBayar->setEnabled(s.OptEditTransactionDate);
    ENilai = shown("ENilai");
    Epdenda = shown("Epdenda");
    Erpdenda = shown("Erpdenda");
    EtDenda = shown("EtDenda");
    ETerbayar = shown("ETerbayar");
    // Nilai Bayar is the only editable amount; it starts at "0", so Sisa first shows the full
    // amount owed.
    EBayar = named(new QLineEdit(QStringLiteral("0")), "EBayar");
    EBayar->setAlignment(Qt::AlignRight);
    ESisa = shown("ESisa");
    DBGrid1 = named(new QTableView, "DBGrid1");
    auto *lines = new SqlGridModel(creditSaleLineColumns(), this);
    openCreditSaleLines(*lines, s.CN1, sale.number);
    DBGrid1->setModel(lines);
    lines->applyWidths(DBGrid1);
    useCompactRows(DBGrid1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nomor Jual"), ENoJual);
    form->addRow(QStringLiteral("ID Member"), ENama);
    form->addRow(QStringLiteral("Tanggal Jual"), EtglJual);
    form->addRow(QStringLiteral("Tanggal Bayar"), TglBayar);
    form->addRow(QStringLiteral("Total Nilai"), ENilai);
    form->addRow(QStringLiteral("Denda (%)"), Epdenda);
    form->addRow(QStringLiteral("Denda (Rp)"), Erpdenda);
    form->addRow(QStringLiteral("Total+Denda"), EtDenda);
    form->addRow(QStringLiteral("Terbayar"), ETerbayar);
    form->addRow(QStringLiteral("Nilai Bayar"), EBayar);
    form->addRow(QStringLiteral("Sisa"), ESisa);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = plainButton("BitBtn1", QStringLiteral("Simpan"), this);
    QPushButton *design = plainButton("BitBtn3", QStringLiteral("Desain Faktur"), this);
    QPushButton *close = plainButton("BitBtn2", QStringLiteral("&Keluar"), this);
    buttons->addWidget(save);
    buttons->addWidget(design);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 0);
    top->addWidget(DBGrid1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(1000, 420);

    connect(save, &QPushButton::clicked, this, &TFPembayaranJual::BitBtn1Click);
    connect(design, &QPushButton::clicked, this, &TFPembayaranJual::BitBtn3Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also follows a paste: the balance shown is always the amount shown.
    connect(EBayar, &QLineEdit::textChanged, this, &TFPembayaranJual::EBayarChange);
    // This reacts to textEdited rather than textChanged, so the setText done by
    // FormatThousandsEdit does not trigger it again; a lone "0" is left as it is.
    connect(EBayar, &QLineEdit::textEdited, this, [this] {
        if (EBayar->text() != u"0")
            mainState().FormatThousandsEdit(EBayar);
    });
    // A new payment date can change the late fee, so the terms and Sisa are recomputed.
    connect(TglBayar, &QDateEdit::dateChanged, this, &TFPembayaranJual::showTerms);
    auto *order = new EnterOrder(this, {TglBayar, EBayar});
    // Enter in Nilai Bayar saves at once, the same as clicking Simpan.
    order->onEnter(EBayar, [this] { BitBtn1Click(); });
    // Until this first call m_terms holds default values, and Sisa would be computed from them.
    showTerms();
    focusField(EBayar);
}

void TFPembayaranJual::showTerms()
{
    // The terms depend on the sale, the late-fee option and the date, and give the percent, the
    // fine, the total with fine and the amount owed that Balance subtracts from.
    m_terms = instalmentTerms(m_sale, mainState().OptLateFee, TglBayar->date());
    ENilai->setText(amountText(m_sale.charged));
    Epdenda->setText(plainNumberText(m_terms.percent));
    Erpdenda->setText(amountText(m_terms.fine));
    EtDenda->setText(amountText(m_terms.totalWithFine));
    ETerbayar->setText(amountText(m_sale.paid));
    // It ends with EBayarChange because the amount owed may have moved with the fee.
    EBayarChange();
}

Money TFPembayaranJual::PaymentAmount() const
{
    // Text that fails to read counts as 0 here, so Sisa shows the full amount owed while typing;
    // BitBtn1Click refuses the same text with a message.
    return readNumber(EBayar->text(), {NumberForm::Typed}).value.value_or(Money());
}

Money TFPembayaranJual::Balance() const
{
    // E.g. owed 1,000,000 with 400,000 typed gives 600,000; typing more than is owed gives a
    // negative Sisa.
    return m_terms.owed - PaymentAmount();
}

void TFPembayaranJual::EBayarChange()
{
    ESisa->setText(amountText(Balance()));
}

void TFPembayaranJual::BitBtn1Click()
{
    // The text is read again here rather than through PaymentAmount, so bad text is refused with a
    // message instead of being taken as 0.
    const NumberReading typed = readNumber(EBayar->text(), {NumberForm::Typed});
    if (typed.problem != NumberProblem::None) {
        dialogs().warning(numberRefusal(typed.problem, QStringLiteral("Nilai Bayar")));
        return;
    }
    // Zero and negative amounts stop with a notice before any confirmation.
    if (PaymentAmount() <= Money()) {
        dialogs().information(QStringLiteral("Nilai Bayar masih kosong!"));
        return;
    }
    if (!dialogs().confirm(
            QStringLiteral("Yakin Simpan Pembayaran Penjualan dengan Nomor Jual \"%1\" ?")
                .arg(m_sale.number)))
        return;
    MainState &s = mainState();
    PaidSale paid;
    // The amount is read once more inside the write; when runWrite returns false, nothing after it
    // runs.
    const bool paidIn = runWrite([&] {
        paid = payInstalment(StockContext::forSave(s, this), m_sale.number, TglBayar->date(),
                             PaymentAmount(), s.OptLateFee);
    });
    if (!paidIn)
        return;
    s.SalesChanged = true;
    // paymentSaved is emitted before the print question and accept, so the opener reloads even if
    // the note is declined or fails.
    Q_EMIT paymentSaved(m_sale.number);
    if (dialogs().confirm(QStringLiteral("Cetak Nota Pembayaran?")))
        printNote(paid);
    accept();
}

void TFPembayaranJual::printNote(const PaidSale &paid)
{
    MainState &s = mainState();
    // The before and after figures come from paid, as payInstalment reported them, while the fine
    // and the total with fine come from m_terms for the same date.
    InstalmentNote note{m_sale.number,    paid.paymentId, s.UserName,
                        TglBayar->date(), ENama->text(),  m_sale.dueDate,
                        m_sale.charged,   m_terms.fine,   m_terms.totalWithFine,
                        paid.owedBefore,  paid.amount,    paid.owedAfter,
                        noteItems(s.CN1, m_sale.number)};
    try {
        const ReceiptLayout layout = ReceiptLayout::of(s, false);
        printCollectionNote(s, InstalmentTemplate, instalmentReportData(note, layout),
                            instalmentNoteLines(layout, note), this);
    } catch (const std::exception &e) {
        // The payment is stored; only its note failed.
        dialogs().warning(QString::fromStdString(e.what()));
    }
}

void TFPembayaranJual::BitBtn3Click()
{
    MainState &s = mainState();
    InstalmentNote sample;
    sample.number = m_sale.number;
    sample.items = noteItems(s.CN1, m_sale.number);
    Report::design(InstalmentTemplate, instalmentReportData(sample, ReceiptLayout::of(s, false)),
                   this);
}

TFPembayaranJual *openSalePayment(qint64 number, QWidget *parent)
{
    MainState &s = mainState();
    if (!s.CanTakeSalePayment) {
        dialogs().warning(QStringLiteral("Anda tidak punya hak akses Bayar Piutang!"));
        return nullptr;
    }
    // The checks run in order: right, existence, replaced, paid up. Each one stops with its own
    // message and returns null, which callers test before connecting.
    const std::optional<CreditSale> sale = readCreditSale(s.CN1, number);
    if (!sale) {
        dialogs().warning(QStringLiteral("Nomor Jual %1 tidak ditemukan!").arg(number));
        return nullptr;
    }
    if (sale->replaced()) {
        dialogs().warning(
            QStringLiteral("Penjualan No. %1 sudah diedit atau dibatalkan, tidak bisa dibayar!")
                .arg(number));
        return nullptr;
    }
    if (sale->paidUp()) {
        dialogs().information(
            QStringLiteral("Pembayaran Nomor Jual \"%1\" Sudah Lunas!").arg(number));
        return nullptr;
    }
    // Through the opener, so that logout, a restore and exit close it first.
    return static_cast<TFPembayaranJual *>(mainState().OpenWindow(
        OpenWay::Plain, {}, [&] { return new TFPembayaranJual(*sale, parent); }));
}
