#pragma once

#include "DocumentBrowser.h"

// "Data Return Pembelian": purchase returns by period with their lines; it only lists.
class TFDataReturBeli final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataReturBeli(QWidget *parent = nullptr);

    QLabel *Label8; // "Total Hutang = Rp 0"
};
