#pragma once

#include "PaymentBrowser.h"

// "Data Pembayaran Pembelian": supplier payments by payment date with their purchase and
// supplier; a payment is cancelled (with the purchase right) and the list printed.
class TFDataBayarBeli final : public PaymentBrowser {
    Q_OBJECT
public:
    explicit TFDataBayarBeli(QWidget *parent = nullptr);

protected:
    void deleteDocument(qint64 id) override;
    bool mayChange() const override;
};
