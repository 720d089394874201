#pragma once

#include "LapPindahViews.h"
#include "ReportPages.h"

class QTabWidget;

// The transfer report: per item and per line.
class TFLapPindah : public QWidget {
    Q_OBJECT
public:
    explicit TFLapPindah(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    GlobalPage *Global;
    DetailPage *Detil;

    // Entering "DETIL" shows it at once.
    void PageControl1Change(int index);
};
