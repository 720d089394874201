#pragma once

#include "SalesChart.h"

#include <QWidget>

class QChartView;
class QDateEdit;
class QPushButton;
class QTableWidget;

// "Grafik Penjualan": the daily sales of a period as a table with each day's share of the
// best day, and as a bar chart.
class GrafikPage : public QWidget {
    Q_OBJECT
public:
    explicit GrafikPage(QWidget *parent = nullptr);

    QDateEdit *TglGrafik1;
    QDateEdit *TglGrafik2;
    QPushButton *BTampilSales3; // Tampil
    QPushButton *btnexport2;    // Export To Excel
    QTableWidget *Grid;
    QChartView *Chart;

    void BTampilSales3Click();
    void btnexport2Click();

private:
    void showDays();

    QList<ChartDay> m_days;
    QString m_lastFolder;
};
