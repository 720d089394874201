#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Tambah Deposit": the amount by which a member's deposit is raised ("+") or lowered
// ("-"). The opener fills Edit1 and Edit2, shows it modally and reads DepositAmount: "0"
// while nothing was confirmed, else the sign and the digits ("-25000").
class TFTambahDP final : public QDialog {
    Q_OBJECT
public:
    explicit TFTambahDP(QWidget *parent = nullptr);

    QString DepositAmount = QStringLiteral("0");

    QLineEdit *Edit1; // "ID"
    QLineEdit *Edit2; // "Nama"
    QComboBox *ComboBox1;
    QLineEdit *Edit3; // "Nominal Deposit"
    QPushButton *BitBtn1;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
