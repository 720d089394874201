#pragma once

#include "PaymentDraft.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Total Nilai": the payment of one sale. The cashier adds payment lines by method, a
// donation, may put the change into the member's deposit and sets the receipt switches;
// the sales window fills it before and reads it after. It writes nothing of the sale.
class TFBayar final : public QDialog {
    Q_OBJECT
public:
    explicit TFBayar(QWidget *parent = nullptr);

    QLabel *lblNilai;
    QLabel *LblID;
    QLabel *LblNama;
    QLabel *Lblsaldo;
    QLineEdit *enowa;
    QComboBox *cbvia;
    QPushButton *Button2; // "+" method
    QPushButton *Button3; // "-" method
    QLineEdit *Edit4;     // amount
    QPushButton *BitBtn1; // add line
    QPushButton *BitBtn3; // remove line
    QTableWidget *StringGrid1;
    QCheckBox *CheckBox2; // "Enter Langsung Simpan"
    QLabel *panel2;       // paid total
    QLineEdit *Edit3;     // donation
    QLabel *lblSisa;
    QCheckBox *CheckBox1; // change into the deposit
    QLineEdit *esisa;
    QCheckBox *cprint;
    QCheckBox *Cwa;
    QCheckBox *c2x;
    QPushButton *BitBtn2; // "&Simpan"

    PaymentDraft Draft;
    bool Confirmed = false;

    // The amounts handed in by the sales window, shown at once.
    void setAmounts(Money saleTotal, Money depositBalance, Money donation);
    // The payment lines of the sale being edited: the cashier changes only what changed.
    void setPayments(const QList<PaymentLine> &lines);
    // Ticks "Masukkan Sisa Ke Saldo Member" with the amount, at most the change there is.
    void keepChange(Money amount);
    // What the cashier confirmed.
    SalePayment payment() const;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RecalcPayment();
    void fillGrid();
    QWidget *buildPayment();
    QWidget *buildRemainder();
};
