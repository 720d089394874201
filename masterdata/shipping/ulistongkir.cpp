/*
 * Runs the "List Ongkir" dialog: two CostTab pages price a parcel from the POS or JNE rates, and a
 * manual page takes a typed cost and a courier from a stored list. Every page's OK goes through
 * take, which fills the public result fields and accepts; cancel rejects and leaves Accepted
 * false. Each time the dialog is shown, the courier list is reloaded from topsi, and adding or
 * removing a courier rewrites the whole stored list.
 */
#include "ulistongkir.h"

#include "CostTab.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ShippingCost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFListOngkir::TFListOngkir(QWidget *parent)
    : QDialog(parent), PageControl1(named(new QTabWidget, "PageControl1")),
      TabPos(new CostTab(QStringLiteral("POS"),
                         {{u"eCariKota"_qs, u"eCarikec"_qs, u"Ecaripos"_qs}, u"DBGrid1"_qs,
                          u"ComboBox1"_qs, u"Erp"_qs, u"Erp2"_qs, u"Eberat"_qs, u"Etotal"_qs,
                          u"BitBtn1"_qs, u"BitBtn2"_qs})),
      TabJne(new CostTab(QStringLiteral("JNE"),
                         {{u"eCariKota1"_qs, u"eCarikec1"_qs, u"Ecaripos1"_qs}, u"DBGrid2"_qs,
                          u"ComboBox2"_qs, u"Erp1"_qs, QString(), u"Eberat1"_qs, u"Etotal1"_qs,
                          u"BitBtn3"_qs, u"BitBtn4"_qs})),
      ComboBox3(named(new QComboBox, "ComboBox3")),
      BitBtn5(plainButton("BitBtn5", QStringLiteral("+"), this)),
      BitBtn6(plainButton("BitBtn6", QStringLiteral("-"), this)),
      Edit1(named(new QLineEdit, "Edit1")), Edit2(named(new QLineEdit, "Edit2")),
      BitBtn7(plainButton("BitBtn7", QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("FListOngkir"));
    setWindowTitle(QStringLiteral("List Ongkir"));
    resize(900, 520);
    PageControl1->addTab(TabPos, QStringLiteral("POS"));
    PageControl1->addTab(TabJne, QStringLiteral("JNE"));
    PageControl1->addTab(buildManualTab(), QStringLiteral("MANUAL"));
    PageControl1->setCurrentWidget(TabPos);
    (new QVBoxLayout(this))->addWidget(PageControl1);

    for (CostTab *tab : {TabPos, TabJne}) {
        connect(tab->BtnOk, &QPushButton::clicked, this, [this, tab] {
            // CostText is whatever the tab's total edit shows, the service is the tab's chosen
            // service and the courier is the tab's own.
            take(tab->Etotal->text(), tab->ComboBox->currentText(), tab->courier());
        });
        connect(tab->BtnBatal, &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(BitBtn5, &QPushButton::clicked, this, &TFListOngkir::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFListOngkir::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        // The manual page always reports the service "REGULAR"; the courier is the combo's text,
        // which may be typed and not listed.
        take(Edit1->text(), QStringLiteral("REGULAR"), ComboBox3->currentText());
    });
    for (QLineEdit *amount : {Edit1, Edit2}) {
        // Both amount edits are held to 15 characters and reformatted on every change.
        amount->setMaxLength(15);
        connect(amount, &QLineEdit::textChanged, this,
                [amount] { mainState().FormatThousandsEdit(amount); });
    }
    // Enter in the courier moves to the cost with its text selected, and Enter in the cost acts as
    // OK.
    connect(ComboBox3->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        Edit1->setFocus(Qt::TabFocusReason);
        Edit1->selectAll();
    });
    connect(Edit1, &QLineEdit::returnPressed, BitBtn7, &QPushButton::click);
}

QWidget *TFListOngkir::buildManualTab()
{
    ComboBox3->setEditable(true);
    // NoInsert keeps a typed courier out of the list, so couriers reach the stored list only
    // through BitBtn5.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *courier = new QHBoxLayout;
    courier->addWidget(ComboBox3, 1);
    courier->addWidget(BitBtn5);
    courier->addWidget(BitBtn6);
    form->addRow(QStringLiteral("KURIR"), courier);
    form->addRow(QStringLiteral("ONGKOS"), Edit1);
    form->addRow(QStringLiteral("BERAT"), Edit2);
    form->addRow(BitBtn7);
    return page;
}

void TFListOngkir::setWeightGrams(const QString &grams)
{
    // All three pages start from the same grams, whichever one the cashier uses.
    TabPos->Eberat->setText(grams);
    TabJne->Eberat->setText(grams);
    Edit2->setText(grams);
}

void TFListOngkir::showEvent(QShowEvent *event)
{
    // FormShow runs on every show, not only the first.
    QDialog::showEvent(event);
    FormShow();
}

void TFListOngkir::FormShow()
{
    TabPos->eCariKota->setFocus();
    // Clearing first keeps the list from doubling on a later show; a database error leaves it
    // empty and shows the message.
    ComboBox3->clear();
    try {
        ComboBox3->addItems(loadCouriers(mainState().CN1));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // No courier is preselected, so the manual page opens blank.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->clearEditText();
}

void TFListOngkir::take(const QString &cost, const QString &service, const QString &courier)
{
    // The result fields are set before accept() ends the modal run.
    Accepted = true;
    CostText = cost;
    Service = service;
    Courier = courier;
    accept();
}

void TFListOngkir::storeCourierList()
{
    // The whole combo list is written in its order, so the stored list matches the combo exactly.
    QStringList couriers;
    for (int i = 0; i < ComboBox3->count(); ++i)
        couriers << ComboBox3->itemText(i);
    try {
        storeCouriers(mainState().CN1, couriers);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFListOngkir::BitBtn5Click()
{
    const auto name = dialogs().inputText(QStringLiteral("Masukkan EXPEDISI Baru "),
                                          QStringLiteral("EXPEDISI"));
    // A cancelled, empty or already listed name (same case) changes nothing, so no duplicate is
    // added.
    if (!name || name->isEmpty()
        || ComboBox3->findText(*name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    ComboBox3->addItem(*name);
    storeCourierList();
}

void TFListOngkir::BitBtn6Click()
{
    // Only a listed name is removed; a typed one that is not listed changes nothing.
    const int chosen =
        ComboBox3->findText(ComboBox3->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (chosen < 0)
        return;
    ComboBox3->removeItem(chosen);
    storeCourierList();
}
