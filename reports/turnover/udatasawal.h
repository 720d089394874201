#pragma once

#include "GrafikPage.h"
#include "KartuSaldoPage.h"
#include "OmsetPages.h"
#include "SawalPage.h"

class QTabWidget;

// "Data Omset": the cashiers' opening balances, a drawer's cash of a day, the turnover per
// sales person and per payment method, the daily sales chart and the balance card.
class TFdataomset : public QWidget {
    Q_OBJECT
public:
    explicit TFdataomset(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    SawalPage *SaldoAwal;
    OmsetHarianPage *OmsetHarian;
    OmsetSalesPage *OmsetSales;
    OmsetMetodePage *OmsetMetode;
    GrafikPage *Grafik;
    KartuSaldoPage *KartuSaldo;

protected:
    // The window opens on "Omset Harian".
    void showEvent(QShowEvent *event) override;
};
