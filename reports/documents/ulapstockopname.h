#pragma once

#include "LapDokumenViews.h"
#include "ReportPages.h"

class QStatusBar;
class QTabWidget;

// The stock count differences per item.
class StockCountGlobalPage : public QWidget {
    Q_OBJECT
public:
    explicit StockCountGlobalPage(const ReportPeriod &period, QWidget *parent = nullptr);

    QDateEdit *t1;
    QDateEdit *t2;
    QPushButton *Tampil;
    QTableView *DBGrid2;
    QStatusBar *StatusBar1;

    void TampilClick();
    const SqlGridModel &model() const { return *m_model; }

private:
    StockCountGlobalView m_view;
    SqlGridModel *m_model;
};

// The stock count report: the counted lines of a month, and their differences per item.
class TFLapOpname : public QWidget {
    Q_OBJECT
public:
    explicit TFLapOpname(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    DetailPage *Detail;
    StockCountGlobalPage *Global;

protected:
    // The window shows its "Detail" page each time it is shown.
    void showEvent(QShowEvent *event) override;
};
