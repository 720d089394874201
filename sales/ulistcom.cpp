/*
 * Offers a choice of serial port in a small modal dialog. The port names come from a function
 * handed to the combo box, by default systemSerialPorts. The dialog accepts on its button or on
 * Enter in the combo box.
 */
#include "ulistcom.h"

#include "EnterOrder.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>

QStringList systemSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names << port.portName();
    return names;
}

TFListCom::TFListCom(QWidget *parent, std::function<QStringList()> ports)
    : QDialog(parent), ComboBox1(new RefreshingComboBox(std::move(ports))),
      BitBtn1(new QPushButton(QStringLiteral("&Pilih")))
{
    setObjectName(QStringLiteral("FListCom"));
    setWindowTitle(QStringLiteral("Pilih Com Port"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable with NoInsert: a typed path becomes the current text that chosenPort reads, but it
    // is never added to the listed ports.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(320);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Port"), ComboBox1);
    form->addRow(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    (new EnterOrder(this, {ComboBox1}))->onEnter(ComboBox1, [this] { accept(); });
}

QString TFListCom::chosenPort() const
{
    return ComboBox1->currentText().trimmed();
}
