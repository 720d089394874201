#pragma once

#include "ReportPages.h"

// The report of the lines of disposals.
class TFLapPembuangan : public DetailPage {
    Q_OBJECT
public:
    explicit TFLapPembuangan(QWidget *parent = nullptr);
};
