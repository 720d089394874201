#pragma once

#include "LapJualViews.h"
#include "ReportPages.h"

class QTabWidget;

// "PER NOTA": one row per sale with its taxable and non-taxable parts.
class PerNotaPage : public QWidget {
    Q_OBJECT
public:
    explicit PerNotaPage(QWidget *parent = nullptr);

    QDateEdit *Tgl5;
    QDateEdit *Tgl6;
    QPushButton *Button1;  // Tampil
    QPushButton *BitBtn10; // Export To Excel
    QTableView *DBGrid3;
    QLabel *Ljpernota;
    QLabel *Ltpernota;

    void Button1Click();
    void BitBtn10Click();

private:
    SalesPerNotaView m_view;
    SqlGridModel *m_model;
    ReportQuery m_whole; // the view as last shown, for an export to read whole
};

// The sales report: per item, per line and per sale.
class TFLapJual : public QWidget {
    Q_OBJECT
public:
    explicit TFLapJual(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    GlobalPage *Global;
    DetailPage *Detil;
    PerNotaPage *PerNota;

    // Entering "DETIL" shows it at once.
    void PageControl1Change(int index);
};
