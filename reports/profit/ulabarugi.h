#pragma once

#include "LabaRugiPages.h"

class QTabWidget;

// Profit and loss: per item, per month, per note, per line and the shop's global account.
class TFLabaRugi : public QWidget {
    Q_OBJECT
public:
    explicit TFLabaRugi(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    ProfitItemPage *Periode;
    ProfitMonthPage *PerBulan;
    ProfitNotePage *PerNota;
    ProfitLinePage *PerTransaksi;
    ProfitGlobalPage *Global;

protected:
    // The window opens on its "Periode" page.
    void showEvent(QShowEvent *event) override;
};
