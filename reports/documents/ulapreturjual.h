#pragma once

#include "ReportPages.h"

// The report of the lines of sales returns.
class TFLapReturJual : public DetailPage {
    Q_OBJECT
public:
    explicit TFLapReturJual(QWidget *parent = nullptr);
};
