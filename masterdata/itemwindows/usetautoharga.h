#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Auto Set Harga": the quantities from which price levels 2 to 5 apply, for one item, its
// category, its sub-category or the items of both. The opener fills the item fields, the
// edits and the labels.
class TFsetAutoHarga final : public QDialog {
    Q_OBJECT
public:
    explicit TFsetAutoHarga(QWidget *parent = nullptr);

    QString ItemCode;
    QString ItemCategory;
    QString ItemSubcategory;

    std::array<QLineEdit *, 4> Edit; // Edit1 .. Edit4: levels 2 to 5
    std::array<QLabel *, 4> L;       // l2, L3, L4, L5: the level's price
    QCheckBox *ckategori;
    QCheckBox *Csub;
    QPushButton *BitBtn7; // "&Simpan"

    void BitBtn7Click();
};
