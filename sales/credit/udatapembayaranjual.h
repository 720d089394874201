#pragma once

#include "DocumentBrowser.h"

// "Data Pembayaran Penjualan": instalments and settlements of credit sales by payment date
// with their sale and member; a collection is deleted whole (with the sale right) and the
// list printed.
class TFDataBayarJual final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataBayarJual(QWidget *parent = nullptr);

    QPushButton *BitBtn1; // "&Refresh"

protected:
    void deleteDocument(qint64 id) override;
    bool mayChange() const override;
};
