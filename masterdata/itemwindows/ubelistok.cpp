/*
 * Runs the "Pembelian" dialog: a SupplierChoice ties the editable supplier combo to the name
 * label, and the "..." button opens TFListSupplier to choose one. OK checks the supplier and then
 * the quantity before setting Quantity and Confirmed and accepting. Enter moves from the combo to
 * the quantity, and on the quantity it acts as OK.
 */
#include "ubelistok.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PostingQuantity.h"
#include "SupplierChoice.h"
#include "ulistsupplier.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFBelistok::TFBelistok(QWidget *parent)
    : QDialog(parent), ComboBox1(named(new QComboBox, "ComboBox1")),
      BitBtn3(plainButton("BitBtn3", QStringLiteral("..."), this)),
      Label2(named(new QLabel, "Label2")), Edit1(named(new QLineEdit, "Edit1")),
      BitBtn1(plainButton("BitBtn1", QStringLiteral("OK"), this)),
      BitBtn2(plainButton("BitBtn2", QStringLiteral("&Batal"), this))
{
    setObjectName(QStringLiteral("FBelistok"));
    setWindowTitle(QStringLiteral("Pembelian"));
    ComboBox1->setEditable(true);
    BitBtn3->setFixedWidth(32);
    m_supplier = new SupplierChoice(mainState().CN1, ComboBox1, Label2);

    auto *supplier = new QHBoxLayout;
    supplier->addWidget(ComboBox1, 1);
    supplier->addWidget(BitBtn3);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kode Supplier"), supplier);
    form->addRow(QStringLiteral("Nama Supplier"), Label2);
    form->addRow(QStringLiteral("Jumlah Stok"), Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtn3, &QPushButton::clicked, this, &TFBelistok::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFBelistok::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a supplier from the combo's list moves straight on to the quantity.
    connect(ComboBox1, &QComboBox::activated, this, [this] { focusField(Edit1); });
    (new EnterOrder(this, {ComboBox1, Edit1}))->onEnter(Edit1, [this] { BitBtn1Click(); });
}

QString TFBelistok::supplierCode() const
{
    return m_supplier->code();
}

void TFBelistok::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base show so it lands on the now visible quantity edit.
    focusField(Edit1);
}

void TFBelistok::BitBtn3Click()
{
    TFListSupplier picker(this);
    picker.exec();
    // An empty code, as after cancelling the picker, keeps the supplier chosen before.
    if (!picker.SupplierCode.isEmpty())
        m_supplier->choose(picker.SupplierCode, picker.SupplierName);
    focusField(Edit1);
}

void TFBelistok::BitBtn1Click()
{
    if (supplierCode().isEmpty()) {
        dialogs().warning(QStringLiteral("Kode Supplier belum dipilih!"));
        focusField(ComboBox1);
        return;
    }
    // false: a purchase of 0 is refused with its own message.
    const PostingQuantity quantity = readPostingQuantity(Edit1->text(), false);
    if (!quantity.value) {
        dialogs().warning(quantity.refusal);
        focusField(Edit1);
        return;
    }
    // Quantity is set before Confirmed and accept(); closing with Batal or the window frame leaves
    // Confirmed false.
    Quantity = *quantity.value;
    Confirmed = true;
    accept();
}
