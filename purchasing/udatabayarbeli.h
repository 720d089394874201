#pragma once

#include "DocumentBrowser.h"

// "Data Pembayaran Pembelian": supplier payments by payment date with their purchase and
// supplier; a payment is cancelled (with the purchase right) and the list printed.
class TFDataBayarBeli final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataBayarBeli(QWidget *parent = nullptr);

    QPushButton *BitBtn1; // "&Refresh"

protected:
    void deleteDocument(qint64 id) override;
    bool mayChange() const override;
};
