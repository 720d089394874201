#pragma once

#include "ReportPages.h"

class QTabWidget;

// The purchase report: per line and per item.
class TFLapBeli : public QWidget {
    Q_OBJECT
public:
    explicit TFLapBeli(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    DetailPage *Detil;
    GlobalPage *Global;
};
