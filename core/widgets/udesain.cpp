/*
 * Builds the two-button template chooser: the first button sets InvoiceChosen and accepts, the
 * second rejects.
 */
#include "udesain.h"

#include "NamedWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>

TFdesain::TFdesain(const QString &first, const QString &second, QWidget *parent)
    : QDialog(parent), Button1(button("Button1", first)), Button2(button("Button2", second))
{
    setObjectName(u"Fdesain"_qs);
    setWindowTitle(u"Desain Faktur"_qs);
    auto *row = new QHBoxLayout(this);
    for (QPushButton *b : {Button1, Button2}) {
        // Neither button becomes the default, so Enter picks no template by itself.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(Button1, &QPushButton::clicked, this, [this] {
        InvoiceChosen = true;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}
