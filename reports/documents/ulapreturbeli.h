#pragma once

#include "ReportPages.h"

// The report of the lines of purchase returns.
class TFLapReturBeli : public DetailPage {
    Q_OBJECT
public:
    explicit TFLapReturBeli(QWidget *parent = nullptr);
};
