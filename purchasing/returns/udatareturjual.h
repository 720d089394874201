#pragma once

#include "DocumentBrowser.h"

// "Data Return Penjualan": sales returns by period with their sale, member and lines; it
// only lists.
class TFDataReturJual final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataReturJual(QWidget *parent = nullptr);
};
