#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

// "SAMAKAN HARGA BELI DI DATA PENJUALAN": gives the sales lines of one item over a period a
// corrected cost, so profit figures rest on it. The opener fills the code and the name.
class TFupdatehargabeli final : public QDialog {
    Q_OBJECT
public:
    explicit TFupdatehargabeli(QWidget *parent = nullptr);

    QLineEdit *ekode;
    QLineEdit *enama;
    QDateEdit *tgl1;
    QDateEdit *tgl2;
    QLineEdit *Edit2;     // the cost in whole rupiah
    QPushButton *Button1; // "Simpan"

    void Button1Click();
};
