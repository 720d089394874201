#pragma once

#include "Money.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

// "Pembayaran Pembelian": one supplier payment on a credit purchase. Open it with the
// purchase number; the purchases browser calls openPaymentDialog.
class TFPembayaranBeli final : public QDialog {
    Q_OBJECT
public:
    // Shows the purchase; a missing one leaves the fields empty and the save refuses.
    explicit TFPembayaranBeli(qint64 nobeli, QWidget *parent = nullptr);

    // The amount typed in "Nilai Bayar" (0 when it does not read as a number).
    Money PaymentAmount() const;
    // "Sisa": what was paid before plus this amount less the purchase total.
    Money Remaining() const;

    void BitBtn1Click();

Q_SIGNALS:
    // After a payment was stored, so a list of purchases can refresh itself.
    void paymentSaved(qint64 nobeli);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EBayarKeyUp();

    qint64 m_nobeli;
    Money m_total;
    Money m_paidSoFar;
    QLineEdit *ENobeli;
    QLineEdit *ENama;
    QLineEdit *ETglBeli;
    QLineEdit *ENilai;
    QLineEdit *ETerbayar;
    QLineEdit *ESisa;
    QLineEdit *EBayar;
    QDateEdit *TglBayar;
};

// Opens the payment dialog of the purchase on top of the main window without waiting.
TFPembayaranBeli *openPaymentDialog(qint64 nobeli, QWidget *parent = nullptr);
