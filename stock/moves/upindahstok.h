#pragma once

#include "Money.h"
#include "StockMove.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Pindah Stok": the direction and amount of a move between the shop and the warehouse part
// of one item. Only "Simpan" with an amount within the source side gives a move; "Batal" and
// closing the window give an amount of 0. The dialog writes nothing.
class TFPindahStok final : public QDialog {
    Q_OBJECT
public:
    explicit TFPindahStok(QWidget *parent = nullptr);

    QLineEdit *ek; // item code
    QLineEdit *en; // item name
    QLabel *lt;    // shop stock
    QLabel *lg;    // warehouse stock
    QLabel *Lts;   // total stock
    QComboBox *cbpindah;
    QLineEdit *ejml;
    QPushButton *BitBtn1; // "Simpan"
    QPushButton *BitBtn2; // "Batal"

    // Fills the item's fields; the limits are its shop and warehouse stock.
    void setItem(const QString &code, const QString &name, Money total, Money warehouse);

    // The amount to move once the dialog closed; 0 for no move.
    Money amount() const { return m_amount; }
    MoveDirection direction() const;

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Money m_shop;
    Money m_warehouse;
    Money m_amount;
};
