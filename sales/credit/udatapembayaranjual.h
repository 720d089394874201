#pragma once

#include "PaymentBrowser.h"

// "Data Pembayaran Penjualan": instalments and settlements of credit sales by payment date
// with their sale and member; a collection is deleted whole (with the sale right) and the
// list printed.
class TFDataBayarJual final : public PaymentBrowser {
    Q_OBJECT
public:
    explicit TFDataBayarJual(QWidget *parent = nullptr);

protected:
    void deleteDocument(qint64 id) override;
    bool mayChange() const override;
};
