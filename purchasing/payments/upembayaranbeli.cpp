/*
 * A dialog for one payment on a credit purchase. The constructor reads the purchase once and shows
 * its total, the amount paid and the balance. Typing in EBayar refreshes the balance. The save
 * checks the typed amount, asks for confirmation and hands the amount to savePayment, which checks
 * the purchase again under a lock. Only after a successful save does it set PurchasesChanged, emit
 * paymentSaved and close with accept.
 */
#include "upembayaranbeli.h"

#include "Clock.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "SupplierPayment.h"
#include "TitleBar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Builds a read-only field under the given object name; amounts are right-aligned and text fields
// are not.
QLineEdit *shown(const char *name, const QString &text, bool amount = true)
{
    auto *edit = named(new QLineEdit(text), name);
    edit->setReadOnly(true);
    if (amount)
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

// "#,###", "0" for nothing.
QString amountText(Money value)
{
    return value.isZero() ? u"0"_qs : value.toDisplay();
}

} // namespace

TFPembayaranBeli::TFPembayaranBeli(qint64 nobeli, QWidget *parent)
    : QDialog(parent), m_nobeli(nobeli)
{
    setObjectName(u"FPembayaranBeli"_qs);
    setWindowTitle(u"Pembayaran Pembelian"_qs);
    setMinimumWidth(titleBarWidth(*this)); // its fields alone would cut the title
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // This read is unlocked and only for display. A missing purchase leaves m_total and
    // m_paidSoFar at their defaults, so every amount field shows 0.
    const std::optional<PurchaseToPay> purchase = readPurchaseToPay(mainState().CN1, nobeli);
    if (purchase) {
        m_total = purchase->total;
        m_paidSoFar = purchase->paid;
    }
    ENobeli = shown("ENobeli", QString::number(nobeli), false);
    ENama = shown("ENama", purchase ? purchase->supplierName : QString(), false);
    ETglBeli = shown("ETglBeli",
                     purchase ? dateText(purchase->tglbeli, DayFormat)
                              : QString(),
                     false);
    ENilai = shown("ENilai", amountText(m_total));
    ETerbayar = shown("ETerbayar", amountText(m_paidSoFar));
    // The balance is paid minus total: a total of 500000 with 200000 paid shows -300000.
    ESisa = shown("ESisa", amountText(m_paidSoFar - m_total));
    EBayar = named(new QLineEdit(u"0"_qs), "EBayar");
    EBayar->setAlignment(Qt::AlignRight);
    TglBayar = named(new QDateEdit(Clock::now().date()), "TglBayar");
    TglBayar->setCalendarPopup(true);

    auto *form = new QFormLayout(this);
    form->addRow(u"No. Beli"_qs, ENobeli);
    form->addRow(u"Nama Supplier"_qs, ENama);
    form->addRow(u"Tgl Beli"_qs, ETglBeli);
    form->addRow(u"Nilai Beli"_qs, ENilai);
    form->addRow(u"Terbayar"_qs, ETerbayar);
    form->addRow(u"Sisa"_qs, ESisa);
    form->addRow(u"Nilai Bayar"_qs, EBayar);
    form->addRow(u"Tgl Bayar"_qs, TglBayar);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = plainButton("BitBtn1", u"Simpan"_qs, this);
    QPushButton *close = plainButton("BtnKeluar", u"&Keluar"_qs, this);
    buttons->addWidget(save);
    buttons->addWidget(close);
    form->addRow(buttons);
    connect(save, &QPushButton::clicked, this, &TFPembayaranBeli::BitBtn1Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(EBayar, &QLineEdit::textEdited, this, &TFPembayaranBeli::EBayarKeyUp);
    EBayar->installEventFilter(this);
    TglBayar->installEventFilter(this);
    EBayar->setFocus();
    EBayar->selectAll();
}

Money TFPembayaranBeli::PaymentAmount() const
{
    // Text that does not read as a number gives a default Money, so Remaining and the save's
    // amount check see no amount.
    return readNumber(EBayar->text(), {NumberForm::Typed}).value.value_or(Money());
}

Money TFPembayaranBeli::Remaining() const
{
    // Example: total 500000, paid 200000 and 100000 typed give -200000. The value reaches 0 when
    // the purchase is settled and goes positive when it is overpaid.
    return m_paidSoFar + PaymentAmount() - m_total;
}

void TFPembayaranBeli::EBayarKeyUp()
{
    // The starting lone "0" is left as it is; any other text is regrouped into thousands before
    // the balance is recomputed from the reformatted text.
    if (EBayar->text() != u"0")
        mainState().FormatThousandsEdit(EBayar);
    ESisa->setText(amountText(Remaining()));
}

bool TFPembayaranBeli::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in the amount moves focus to the date, and in the date it saves;
        // returning true keeps the key from reaching the dialog itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == EBayar)
                TglBayar->setFocus();
            else
                BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFPembayaranBeli::BitBtn1Click()
{
    // A badly formed value is refused with its reason before the zero check, which would otherwise
    // treat it as an empty amount.
    const NumberReading typed = readNumber(EBayar->text(), {NumberForm::Typed});
    if (typed.problem != NumberProblem::None) {
        dialogs().warning(numberRefusal(typed.problem, u"Nilai Bayar"_qs));
        return;
    }
    if (PaymentAmount() <= Money(0)) {
        dialogs().information(u"Nilai Bayar masih kosong!"_qs);
        return;
    }
    if (!dialogs().confirm(
            QStringLiteral("Yakin Simpan Pembayaran Pembelian dengan Nomor Beli \"%1\" ?")
                .arg(m_nobeli)))
        return;
    try {
        // savePayment refuses again, with nothing written, if the purchase was settled, edited or
        // cancelled after this dialog read it.
        savePayment(mainState().CN1, PurchaseContext::forSave(this), m_nobeli, TglBayar->date(),
                    PaymentAmount());
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // These steps follow only a stored payment: the flag marks purchases as changed, and the
    // signal lets an open list of purchases refresh.
    mainState().PurchasesChanged = true;
    Q_EMIT paymentSaved(m_nobeli);
    dialogs().information(u"Data berhasil disimpan. Informasi Pelunasan Pembelian bisa dilihat "
                          "di Data Pelunasan"_qs);
    accept();
}

TFPembayaranBeli *openPaymentDialog(qint64 nobeli, QWidget *parent)
{
    // Through the opener, so that logout, a restore and exit close it first.
    return static_cast<TFPembayaranBeli *>(mainState().OpenWindow(
        OpenWay::Plain, {}, [&] { return new TFPembayaranBeli(nobeli, parent); }));
}
