/*
 * A dialog that asks for the direction and amount of a move for one item, which the caller fills
 * with setItem and reads back through amount() and direction() once it closes. "Simpan" parses the
 * typed amount and checks it with moveRefusal against the shop and warehouse figures from setItem.
 * It accepts only when both steps pass. "Batal" resets the amount to 0 and rejects. The saved move
 * itself is made and checked again by moveStockPlace.
 */
#include "upindahstok.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "PostingQuantity.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Display fields are read-only and take no focus, so neither Tab nor a click lands in them.
QLineEdit *shownOnly(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TFPindahStok::TFPindahStok(QWidget *parent)
    : QDialog(parent), ek(shownOnly("ek")), en(shownOnly("en")), lt(named(new QLabel, "lt")),
      lg(named(new QLabel, "lg")), Lts(named(new QLabel, "Lts")),
      cbpindah(named(new QComboBox, "cbpindah")),
      ejml(named(new QLineEdit(QStringLiteral("0")), "ejml")),
      BitBtn1(plainButton("BitBtn1", QStringLiteral("Simpan"), this)),
      BitBtn2(plainButton("BitBtn2", QStringLiteral("Batal"), this))
{
    setObjectName(QStringLiteral("FPindahStok"));
    setWindowTitle(QStringLiteral("Pindah Stok"));
    cbpindah->addItems(moveDirectionTexts());
    // The validator allows only digits, dots and commas, and readPostingQuantity does the actual
    // parsing.
    ejml->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_qs), this));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kode Barang"), ek);
    form->addRow(QStringLiteral("Nama Barang"), en);
    form->addRow(QStringLiteral("Stok Toko"), lt);
    form->addRow(QStringLiteral("Stok Gudang"), lg);
    form->addRow(QStringLiteral("Total Stok"), Lts);
    form->addRow(QStringLiteral("PindahStok"), cbpindah);
    form->addRow(QStringLiteral("Jumlah"), ejml);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFPindahStok::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFPindahStok::BitBtn2Click);
    (new EnterOrder(this, {cbpindah, ejml}))->onEnter(ejml, [this] { BitBtn1Click(); });
}

void TFPindahStok::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the amount each time the dialog shows, after the base handling.
    focusField(ejml);
}

void TFPindahStok::setItem(const QString &code, const QString &name, Money total, Money warehouse)
{
    // The shop part is derived from total minus warehouse. For example, a total of 10 with 4 in
    // the warehouse gives a shop of 6.
    m_shop = total - warehouse;
    m_warehouse = warehouse;
    ek->setText(code);
    en->setText(name);
    lt->setText(plainNumberText(m_shop));
    lg->setText(plainNumberText(m_warehouse));
    Lts->setText(plainNumberText(total));
}

MoveDirection TFPindahStok::direction() const
{
    // Index 1 is "Dari Toko Ke Gudang", and any other index, including -1 for an empty combo,
    // means WarehouseToShop.
    return cbpindah->currentIndex() == 1 ? MoveDirection::ShopToWarehouse
                                         : MoveDirection::WarehouseToShop;
}

void TFPindahStok::BitBtn1Click()
{
    const PostingQuantity typed =
        readPostingQuantity(ejml->text().isEmpty() ? u"0"_qs : ejml->text(), true);
    if (!typed.value) {
        dialogs().warning(typed.refusal);
        focusField(ejml);
        return;
    }
    // The check uses the figures from setItem, which can be out of date by the time the move is
    // saved, which is why moveStockPlace checks again under its lock.
    if (const auto refusal = moveRefusal(direction(), *typed.value, m_shop, m_warehouse)) {
        dialogs().warning(*refusal);
        focusField(ejml);
        return;
    }
    // m_amount changes only here and in BitBtn2Click, so a refused attempt leaves the earlier
    // value in place.
    m_amount = *typed.value;
    accept();
}

void TFPindahStok::BitBtn2Click()
{
    ejml->setText(QStringLiteral("0"));
    // Cancelling clears both the field and the amount.
    m_amount = Money();
    reject();
}
