#pragma once

#include <QWidget>

class QTabWidget;
class RateTab;

// "Data Ongkir": keeps the shipping-rate table tongkir, one tab per courier. The ribbon's
// "Ongkir" button opens it as a tab of the document panel; the shipping-cost calculator
// reads the rates.
class TFDataOngkir final : public QWidget {
    Q_OBJECT
public:
    explicit TFDataOngkir(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    RateTab *TabPos;
    RateTab *TabJne;
};
