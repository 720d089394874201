#pragma once

#include "DocumentBrowser.h"

// "Data Stock Opname": saved stock counts by period, to look at only: a count moved
// stock, so it is never reopened or deleted.
class TFDataStockOpname final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataStockOpname(QWidget *parent = nullptr);
};
