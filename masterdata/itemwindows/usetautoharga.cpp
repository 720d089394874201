/*
 * Collects four minimum quantities, one for each of price levels 2 to 5, and stores them with
 * setTierThresholds for the item code, category and sub-category the opener has set. The two check
 * boxes choose the scope through thresholdScope. Saving stops at the first edit that is empty or
 * is not a plain number, and focuses that edit. The dialog accepts only after the store succeeds;
 * a database error keeps it open.
 */
#include "usetautoharga.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "TierThresholds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFsetAutoHarga::TFsetAutoHarga(QWidget *parent)
    : QDialog(parent), ckategori(checkBox("ckategori", u"Berlaku Satu Kategori"_qs)),
      Csub(checkBox("Csub", u"Berlaku Satu Sub Kategori"_qs)),
      BitBtn7(plainButton("BitBtn7", u"&Simpan"_qs, this))
{
    setObjectName(u"FsetAutoHarga"_qs);
    setWindowTitle(u"Auto Set Harga"_qs);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"Jumlah Minimal"_qs), 0, 1);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        Edit[i] = named(new QLineEdit, u"Edit"_qs + n);
        Edit[i]->setAlignment(Qt::AlignRight);
        // The first label is named "l2" and the rest "L3" to "L5", so the names are not uniform
        // across the four rows.
        L[i] = named(new QLabel(u"Harga Jual "_qs + QString::number(i + 2)),
                     (i == 0 ? u"l"_qs : u"L"_qs) + QString::number(i + 2));
        grid->addWidget(L[i], i + 1, 0);
        grid->addWidget(Edit[i], i + 1, 1);
    }
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(ckategori);
    box->addWidget(Csub);
    box->addWidget(BitBtn7);
    connect(BitBtn7, &QPushButton::clicked, this, &TFsetAutoHarga::BitBtn7Click);
    new EnterOrder(this, {Edit[0], Edit[1], Edit[2], Edit[3], ckategori, Csub, BitBtn7});
}

void TFsetAutoHarga::BitBtn7Click()
{
    std::array<Money, 4> thresholds;
    for (int i = 0; i < 4; ++i) {
        // An empty edit is refused rather than read as zero, so every level must be filled, with 0
        // for an unused one.
        if (Edit[i]->text().trimmed().isEmpty()) {
            dialogs().information(u"Jumlah harus diisi, (isikan 0 jika tidak dipakai)"_qs);
            Edit[i]->setFocus();
            return;
        }
        // Digits and ".", as the items window's threshold edits take them.
        const NumberReading reading = readNumber(Edit[i]->text(), {NumberForm::Plain});
        if (!reading.value) {
            dialogs().warning(numberRefusal(reading.problem, u"Jumlah Minimal"_qs));
            Edit[i]->setFocus();
            return;
        }
        thresholds[i] = *reading.value;
    }
    try {
        setTierThresholds(mainState().CN1,
                          thresholdScope(ckategori->isChecked(), Csub->isChecked()),
                          {ItemCode, ItemCategory, ItemSubcategory}, thresholds);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    accept();
}
