#pragma once

#include "BalanceCard.h"
#include "ReportData.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

// "Kartu Saldo": the stock-value snapshots of the period's stock documents in save order,
// recalculated from a chosen snapshot by whoever holds the right.
class KartuSaldoPage : public QWidget {
    Q_OBJECT
public:
    explicit KartuSaldoPage(QWidget *parent = nullptr);

    QDateEdit *Tglsaldo1;
    QDateEdit *tglsaldo2;
    QPushButton *BTampilSales4; // Tampil
    QPushButton *BCetakSales2;  // Cetak
    QPushButton *BDesainSales2; // Desain
    QPushButton *BitBtn7;       // Export To Excel
    QPushButton *Button1;       // Hitung Ulang Mulai Dari
    QLineEdit *Edit1;           // the "Saldo" to start from
    QTableView *DBGrid3;

    void BTampilSales4Click();
    void BCetakSales2Click();
    void BDesainSales2Click();
    void BitBtn7Click();
    void Button1Click();

    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    SqlGridModel *m_model;
};
