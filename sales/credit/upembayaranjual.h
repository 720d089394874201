#pragma once

#include "CreditSale.h"
#include "SaleInstalment.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QTableView;

// "Pembayaran Penjualan": one instalment of a credit sale with its late fee. Other windows
// open it with openSalePayment.
class TFPembayaranJual final : public QDialog {
    Q_OBJECT
public:
    explicit TFPembayaranJual(const CreditSale &sale, QWidget *parent = nullptr);

    // The amount "Nilai Bayar" shows (0 when it does not read as a number).
    Money PaymentAmount() const;
    // "Sisa": still owed after this amount, positive while owed.
    Money Balance() const;

    void BitBtn1Click();
    void BitBtn3Click();

    QLineEdit *ENoJual;
    QLineEdit *ENama;
    QLineEdit *EtglJual;
    QDateEdit *TglBayar;
    QLineEdit *ENilai;
    QLineEdit *Epdenda;
    QLineEdit *Erpdenda;
    QLineEdit *EtDenda;
    QLineEdit *ETerbayar;
    QLineEdit *EBayar;
    QLineEdit *ESisa;
    QTableView *DBGrid1;

Q_SIGNALS:
    // After the instalment was stored, so the opener's list can refresh itself.
    void paymentSaved(qint64 number);

private:
    void showTerms();
    void EBayarChange();
    void printNote(const PaidSale &paid);

    CreditSale m_sale;
    InstalmentTerms m_terms;
};

// Opens the payment window of the sale without waiting; nothing opens (with a message)
// without the right "Bayar Piutang", for a missing or replaced sale, or one paid up.
TFPembayaranJual *openSalePayment(qint64 number, QWidget *parent = nullptr);
