/*
 * Offers a modal choice between the two design templates. "Faktur Jual" sets Faktur and accepts,
 * "Surat Jalan" rejects, and closing the dialog also leaves Faktur false.
 */
#include "udesain.h"

#include "NamedWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>

TFdesain::TFdesain(QWidget *parent)
    : QDialog(parent), BtnFaktur(button("BtnFaktur", QStringLiteral("Faktur Jual"))),
      BtnSuratJalan(button("BtnSuratJalan", QStringLiteral("Surat Jalan")))
{
    setObjectName(QStringLiteral("FDesain"));
    setWindowTitle(QStringLiteral("Desain Faktur"));
    auto *layout = new QHBoxLayout(this);
    for (QPushButton *b : {BtnFaktur, BtnSuratJalan}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(BtnFaktur, &QPushButton::clicked, this, [this] {
        Faktur = true;
        accept();
    });
    connect(BtnSuratJalan, &QPushButton::clicked, this, &QDialog::reject);
}
