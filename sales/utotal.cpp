/*
 * Shows the figures of a finished sale: member ID and name, item count, amount due, amount paid
 * and what remains, each amount in a large bold panel. The opener calls fill with the values and
 * then shows the dialog. The deposit row stays hidden unless fill is told that change went into
 * the deposit. The button, Enter through the default button and F10 all accept the dialog.
 */
#include "utotal.h"

#include "NamedWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Every figure label gets the same 48-pixel bold font and right alignment, vertically centred in
// its panel.
QLabel *value(const char *name)
{
    auto *label = named(new QLabel, name);
    QFont f = label->font();
    f.setPixelSize(48);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Wraps one widget in a titled group box, giving each figure its own captioned frame.
QGroupBox *panel(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

} // namespace

TFTotal::TFTotal(QWidget *parent)
    : QDialog(parent), LblID(named(new QLabel, "LblID")), LblNama(named(new QLabel, "LblNama")),
      lblBarang(value("lblBarang")), lblNilai(value("lblNilai")), lblBayar(value("lblBayar")),
      lblSisa(value("lblSisa")), ldepo(named(new QLabel(u"Tambah Deposit Rp"_qs), "ldepo")),
      EDepo(named(new QLineEdit, "EDepo")), BitBtn1(button("BitBtn1", u"&Keluar (F10)"_qs))
{
    setObjectName(u"FTotal"_qs);
    setWindowTitle(u"Total Nilai"_qs);
    EDepo->setReadOnly(true);
    EDepo->setAlignment(Qt::AlignRight);
    // The deposit label and amount start hidden, and only fill makes them visible.
    ldepo->hide();
    EDepo->hide();
    auto *member = new QGroupBox;
    auto *m = new QGridLayout(member);
    m->addWidget(new QLabel(u"ID Member"_qs), 0, 0);
    m->addWidget(LblID, 0, 1);
    m->addWidget(new QLabel(u"Nama Member"_qs), 1, 0);
    m->addWidget(LblNama, 1, 1);
    auto *rest = new QWidget;
    auto *r = new QGridLayout(rest);
    r->setContentsMargins(0, 0, 0, 0);
    // The remainder spans both grid columns above the deposit label and its amount.
    r->addWidget(lblSisa, 0, 0, 1, 2);
    r->addWidget(ldepo, 1, 0);
    r->addWidget(EDepo, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(member);
    layout->addWidget(panel(u" Jumlah Barang"_qs, lblBarang));
    layout->addWidget(panel(u" Total Nilai"_qs, lblNilai));
    layout->addWidget(panel(u" Nilai Bayar"_qs, lblBayar));
    layout->addWidget(panel(u" Sisa"_qs, rest));
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // The shortcut belongs to the dialog itself, so F10 accepts whichever child has focus.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this, &QDialog::accept);
}

void TFTotal::fill(const QString &memberId, const QString &memberName, const QString &items,
                   Money amountDue, Money paid, Money remainder, bool toDeposit, Money deposit)
{
    LblID->setText(u": "_qs + memberId);
    LblNama->setText(u": "_qs + memberName);
    lblBarang->setText(items);
    lblNilai->setText(u"Rp "_qs + amountDue.toDisplay());
    lblBayar->setText(u"Rp "_qs + paid.toDisplay());
    // The remainder is shown net of the deposit. For example, a remainder of 5000 with a deposit
    // of 3000 shows 2000, while EDepo shows 3000.
    lblSisa->setText(u"Rp "_qs + (remainder - deposit).toDisplay());
    ldepo->setVisible(toDeposit);
    EDepo->setVisible(toDeposit);
    // EDepo is filled even when hidden, so its text always matches the deposit passed in.
    EDepo->setText(deposit.toDisplay());
}

void TFTotal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BitBtn1->setDefault(true); // Enter closes the window at once
    // Focus goes to the button on every show, so Enter reaches it first.
    BitBtn1->setFocus();
}
